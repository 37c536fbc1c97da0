/*
 * Builds the in-game leaderboard panel and the button that opens it, from kit parts. The panel
 * takes its list from BuildLeaderboardList and adds its own share button to the references before
 * they are copied into the wiring. The view itself fills in the host when it creates its
 * controller.
 */
#include "social/leaderboards/screens/views/leaderboard_in_game_view.h"
#include "social/leaderboards/screens/views/leaderboard_layouts.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Leaderboards {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

Ui::VexaPanel& BuildLeaderboardInGameView(Node& parent) {
  const Page page = AddPage(parent, "LeaderboardInGameView", "Leaderboard/Title");
  const IconButtonParts share = AddHeaderButton(page, "ShareButton", Icon::kShare, {.color = kGreen});
  auto& shareButton = share.node.Add<Ui::ShareButton>(share.button);
  LeaderboardListParts parts = BuildLeaderboardList(page.body);
  // Must be set before the wiring is made below, since the view keeps its own copy of the
  // references.
  parts.references.ShareButton = &shareButton;
  return page.root.Add<LeaderboardInGameView>(LeaderboardInGameView::Wiring{
      .frame = page.frame, .checkForUnlockContent = &*Game::checkForUnlockContent, .references = parts.references});
}

LeaderboardButton& BuildLeaderboardButton(Node& parent, LeaderboardType leaderboardType) {
  const IconButtonParts parts =
      AddIconButton(parent, "LeaderboardButton", Icon::kTrophy, {.size = kButtonHeight, .color = kPlum});
  // The dimming cover and lock over the trophy. LeaderboardButton shows or hides this node when it
  // starts and at each UnlockContent.
  Node& disabled = parts.node.AddChild("Locked").Stretch();
  // Takes no touches; the button's interactable state decides whether a press counts.
  disabled.Add<Shape>({.color = kDeep.WithAlpha(0.6f), .corners = kRadiusButton, .blocksTouch = false});
  AddPicture(disabled, Art::kLock, 64).GetNode().SetActive(true);
  auto& unlockable =
      parts.node.Add<Game::UnlockableContent>({.contentName = Game::ContentName::Leaderboard, .button = &parts.button});
  return parts.node.Add<LeaderboardButton>({.leaderboardType = leaderboardType,
                                            .button = parts.button,
                                            .disableButton = disabled,
                                            .unlockable = unlockable});
}

}  // namespace Brackenhold::Social::Leaderboards
