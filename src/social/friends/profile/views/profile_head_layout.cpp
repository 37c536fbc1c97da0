/*
 * Builds the menu's profile head, with the avatar at the top and the XP bar at the bottom, and
 * adds the components that keep them current. The level label sits on the avatar's badge but is
 * written by the XP bar, so the avatar is built first and its label passed on. The profile and
 * progression globals are dereferenced here, so they must be set before the head is built.
 */
#include <array>

#include "game/resources/animations/crowd_resource_animation.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/views/flight_layout.h"
#include "social/friends/profile/views/player_avatar.h"
#include "social/friends/profile/views/player_xp_progress_bar.h"
#include "social/friends/profile/views/profile_head.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Friends {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kHeadWidth = 160;
constexpr float kAvatarSize = 104;
constexpr float kBadgeSize = 58;
constexpr float kBarHeight = 40;
constexpr std::array kXpSounds{Sounds::kPop};

/// The avatar, which opens the profile, with the level on a star at its corner.
Label& AddAvatar(Node& head) {
  Node& node = Pin(Fix(head.AddChild("PlayerAvatar"), Vec2(kAvatarSize)), Anchor::kTop);
  CatchTouches(node);
  Button& button = node.Add<Button>();
  AddClickFeedback(button);
  Picture& picture = AddPicture(node, Art::kAvatarDefault, kAvatarSize);
  picture.GetNode().Stretch();
  node.Add<PlayerAvatar>(
      {.playerProfileVariable = *playerProfileVariable, .avatarBlock = picture, .vexaButton = &button});
  // The offsets are fractions of the badge, about 19 and 12 for a size of 58, so they scale with
  // it.
  Node& star =
      Pin(Fix(node.AddChild("LevelBadge"), Vec2(kBadgeSize)), Anchor::kTopRight, {kBadgeSize / 3, kBadgeSize / 5});
  AddEmblem(star, {}, kBadgeSize, kPlum).Stretch();
  Label& level = AddLabel(star, "LevelText", {.type = Type::Caption, .color = kCream, .size = 30});
  level.GetNode().Stretch();
  return level;
}

/// A thin bar under the avatar, with the XP of the level written on it.
void AddXpBar(Node& head, Label& level) {
  Node& holder = Pin(Fix(head.AddChild("XpBar"), {kHeadWidth, kBarHeight}), Anchor::kBottom);
  Slider& bar = AddProgressBar(holder, "ProgressBar", {.color = kPlum, .height = kBarHeight});
  bar.GetNode().Stretch();
  Label& total = AddLabel(holder, "TotalXp", {.type = Type::Caption, .color = kCream, .size = 28});
  total.GetNode().Stretch();
  // The flight's parts include an amount label, but here the XP is written on the total instead,
  // so this one is supplied switched off.
  Label& hiddenAmount = AddLabel(holder, "XpAmount");
  hiddenAmount.GetNode().SetActive(false);
  const Game::ResourceDefinition& xp = Game::DefinitionOf(Game::ResourceType::XP);
  // Added before the progress bar component, which takes a reference to it and starts it when XP
  // is gained.
  auto& flight = holder.Add<Game::CrowdResourceAnimationForProgressBar>(
      {Game::CounterParts{bar.GetNode(), hiddenAmount, Game::BuildFlightRoot(holder), holder, xp.Icon},
       &Game::BuildFlyingIcon, &Game::BuildAmountPopup, kXpSounds});
  holder.Add<PlayerXpProgressBar>({.progressBar = bar,
                                   .levelText = &level,
                                   .totalXp = &total,
                                   .progressionVariable = *Game::progressionVariable,
                                   .changePlayerXpGameEvent = *changePlayerXpGameEvent,
                                   .mainTransitionAnimation = flight});
}

}  // namespace

void BuildProfileHead(Node& hud) {
  // The avatar takes 104 from the top and the bar 40 from the bottom, so they stay apart while
  // kTouchSize is at least 144.
  Node& head = Fix(hud.AddChild("ProfileHead"), {kHeadWidth, kTouchSize});
  // Puts the head before the children that hud already has, which places it at the start of the
  // row.
  head.SendToBack();
  Label& level = AddAvatar(head);
  AddXpBar(head, level);
}

}  // namespace Brackenhold::Social::Friends
