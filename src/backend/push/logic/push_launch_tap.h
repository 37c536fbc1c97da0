// The push whose tap launched the game, replayed to the opened-push handlers that subscribe late: the first of them
// always, later ones within a minute of the tap.
#pragma once

#include <optional>
#include <vector>

#include "backend/push/logic/push_types.h"
#include "engine/core/delegate.h"

namespace Brackenhold::Pelm::Push::Logic {

class PushLaunchTap {
 public:
  using Handler = Delegate<PushMessage>;
  static constexpr double LaunchWindowSeconds = 120.0;
  static constexpr double ReplaySeconds = 60.0;

  /// Only the first opened push of a process, within its first two minutes, launched it.
  bool Note(const std::optional<PushMessage>& message, double now);
  void Delivered(const std::vector<Handler>& handlers);
  std::optional<PushMessage> Replay(const Handler& handler, double now);
  void Reset() { *this = {}; }

  std::optional<PushMessage> Message;

 private:
  bool WasDelivered(const Handler& handler) const;

  double _at = 0;
  bool _sawTap = false;
  std::vector<Handler> _delivered;
};

}  // namespace Brackenhold::Pelm::Push::Logic
