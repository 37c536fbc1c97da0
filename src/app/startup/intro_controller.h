// The start of the app's own logic: the language question, then bounded waits for remote configuration and the word
// pack, then the menu.
#pragma once

#include <functional>
#include <string_view>

#include "app/startup/intro_data_model.h"
#include "engine/core/date_time.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"

namespace Brackenhold::App {

class IntroController final : public Component {
 public:
  static constexpr std::string_view IntroPrefsKey = "Intro_Key";
  static constexpr TimeSpan WordPackWait = TimeSpan::FromSeconds(3);
  static constexpr double kRemoteConfigWaitSeconds = 5;

  struct Wiring {
    /// Gives up after the time-out and never fails; empty where there is no word pack to wait for.
    std::function<Task<bool>(TimeSpan)> waitForWordPack;
    /// The level, content and profile managers, found on the surviving persistent root.
    std::function<void()> initializeManagers;
  };

  explicit IntroController(Wiring wiring) : _wiring(std::move(wiring)) {}

  static IntroDataModel LoadPrefsData();
  /// Whether the zone's base offset, without summer time, is +03:30.
  static bool IsRegionalTimeZone();
  static void OpenSplashScreen();
  static void OpenChangeLanguagePanel();

 private:
  void OnCreated() override;
  void OnStarted() override { Initializer(); }
  void OnDestroyed() override;

  void Initializer();
  void MarkChangeLanguageShown();
  /// False when the language is Persian already.
  static bool ApplyPersianLanguage();
  void OnLanguageChanged(bool hasChanged);
  /// Destroys the managers of this run, and starts again with the language that is now saved.
  static void Restart();

  Routine WaitForRemoteConfigThenInitialize();
  static void OnCompleteInitialize();
  static void InitializeAnalytics();
  void StopWaitingForRemoteConfig();

  Wiring _wiring;
  IntroDataModel _introDataModel;
  bool _listensToRemoteConfig = false;
  bool _listensToLanguage = false;
};

}  // namespace Brackenhold::App
