// The shade over the duels home button while duels cannot be entered: connecting (with its dots), failed, or off.
// A connection that stays in Connecting for too long shows as failed.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/component.h"

namespace Brackenhold::Duels::Ui {

enum class DuelHomeConnectionState { Ready = 0, Connecting = 1, Failed = 2, Off = 3 };
LURBIN_ENUM_NAMES(DuelHomeConnectionState, Ready, Connecting, Failed, Off);

class DuelHomeConnectionOverlay final : public Component {
 public:
  static constexpr std::string_view FailedTerm = "Duels/Home/ConnectionFailed";

  struct Wiring {
    Node& shade;
    LocalizedLabel& status;
    Node& loadingDots;
    /// The button's own icon, title and subtitle, which give way to the status while the shade stands: seen through it,
    /// they ran under its words.
    Node* covered = nullptr;
    float connectingTimeout = 20;
  };

  explicit DuelHomeConnectionOverlay(const Wiring& wiring) : _wiring(wiring) {}

  static DuelHomeConnectionState StateFor(bool hasAnswer, bool lastReadFailed, bool unavailable, bool isReadingLobby);
  void Show(DuelHomeConnectionState state);
  DuelHomeConnectionState State() const { return _state; }

 private:
  void OnActivated() override;
  void Tick() override;

  Wiring _wiring;
  DuelHomeConnectionState _state = DuelHomeConnectionState::Ready;
  double _connectingSince = 0;
};

}  // namespace Brackenhold::Duels::Ui
