// The game's side of the push client: it starts the messaging bridge once analytics has started Firebase, keeps the
// push language the game's, and reports each opened push.
#pragma once

#include "backend/push/logic/push_types.h"
#include "foundation/analytics/custom_fields.h"

namespace Brackenhold::Notifications::PelmPushBootstrap {

inline constexpr const char* OpenedEvent = "push_opened";

/// Before the first scene.
void Hook();
/// After the first scene.
void FollowLanguage();
void SendLanguage();
void OnOpened(const Pelm::Push::Logic::PushMessage& push);
void LogOpened(const Pelm::Push::Logic::PushMessage& push);
/// The fields of the opened push's analytics event, each only when it is not empty.
CustomFields OpenedFields(const Pelm::Push::Logic::PushMessage& push);

}  // namespace Brackenhold::Notifications::PelmPushBootstrap
