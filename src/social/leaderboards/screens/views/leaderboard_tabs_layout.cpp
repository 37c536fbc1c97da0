/*
 * Builds the league card and the tab pill from kit parts, hands the finished nodes to their
 * components as wiring, and holds the table of league looks. The prize cell and the plus are
 * passed on as plain functions, not built here, because the card learns its prizes only when
 * LeaderboardSegmentObject::Initialize runs.
 */
#include "game/resources/resource_definitions.h"
#include "social/leaderboards/screens/views/leaderboard_tabs.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

// One number for the card's first height, the header, the separator's place and the top inset of
// the rows; they have to agree or the rows would run under the header.
constexpr float kSegmentHeader = 110;
constexpr float kRewardIcon = 56;

// The coin picture is only a start: AddReward finds the RewardAmountRow added here and gives it
// the real type and amount.
Node& BuildRewardCell(Node& parent) {
  Node& cell = AddRow(parent, "Reward", {.spacing = kStep / 4});
  Picture& icon = AddPicture(cell, Art::kCoin, kRewardIcon);
  Label& amount = AddLabel(cell, "Amount", {.type = Type::Action, .size = kTextSmall});
  cell.Add<Game::RewardAmountRow>({.icon = icon, .amountText = amount});
  return cell;
}

Node& BuildPlus(Node& parent) {
  Label& plus = AddLabel(parent, "Plus", {.type = Type::Action, .color = kMute, .size = kTextSmall});
  plus.SetText("+");
  return plus.GetNode();
}

}  // namespace

LeaderboardSegmentObject& BuildLeaderboardSegment(Node& parent) {
  Node& card = parent.AddChild("LeaderboardSegment");
  // Only the header's height, as there are no rows yet; SetPlayerLayoutHeight sets the full one.
  FixHeight(card, kSegmentHeader);
  Shape& background = card.Add<Shape>(
      {.color = kCard, .corners = kRadiusTile, .outlineWidth = kOutline, .outlineColor = kLine, .blocksTouch = false});
  Node& header = AddRow(card, "Header", {.spacing = kStep / 2, .padding = {.left = kStep, .right = kStep}});
  header.SetAnchors({0, 1}, {1, 1}).SetPivot(Anchor::kTop).SetSizeDelta({0, kSegmentHeader}).SetPosition({0, 0});
  LocalizedLabel& name = AddText(header, "", {.type = Type::Heading, .align = Side::Start, .size = kTextBody});
  Grow(name.GetNode());
  Node& rewards = AddRow(header, "Rewards", {.spacing = kStep / 4});
  Node& separator = card.AddChild("Separator");
  // The anchors span the card's width, so a width delta of -2 * kStep leaves kStep free on each
  // side.
  separator.SetAnchors({0, 1}, {1, 1}).SetPivot(Anchor::kTop).SetSizeDelta({-2 * kStep, kOutline / 2});
  separator.SetPosition({0, -kSegmentHeader});
  Shape& line = separator.Add<Shape>({.color = kLine, .blocksTouch = false});
  Node& rows = card.AddChild("Rows").Stretch({.top = kSegmentHeader});
  MakeColumn(rows, {.spacing = 0, .align = Anchor::kTop});
  // The background and the border are one shape: ApplyStyle sets its fill through the first and
  // its outline through the second.
  return card.Add<LeaderboardSegmentObject>({.nameText = name.GetLabel(),
                                             .nameTerm = name,
                                             .backgroundImage = background,
                                             .borderImage = &background,
                                             .separatorImage = &line,
                                             .rewardAmountRowParent = rewards,
                                             .rewardAmountRow = &BuildRewardCell,
                                             .plusObject = &BuildPlus,
                                             .cardsPlacement = rows});
}

// Each league a hue of the night's tiles, brighter the higher it stands.
const LeaderboardSegmentUIData& LeaderboardSegmentUIData::Shipped() {
  // The colours stand in the order background, title, border, and both builders stay null, so a
  // card keeps its own. Rows are found by name, so their order here is free. The table is static,
  // which keeps the pointers that the lookup returns valid.
  static const LeaderboardSegmentUIData data{{{SegmentName::GrandMaster, kCard, kGold, kGold},
                                              {SegmentName::Master, kCard, kCream, kMute},
                                              {SegmentName::WordMaster, kCard, kOrange, kOrange},
                                              {SegmentName::TopWordsmiths, kNight, kPlum, kPlum},
                                              {SegmentName::WordSeekers, kNight, kTurquoise, kTurquoise},
                                              {SegmentName::WordApprentices, kNight, kGreen, kGreen}}};
  return data;
}

LeaderboardTabButton& BuildLeaderboardTabButton(Node& parent, std::string name, std::string term) {
  Node& node = FixHeight(parent.AddChild(std::move(name)), kTouchSize);
  auto& button = node.Add<Button>();
  // The chosen category takes no taps and stands out in gold, with its name as readable as the others'.
  const ButtonParts parts =
      Dress(button, {.color = kCard, .radius = kRadiusButton, .lip = kLipTile, .greysWhenOff = false});
  LocalizedLabel& text = AddText(parts.content, std::move(term), {.type = Type::Action, .size = kTextSmall});
  text.GetNode().Stretch({.left = kStep / 2, .right = kStep / 2});
  // The dressed face is the background, so the tab's colours land on the pill that is drawn.
  return node.Add<LeaderboardTabButton>({.vexaButton = button,
                                         .activeColor = kGold,
                                         .inactiveColor = kCard,
                                         .background = parts.face,
                                         .label = &text.GetLabel(),
                                         .activeLabelColor = kInk,
                                         .inactiveLabelColor = kCream});
}

}  // namespace Brackenhold::Social::Leaderboards
