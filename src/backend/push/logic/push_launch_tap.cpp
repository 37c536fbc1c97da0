/*
 * Remembers the push that launched the game and which handlers have had it: Note stores it,
 * Delivered records the handlers already called, and Replay hands it to a late one.
 */
#include "backend/push/logic/push_launch_tap.h"

#include <algorithm>
#include <utility>

namespace Brackenhold::Pelm::Push::Logic {

bool PushLaunchTap::Note(const std::optional<PushMessage>& message, double now) {
  if (!message) return false;
  // Set even when the tap comes too late: after a first tap at 130 seconds, a later one is refused
  // too. A null message does not use up the chance.
  const bool sawOne = std::exchange(_sawTap, true);
  if (sawOne || now > LaunchWindowSeconds) return false;
  Message = message;
  _at = now;
  return true;
}

bool PushLaunchTap::WasDelivered(const Handler& handler) const {
  return std::ranges::find(_delivered, handler) != _delivered.end();
}

void PushLaunchTap::Delivered(const std::vector<Handler>& handlers) {
  if (!Message) return;
  for (const auto& handler : handlers) {
    if (handler && !WasDelivered(handler)) _delivered.push_back(handler);
  }
}

std::optional<PushMessage> PushLaunchTap::Replay(const Handler& handler, double now) {
  if (!handler || !Message || WasDelivered(handler)) return std::nullopt;
  // With a tap at 10 seconds and one handler served, another gets it at 70 but not at 71.
  if (!_delivered.empty() && now - _at > ReplaySeconds) return std::nullopt;
  _delivered.push_back(handler);
  return Message;
}

}  // namespace Brackenhold::Pelm::Push::Logic
