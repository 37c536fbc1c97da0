// Marks a screen's top bar: its title and the buttons beside it; and a message from the top that dialogs make room for.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/scene/component.h"

namespace Brackenhold::Ui::Kit {

/// The messages that slide down from the top of the screen rest below it, so that what it holds stays in sight and in
/// reach while they show.
class TopBar final : public Component {};

/// Marks a message that comes down from the top over whatever shows, as a toast, a friend's banner or a duel's record
/// as a summary opens: a dialog under it keeps clear of it while it stands there, lower or, where the screen is short,
/// smaller.
class TopMessage final : public Component {
 public:
  /// The marked messages that are active.
  static const std::vector<const TopMessage*>& Active() { return active; }

  /// The height in the world of the message's foot where it rests, once it has slid in, as the message last told it.
  std::optional<float> RestingFoot() const { return _restingFoot; }
  void SetRestingFoot(float y) { _restingFoot = y; }

 private:
  void OnActivated() override { active.push_back(this); }
  void OnDeactivated() override {
    std::erase(active, this);
    _restingFoot.reset();
  }

  static inline std::vector<const TopMessage*> active;
  std::optional<float> _restingFoot;
};

}  // namespace Brackenhold::Ui::Kit
