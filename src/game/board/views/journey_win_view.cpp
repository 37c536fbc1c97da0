/*
 * Shows the result of a won Journey level, prepares its share message, then plays the rewards on a
 * timer: particles and the extra prize together, the XP claim afterwards. The level number is kept
 * from showing so that completing the win action can report it.
 */
#include "game/board/views/journey_win_view.h"

#include <fmt/format.h>

#include "game/modes/journey_level_result_signals.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr double kPrizeDelay = 0.4;
/// After the pickups set off; they have all landed by then.
constexpr double kXpDelay = 1.5;

}  // namespace

JourneyWinView::JourneyWinView(const Wiring& wiring)
    : WinView(Ui::LurbinPanelIds::JOURNEYWINVIEW, {"JourneyWinView", "multiplyJourneyReward"}, wiring,
              Social::Leaderboards::LeaderboardType::Weekly) {}

bool JourneyWinView::ShouldRequestRankupPopup(const ProgressionXpAppliedData& data) const {
  // Wins 5 and 10 pass; the test for more than 0 is needed because 0 % 5 is also 0. A level-up on
  // win 5 suppresses the request, and win 6 doesn't make up for it.
  const int wins = JourneyLevelResultSignals::CompletedWinsThisSession();
  return !data.hadLevelUp && wins > 0 && wins % RankupLevelInterval == 0;
}

void JourneyWinView::OnPanelShow(const Ui::PanelData& data) {
  const auto* win = data.As<JourneyWinViewData>();
  if (!win) return;
  ShowResult(win);
  _journeyLevel = win->level;
  InitializeShareButton(
      {.messageTerm = "Share/Journey/Message",
       .subjectTerm = "Share/AskFriend/Subject",
       .placement = SharingPlacement::Journey,
       .shareOnly = true,
       .attacheScreenshot = false,
       .messageArguments = {fmt::format("{}", win->level), fmt::format("{}", win->attempts), win->guessPattern}});
  CallLater(kPrizeDelay, {this, &JourneyWinView::PlayWinParticles});
  // The XP wait starts inside this call, so the claim comes 0.4 + 1.5 = 1.9 seconds after showing.
  CallLater(kPrizeDelay, {this, [this] {
                            AnimateExtraPrize();
                            CallLater(kXpDelay, {this, &JourneyWinView::ClaimXpReward});
                          }});
}

void JourneyWinView::OnWinActionCompleted() { JourneyLevelResultSignals::RaiseWinActionCompleted(_journeyLevel); }

}  // namespace Brackenhold::Game::Board
