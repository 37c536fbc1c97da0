/*
 * Forwards the three analytics event assets to the static calls of `AnalyticsManager` for as long
 * as the component lives. Separately, each activation tries to store the signed-in player's id,
 * and waits for the backend's notice when there is none yet.
 */
#include "foundation/analytics/analytics_helper.h"

#include "foundation/analytics/analytics_events.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/events/game_event_listener.h"

namespace Brackenhold::inline Foundation {
namespace {

void SendDesignAnalyticsEvent(const AnalyticsDesignEventModel& model) {
  const EventSteps steps = model.steps.empty() ? EventSteps{model.eventName} : model.steps;
  if (model.costumFIelds.IsEmpty()) {
    AnalyticsManager::DesignEvent(steps);
  } else {
    AnalyticsManager::DesignEvent(model.costumFIelds, steps);
  }
}

// `score` is a plain int in the model, so the manager's optional score is filled even when the
// sender left it at 0.
void SendProgressionAnalyticsEvent(const AnalyticsProgressionEventModel& model) {
  AnalyticsManager::ProgressionEvent(model.progressionStatus, model.levelType, model.levelNumber, model.score);
}

// Each transaction becomes a design event, but only one that changed a countable balance also
// becomes a resource event. A rejected purchase with `applied_amount` 0 stops after the first.
void SendResourceAnalyticsEvent(const AnalyticsResourceEventModel& model) {
  AnalyticsManager::DesignEvent(model.ToAnalyticsFields(), {AnalyticsResourceEventModel::EventName});
  if (!model.HasAppliedAmount()) return;
  AnalyticsManager::ResourceEvent(model.sourceFlow, model.itemType, model.amount, model.reason, model.source);
}

}  // namespace

void AnalyticsHelper::OnCreated() {
  Listen(this, *sendAnalyticsDesignGameEvent, &SendDesignAnalyticsEvent);
  Listen(this, *sendAnalyticsProgressionGameEvent, &SendProgressionAnalyticsEvent);
  Listen(this, *sendAnalyticsResourceGameEvent, &SendResourceAnalyticsEvent);
}

void AnalyticsHelper::OnActivated() {
  // Subscribing comes before the direct try, because a successful try removes the subscription
  // again. In the other order it would stay behind.
  _wiring.onServicesReady.Add({this, &AnalyticsHelper::SetUserIdentifier});
  SetUserIdentifier();
}

void AnalyticsHelper::OnDeactivated() { _wiring.onServicesReady.RemoveAllOf(this); }

void AnalyticsHelper::SetUserIdentifier() {
  const std::optional<std::string> id = _wiring.signedInPlayerId();
  // Without an id the subscription stays, so the next notice tries again.
  if (!id) return;
  _wiring.onServicesReady.RemoveAllOf(this);
  AnalyticsManager::SaveUserIdentifier(*id);
}

}  // namespace Brackenhold::inline Foundation
