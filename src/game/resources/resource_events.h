// The only way to change or test a balance. The resource manager answers each request inside the raise.
//
//   consumeResourceGameEvent->Raise({.type = ResourceType::Coin, .callback = {this, &View::OnPaid}, .amount = 150,
//                                    .reason = "buyExtraGuess", .source = "NoGuessView"});
#pragma once

#include <string>

#include "engine/core/delegate.h"
#include "foundation/events/game_event.h"
#include "game/records/resource_type.h"

namespace Brackenhold::Game {

struct AddResourceModel {
  ResourceType type = ResourceType::Coin;
  std::string itemType;
  /// `amount` is then the hours of an unlimited period.
  bool isUnlimit = false;
  int amount = 0;
  std::string reason;
  std::string source;

  // The manager's answer. A request that is raised again is not applied again.
  mutable int appliedAmount = 0;
  mutable bool handled = false;
};

struct ConsumeResourceModel {
  ResourceType type = ResourceType::Coin;
  /// Hears whether the request was met.
  Delegate<bool> callback;
  std::string itemType;
  int amount = 0;
  std::string reason;
  std::string source;

  // The manager's answer. Nothing is taken during an unlimited period.
  mutable int appliedAmount = 0;
  mutable bool handled = false;
};

using GameEventResourceAdd = GameEventGeneric<AddResourceModel>;
using GameEventListenerResourceAdd = GameEventListenerOf<AddResourceModel>;
using GameEventResourceConsume = GameEventGeneric<ConsumeResourceModel>;
using GameEventListenerResourceConsume = GameEventListenerOf<ConsumeResourceModel>;
/// The type, the amount, and who hears the answer.
using GameEventCanConsumeResource = GameEventThreeVariableGeneric<ResourceType, int, Delegate<bool>>;
using GameEventListenerCanConsumeResource = GameEventListenerOf<ResourceType, int, Delegate<bool>>;
using GameEventNotEnoughResource = GameEventGeneric<ResourceType>;
using GameEventListenerNotEnoughResource = GameEventListenerOf<ResourceType>;

// Requests. When coins or hearts are short, the last two also open the matching "not enough" view.
inline PerRun<GameEventResourceAdd> addResourceGameEvent;
inline PerRun<GameEventResourceConsume> consumeResourceGameEvent;
inline PerRun<GameEventCanConsumeResource> canConsumeResourceGameEvent;

// Notices.
/// A consumption took something.
inline PerRun<GameEventResourceConsume> onResourcesConsumedEvent;
/// A consumption asked for more than the balance.
inline PerRun<GameEventNotEnoughResource> notEnoughResourceEvent;

}  // namespace Brackenhold::Game
