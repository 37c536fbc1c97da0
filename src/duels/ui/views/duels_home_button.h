// The duels entry of the home screen. It shows whether duels can be entered now (a subtitle, a badge with the duels
// waiting for the player, and a connection shade), opens the lobby or says why not, and is where the routes that
// links and pushes queue are followed on the menu.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "duels/ui/views/duel_home_connection_overlay.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::Duels::Ui {

class DuelsHomeButton final : public Component {
 public:
  static constexpr std::string_view TitleTerm = "Duels/Title";
  static constexpr std::string_view ConnectingTerm = "Duels/Home/Connecting";
  static constexpr std::string_view PlayTerm = "Duels/Home/Play";
  static constexpr std::string_view YourTurnTerm = "Duels/Home/YourTurn";
  /// How long a route from outside waits for the remote switch to answer.
  static constexpr double RouteSwitchPatience = 20.0;

  struct Wiring {
    Button& button;
    LocalizedLabel& subtitle;
    Node& badge;
    Label& badgeText;
    DuelHomeConnectionOverlay* connectionOverlay = nullptr;
  };

  explicit DuelsHomeButton(const Wiring& wiring) : _wiring(wiring) {}

  static std::pair<std::string_view, int> StateFor(bool hasAnswer, int yourTurn);
  static std::optional<std::string_view> NotReadyTerm(bool hasAnswer, bool unavailable, bool lastReadFailed);
  static bool ShouldFollow(std::string_view activeScene, bool serviceReady, bool hasRoute);
  static bool ShouldReveal(bool hasLobby, int matchCount);
  static bool ShowsOffOverLock(bool showsOff, bool levelReached);
  /// Drops a pending route that can never be followed now, telling the player why.
  static void RefuseQueuedRoute();

  void Render();
  void Open();
  void FollowRoute();

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnStarted() override;
  /// After the frame's ticks, so that a read of the lobby that a poller began in them shows in that frame.
  void LateTick() override;

  void OnGateChanged();
  void OnHubChanged();
  void OnServicesReady();
  void RevealIfPlaying();
  void WaitForTheSwitch();
  void ShowMessage(std::string_view term);

  Wiring _wiring;
  bool _revealed = false;
  bool _wasReadingLobby = false;
  double _routeWaitingSince = -1;
};

/// The button in the home's centre, where the home's layout finds it by its name, "DuelsButton".
DuelsHomeButton& BuildDuelsHomeButton(Node& center);

}  // namespace Brackenhold::Duels::Ui
