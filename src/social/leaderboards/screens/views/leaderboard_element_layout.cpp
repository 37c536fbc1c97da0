/*
 * Builds a leaderboard row's node tree and wires its parts into a LeaderboardElement. The three
 * pool templates at the end each point to a small builder that calls BuildRow with its own
 * RowKind, so they differ only in node name, face colour and the prize pill. The touch button sits
 * on the row's root while everything drawn hangs under the "Visual" child, which lets the rank
 * animation move the content and leave the row's place in the list alone. The shine of the top
 * ranks comes with a rest function that tells when its band is off the row.
 */
#include <algorithm>
#include <optional>
#include <string>

#include "engine/render/material_rest.h"
#include "social/leaderboards/screens/views/leaderboard_element.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

/// The band sweeps the row in the first "_RandomTiming" seconds of each period and rests the "_Delay" after; it lies on
/// the row only from 0.0231 to 0.9769 of its sweep. A hundredth of a second more each way covers the rounding.
double TopPlayerShineRest(const Material& shine, double time) {
  // With a sweep of 0.75 and a delay of 3 the period is 3.75 seconds, and the band counts as on
  // the row from about 0.007 to 0.743 seconds into it. The floor of 0.01 keeps that window from
  // shrinking to nothing when the sweep is zero.
  const float sweep = NumberOf(shine, LeaderboardElement::RandomTimingProperty);
  const double period = sweep + NumberOf(shine, LeaderboardElement::DelayProperty);
  return SecondsAtRestBetweenRuns(time, 0, period, 0.0231 * std::max(sweep, 0.01f) - 0.01,
                                  0.9769 * std::max(sweep, 0.01f) + 0.01);
}

// Runs for each row built, so the rest function is set again under the same name each time. An
// empty result leaves the top rows plain. The two numbers equal the defaults of shaderRandomTiming
// and shaderDelay in the element's Wiring, which BuildRow does not override; change them together.
std::optional<Material> TopPlayerShine() {
  constexpr std::string_view kName = "Brackenhold/Leaderboards/TopPlayerShine";
  SetMaterialRest(kName, TopPlayerShineRest);
  return Material::Find(kName, {{std::string(LeaderboardElement::RandomTimingProperty), 0.75f},
                                {std::string(LeaderboardElement::DelayProperty), 3.0f}});
}

constexpr float kRankSize = 96;
constexpr float kAvatarSize = 104;
constexpr float kPrizeIconSize = 64;

// The values index kNames in BuildRow, so a new kind needs a name at the same position.
enum class RowKind { Plain, WithPrize, Player };

/// The prize's picture and amount, in a sunken pill.
LeaderboardPrize& AddPrize(Node& row) {
  // The component goes on the pill's own node, and the amount's text takes its number through the
  // "value" parameter.
  Shape& well = AddWell(row, "Prize", Corners(kRadiusTile));
  Node& node = well.GetNode();
  MakeRow(node, {.spacing = kStep / 4, .padding = {.left = kStep / 2, .right = kStep / 2}});
  Picture& icon = AddPicture(node, Art::kCoinPile, kPrizeIconSize);
  LocalizedLabel& amount =
      AddText(node, "Leaderboard/Prize", {.type = Type::Action, .color = kGold, .size = kTextSmall});
  return node.Add<LeaderboardPrize>({.prizeIcon = icon, .localizationParamsManager = amount});
}

Node& BuildRow(Node& parent, RowKind kind) {
  static constexpr std::string_view kNames[] = {"LeaderboardRow", "LeaderboardRowWithPrize", "LeaderboardPlayerRow"};
  Node& row = FixHeight(parent.AddChild(std::string(kNames[static_cast<int>(kind)])), kLeaderboardRowHeight);
  // The button belongs to the root and not to the visual, so the touch target stays in the list
  // while the content is lifted.
  auto& button = row.Add<Button>();
  AddClickFeedback(button);
  CatchTouches(row);

  Node& visual = row.AddChild("Visual").Stretch();
  // The same two colours go into the wiring below as playerSprite and otherSprite, from which
  // GetColor picks; keep both places in step.
  const Color face = kind == RowKind::Player ? kPlum : kCard;
  Shape& background = visual.Add<Shape>({.color = face, .corners = kRadiusTile, .blocksTouch = false});
  Node& line = AddRow(visual, "Line", {.spacing = kStep / 2, .padding = {.left = kStep, .right = kStep}});
  line.Stretch();
  LeaderboardRank& rank = BuildLeaderboardRank(line, kRankSize);
  Node& avatarHolder = Fix(line.AddChild("Avatar"), Vec2(kAvatarSize));
  Picture& avatar = AddPicture(avatarHolder, Art::kAvatarDefault, kAvatarSize);
  avatar.GetNode().Stretch();
  Label& name = AddLabel(line, "NameText", {.type = Type::Body, .align = Side::Start, .tags = true, .ellipsis = true});
  Grow(name.GetNode());
  // Stays null for the other two kinds, so code that uses the prize has to test it first.
  LeaderboardPrize* prize = kind == RowKind::WithPrize ? &AddPrize(line) : nullptr;
  LeaderboardScore& score = BuildLeaderboardScore(line);

  row.Add<LeaderboardElement>(LeaderboardElement::Wiring{.score = score,
                                                         .nameBlock = name,
                                                         .avatar = avatar,
                                                         .rank = rank,
                                                         .background = background,
                                                         .profileVariable = &*Friends::playerProfileVariable,
                                                         .playerSprite = kPlum,
                                                         .otherSprite = kCard,
                                                         .topPlayerMaterial = TopPlayerShine(),
                                                         .prize = prize,
                                                         .profileButton = button,
                                                         .visualRoot = visual,
                                                         .onClickSoundPlayed = &*onAudioClipPlayed,
                                                         .clickSound = Sounds::kRankTick,
                                                         .onHapticPresetPlayed = &*onHapticPresetPlayed});
  return row;
}

Node& BuildPlainRow(Node& parent) { return BuildRow(parent, RowKind::Plain); }
Node& BuildPrizeRow(Node& parent) { return BuildRow(parent, RowKind::WithPrize); }
Node& BuildPlayerRow(Node& parent) { return BuildRow(parent, RowKind::Player); }

}  // namespace

// Each template's name repeats the matching entry of kNames.
const Ui::PoolTemplate kLeaderboardRow{"LeaderboardRow", &BuildPlainRow};
const Ui::PoolTemplate kLeaderboardRowWithPrize{"LeaderboardRowWithPrize", &BuildPrizeRow};
const Ui::PoolTemplate kLeaderboardPlayerRow{"LeaderboardPlayerRow", &BuildPlayerRow};

}  // namespace Brackenhold::Social::Leaderboards
