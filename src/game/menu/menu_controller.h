// The main menu: starts Journey and Marathon play once a heart could be spent, opens the daily-challenge calendar,
// starts a mode asked for by name, and opens the quit confirmation on the back key.
#pragma once

#include <string>

#include "engine/audio/sound_clip.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "game/records/game_mode.h"

namespace Brackenhold::Game {

class MenuController final : public Component {
 public:
  struct Wiring {
    Button& journeyButton;
    Button& dailyChallengeButton;
    Button& marathonButton;
    SoundClip menuMusic;
  };

  /// Its tick hears the back key, which comes with a frame.
  explicit MenuController(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  /// From the moment the menu's splash has hidden until the menu closes. Panels of their own wait for it.
  static bool SplashFinished() { return *_splashFinished; }

  void StartLevelJourney();
  void StartLevelMarathon();
  void OpenDailyChallengeCalendar();
  /// "Journey", "Marathon" or "DailyChallenge", exactly; anything else does nothing.
  void TryStartModeByName(const std::string& modeName);
  static void SetGameMode(GameMode mode);

 private:
  void OnCreated() override;
  void OnStarted() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void Tick() override;

  /// The board opens in `mode` if a heart could be spent; none is taken here.
  void StartLevel(GameMode mode);
  void OnPanelCloseRequested(const std::string& panelId);
  static void SendAnalyticsDesignGameEvent(const std::string& mode);

  Wiring _wiring;
  bool _isQuitConfirmOpen = false;
  static inline PerRun<bool> _splashFinished;
};

}  // namespace Brackenhold::Game
