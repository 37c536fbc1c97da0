/*
 * Registers the rank-up popup and the in-game leaderboard, and offers a builder that adds a
 * leaderboard button to the Marathon win view. AddLeaderboardScreens does not register that
 * builder; it is declared in screen_table.h for use elsewhere.
 */
#include "game/board/views/marathon_win_view.h"
#include "scenes/screens/screen_table.h"
#include "social/leaderboards/screens/views/leaderboard_in_game_view.h"
#include "social/leaderboards/screens/views/rankup_view_popup.h"
#include "ui/kit/theme.h"

namespace Brackenhold {

// The Marathon win's way to the board stands beside its home button.
Ui::VexaPanel& BuildMarathonWinViewWithLeaderboard(Node& parent) {
  Ui::VexaPanel& view = Game::Board::BuildMarathonWinView(parent);
  // A view with no descendant named "Ways" is returned as it was built, without the button.
  if (Node* ways = view.GetNode().FindDescendant("Ways")) {
    Node& button =
        Social::Leaderboards::BuildLeaderboardButton(*ways, Social::Leaderboards::LeaderboardType::Relative).GetNode();
    button.SetSiblingIndex(1);
  }
  return view;
}

void AddLeaderboardScreens(Ui::ScreenTable& screens) {
  using namespace Social::Leaderboards;
  screens.panels.Add(LurbinPanelIds::RANKUPPOPUP, BuildRankUpPopup);
  screens.panels.Add(LurbinPanelIds::LEADERBOARDINGAMEVIEW, BuildLeaderboardInGameView);
}

}  // namespace Brackenhold
