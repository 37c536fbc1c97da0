/*
 * Counts the session when the component is created, then listens to the player's level while
 * active and starts a delayed ask at multiples of the interval. The wait and the event belong to
 * the routine, while RateGame decides whether the prompt appears.
 */
#include "app/feedback/rate_us_manager.h"

#include "app/feedback/feedback_service.h"
#include "app/feedback/rate_game.h"
#include "engine/core/waits.h"
#include "foundation/analytics/analytics_events.h"

namespace Brackenhold::App {

void RateUsManager::OnCreated() {
  RateGame::CountSession();
  // A rating kept from an earlier run goes out whenever the backend becomes ready.
  FeedbackService::ListenForReadiness();
}

void RateUsManager::OnActivated() {
  _wiring.onPlayerLevelInfoChanged.onValueSet.RegisterListener({this, &RateUsManager::ShowRatingPanelIfConditionMeet});
}

void RateUsManager::OnDeactivated() {
  _wiring.onPlayerLevelInfoChanged.onValueSet.UnregisterListener(
      {this, &RateUsManager::ShowRatingPanelIfConditionMeet});
}

void RateUsManager::ShowRatingPanelIfConditionMeet(const Game::PlayerLevelInfo& info) {
  // Level 40 leaves no remainder and asks; level 41 leaves 1 and does not.
  if (info.CurrentJourneyLevel % PromptInterval == 0) StartRoutine(AskAfterDelay(info.CurrentJourneyLevel));
}

// The level is taken by value, so the event names the one that started the wait even if the player
// moves on meanwhile.
Routine RateUsManager::AskAfterDelay(int level) {
  co_await Delay(DelaySeconds);
  RateGame::ShowWhenAllowed();
  sendAnalyticsDesignGameEvent->Raise({.costumFIelds = {{"Level", std::to_string(level)}, TimestampField()},
                                       .steps = {AnalyticsDesignEventPrefix::GameInteraction, "showRateUs"}});
}

}  // namespace Brackenhold::App
