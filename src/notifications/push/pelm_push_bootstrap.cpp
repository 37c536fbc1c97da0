/*
 * Ties the push client to the game's startup, language and analytics. `Hook` subscribes to opened
 * notifications and starts the Firebase bridge, now or once Firebase is ready; `FollowLanguage`
 * sends the language and keeps sending it on changes. An opened push goes to the duels first and
 * to analytics second.
 */
#include "notifications/push/pelm_push_bootstrap.h"

#include "backend/push/logic/push_protocol.h"
#include "backend/push/push.h"
#include "duels/runtime/duel_runtime.h"
#include "engine/core/log.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/analytics/providers/firebase_events.h"
#include "game/language/language_events.h"

namespace Brackenhold::Notifications::PelmPushBootstrap {
namespace {

using Pelm::Push::Logic::PushMessage;

// Kept as constants so that removal is given the same delegate that was added.
const Delegate<PushMessage> kOnOpened{&OnOpened};
const Delegate<> kStartBridge{&Pelm::Push::Push::StartFirebaseBridge};
// The event's bool is ignored; `SendLanguage` reads the current language itself.
const Delegate<bool> kLanguageChanged{[] { SendLanguage(); }};

void Add(CustomFields& fields, const char* name, const std::optional<std::string>& value) {
  if (value && !value->empty()) fields.Set(name, *value);
}

}  // namespace

void Hook() {
  // Removed before it is added, so a repeated call doesn't report one opened push twice.
  Pelm::Push::Push::OnOpenedFromNotification().Remove(kOnOpened);
  Pelm::Push::Push::OnOpenedFromNotification().Add(kOnOpened);
  // Firebase may already be up by now, and then the bridge starts directly instead of waiting for
  // the event.
  if (FirebaseEvents::IsInitializationComplete()) {
    Pelm::Push::Push::StartFirebaseBridge();
  } else {
    FirebaseEvents::OnInitialized->Add(kStartBridge);
  }
}

void FollowLanguage() {
  Game::onLanguageChangedEvent->UnregisterListener(kLanguageChanged);
  Game::onLanguageChangedEvent->RegisterListener(kLanguageChanged);
  // The listener hears later changes only, so the present language is sent here.
  SendLanguage();
}

void SendLanguage() { Pelm::Push::Push::SetLanguage(std::string(Game::LanguageCode(Game::CurrentLanguage()))); }

void OnOpened(const PushMessage& push) {
  // A duel's push opens its match; whatever the duels do wrong, the opened push is still reported.
  try {
    Duels::DuelRuntime::OnPushOpened(&push);
  } catch (...) {
    Log::Exception(std::current_exception());
  }
  LogOpened(push);
}

// A push with a kind, an empty link and no source or group yields the "kind" field alone.
CustomFields OpenedFields(const PushMessage& push) {
  CustomFields fields;
  Add(fields, "kind", push.KindName);
  Add(fields, "source", push.Source);
  if (push.Group) fields.Set("group", Pelm::Push::Logic::PushProtocol::GroupName(*push.Group));
  Add(fields, "link", push.Link);
  return fields;
}

void LogOpened(const PushMessage& push) {
  // Other pushes still reach the duels through `OnOpened`, but are not reported.
  if (!push.IsPelm) return;
  sendAnalyticsDesignGameEvent->Raise({.costumFIelds = OpenedFields(push), .steps = {OpenedEvent}});
}

}  // namespace Brackenhold::Notifications::PelmPushBootstrap
