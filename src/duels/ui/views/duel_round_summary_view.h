// The summary over the board when a duel round ends: after the player's own guessing, after watching the opponent's
// round, or after replaying a round the player had not seen.
#pragma once

#include "duels/ui/views/duel_summary_view_base.h"

namespace Brackenhold::Duels::Ui {

class DuelRoundSummaryView final : public DuelSummaryViewBase {
 public:
  struct Wiring {
    Parts parts;
    Button* lobbyButton = nullptr;
  };

  static constexpr std::string_view BackToDuelsTerm = "Duels/Summary/BackToDuels";

  explicit DuelRoundSummaryView(const Wiring& wiring);

  std::string analyticsName() const override { return "DuelRoundView"; }

  /// The title for the player in `mySeat`: whose round it was, and whether the word was found.
  static std::string_view TitleFor(const std::optional<Core::DuelRound>& round, int mySeat);
  void ConfigureScoreDetails(const std::optional<Core::DuelMatch>& match);
  void BackToDuels() { Hide(); }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPause() override;
  void OnPanelShow(const Brackenhold::Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnShowTransitionComplete() override;

  Wiring _wiring;
};

DuelRoundSummaryView& BuildDuelRoundSummaryView(Node& parent);

}  // namespace Brackenhold::Duels::Ui
