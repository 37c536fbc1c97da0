/*
 * Two home page components mirror shared game variables into labels while they are active. Each
 * registers its handler on a variable's onValueSet at activation and removes the same handler at
 * deactivation. The handler reads the current value afresh rather than receiving it, so it can
 * also be called directly.
 */
#include "app/home/home_stats.h"

#include "game/records/player_level_info.h"
#include "game/statistics/stats_data_variable.h"

namespace Brackenhold::App {

void HomeStats::OnActivated() {
  Game::statsVariable->onValueSet.RegisterListener({this, &HomeStats::Refresh});
  // Values set while the component was inactive never reached the listener, so the labels are
  // filled once here.
  Refresh();
}

void HomeStats::OnDeactivated() { Game::statsVariable->onValueSet.UnregisterListener({this, &HomeStats::Refresh}); }

void HomeStats::Refresh() const {
  const Game::StatsSaveDataModel& stats = Game::statsVariable->Value();
  _wiring.winRate.SetParameter("value", stats.WinRate());
  _wiring.streak.SetNumber(stats.currentStreak);
}

void JourneyButton::OnActivated() {
  Game::playerLevelInfoVariable->onValueSet.RegisterListener({this, &JourneyButton::OnPlayerLevelInfoChanged});
  OnPlayerLevelInfoChanged();
}

void JourneyButton::OnDeactivated() {
  Game::playerLevelInfoVariable->onValueSet.UnregisterListener({this, &JourneyButton::OnPlayerLevelInfoChanged});
}

void JourneyButton::OnPlayerLevelInfoChanged() const {
  UpdateLevelText(Game::playerLevelInfoVariable->Value().CurrentJourneyLevel);
}

void JourneyButton::UpdateLevelText(int level) const { _levelText.SetParameter("value", level); }

}  // namespace Brackenhold::App
