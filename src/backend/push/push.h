// The backend client's push module: keeps this device registered for push under the player's language, the groups
// the game uses and those the player muted; unregisters it when the player mutes everything or the phone forbids the
// app's notifications; reports each opened push once; makes the phone's channels; and hands pushes to the game.
//
//   Pelm::Push::Push::UseGroup(PushGroup::Matches);
//   Pelm::Push::Push::OnMessageReceived().Add({this, &Matches::OnPush});
#pragma once

#include <optional>
#include <string>

#include "backend/push/logic/push_types.h"
#include "engine/core/event.h"

namespace Brackenhold::Pelm::Push::Push {

using Logic::PushGroup;
using Logic::PushMessage;

// Read-only.
std::optional<std::string> Token();
/// The effective muted text of the groups in use.
std::string Muted();
bool OptedOut();
/// The last registration said that the backend pushes to this device.
bool Enabled();
/// Push is offered to this game: the backend has not switched it off.
bool Available();
bool NotificationsAllowed();
std::optional<PushMessage> LaunchMessage();

/// Pushes received while the game runs.
Event<PushMessage>& OnMessageReceived();
/// The handlers of the pushes the player opened.
struct OpenedHandlers {
  /// A new handler also gets the push that launched the game, and then one that waited.
  void Add(Delegate<PushMessage> handler) const;
  void Remove(const Delegate<PushMessage>& handler) const;
};
/// Pushes the player opened.
inline constexpr OpenedHandlers OnOpenedFromNotification() { return {}; }

void UseGroup(PushGroup group);
void StopGroup(PushGroup group);
bool IsEnabled(PushGroup group);
void SetEnabled(PushGroup group, bool enabled);
/// The player's opt-out: mutes every group, so the next pass unregisters the device.
void ClearToken();
void Resume();
void SetLanguage(const std::string& language);
void SetToken(const std::string& token);
void StartFirebaseBridge();

// The phone.
void EnsureChannels(const std::string& language);
void ReadAllowedByPhone();
void OpenNotificationSettings();
void ClearDelivered();

// The three stages of a launch: before anything, before the first scene, and after it.
void ResetState();
void Boot();
void ReportLastLaunchesTaps();

/// For tests: whether a run of passes is under way.
bool IsRunning();

}  // namespace Brackenhold::Pelm::Push::Push
