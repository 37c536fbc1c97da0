// The summary in the menu while the opponent is to move: it watches the match and, once the wait is over, closes
// itself and opens what the match needs now. The player may nudge the opponent from it.
#pragma once

#include <memory>
#include <set>
#include <string>

#include "duels/ui/views/duel_summary_view_base.h"

namespace Brackenhold::Pelm::Matches::Logic {
class MatchPoller;
}

namespace Brackenhold::Duels::Ui {

class DuelWaitingSummaryView final : public DuelSummaryViewBase {
 public:
  struct Wiring {
    Parts parts;
    Button* nudgeButton = nullptr;
    LocalizedLabel* nudgeLabel = nullptr;
    LocalizedLabel* statusLine = nullptr;
  };

  explicit DuelWaitingSummaryView(const Wiring& wiring);

  std::string analyticsName() const override { return "DuelWaitingView"; }

  static std::string_view TitleFor(const std::optional<Core::DuelRound>& round, int mySeat);
  /// The player's turn came, or the match is no longer live.
  static bool WaitIsOver(const Core::DuelMatch& match);
  /// The matches whose nudge is on its way, for every waiting summary.
  static std::set<std::string>& Nudging();

  void ConfigureScoreDetails(const Core::DuelMatch& match);
  void Watch(const std::string& matchId);
  void StopWatching();
  void OnMatchUpdated(const Core::DuelMatch& match);
  void Nudge();
  Task<> NudgeAsync(Core::DuelMatch match);
  const std::string& Watching() const { return _watching; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPause() override;
  void OnPanelShow(const Brackenhold::Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnShowTransitionComplete() override;

  Wiring _wiring;
  std::string _watching;
  std::shared_ptr<Pelm::Matches::Logic::MatchPoller> _poller;
};

DuelWaitingSummaryView& BuildDuelWaitingSummaryView(Node& parent);

}  // namespace Brackenhold::Duels::Ui
