/*
 * Ties each rank-up request to the panel showing that made it through one counter, raised on both
 * show and hide. The request carries the counter's value to the answer, which opens the popup only
 * if nothing has changed since.
 */
#include "social/leaderboards/rank/rankup_request.h"

#include "engine/core/delegate.h"
#include "social/leaderboards/boards/leaderboard_events.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Social::Leaderboards {

void RankupRequest::OnPanelShown() {
  _isPanelVisible = true;
  ++_rankupRequestVersion;
}

void RankupRequest::OnPanelHidden() {
  _isPanelVisible = false;
  ++_rankupRequestVersion;
}

void RankupRequest::RequestRankupLeaderboard(const Object* owner) {
  // Hiding and showing again before the answer moves the counter from 1 to 3, so an answer
  // carrying 1 is dropped.
  const int version = _rankupRequestVersion;
  // The lambda holds a bare this, so the request must live as long as owner does.
  const Delegate<std::shared_ptr<LeaderboardRankupFetchResult>> answer(
      owner, [this, version](const std::shared_ptr<LeaderboardRankupFetchResult>& result) {
        OnRankupLeaderboardFetched(version, result);
      });
  fetchRankupGameEvent->Raise({.type = _type,
                               .shouldFetchRelative = true,
                               .onSuccess = [answer](const auto& result) { answer(result); },
                               .onFailed = {}});
}

bool RankupRequest::ShouldShowRankupPopup(const LeaderboardRankupFetchResult* result) {
  return result && result->HasRankChange() && result->Leaderboard.has_value();
}

void RankupRequest::OnRankupLeaderboardFetched(int version,
                                               const std::shared_ptr<LeaderboardRankupFetchResult>& result) {
  if (!_isPanelVisible || version != _rankupRequestVersion || !ShouldShowRankupPopup(result.get())) return;
  // Reached only past the checks, so a dropped answer leaves its transition unconsumed.
  result->ConsumePendingTransition();
  Ui::PanelSignals::ShowPopup->Dispatch({Ui::LurbinPanelIds::RANKUPPOPUP, result, Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::Social::Leaderboards
