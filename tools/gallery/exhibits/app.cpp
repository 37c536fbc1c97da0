// The start-up, the home screen and the menu's own panels.
#include "app/startup/intro_controller.h"
#include "app/update/update_panel.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "meta/tutorial/core/tutorial_save_service.h"
#include "platform/device.h"

namespace Brackenhold::Gallery {
namespace {

/// As every start after the first shows it: the first start's language question stands over its background alone.
void Splash(Studio& studio) {
  Prefs::SetString(App::IntroController::IntroPrefsKey, R"({"isChangeLanguageShown":true})");
  studio.ShowPanel(LurbinPanelIds::SPLASHSCREENVIEW);
  studio.Wait(0.6);
}

void FirstLanguageQuestion(Studio& studio) { studio.ShowPanel(LurbinPanelIds::CHANGELANGUAGE); }

void ToMenu(Studio& studio) { studio.PlayToMenu(); }

void Home(Studio& studio) { ToMenu(studio); }

void Settings(Studio& studio) {
  ToMenu(studio);
  studio.Tap("SettingButton");
}

/// With the sound switched off: the speaker is struck through.
void SettingsWithoutSound(Studio& studio) {
  Settings(studio);
  studio.Tap("SoundToggle");
}

/// Over the settings, with the language in use marked.
void LanguageFromSettings(Studio& studio) {
  Settings(studio);
  studio.Tap("LanguageButton");
}

void Update(Studio& studio) {
  Platform::Device().appVersion = "1.0.0";
  studio.ShowPanel(
      LurbinPanelIds::UPDATEPANEL,
      App::UpdatePanelDataModel{
          .url = "https://lurbin.example/store",
          .changeLog = studio.Pick("Faster word checks\r\nFifty new levels",
                                   "بررسی سریع‌تر کلمه‌ها\r\nپنجاه مرحله‌ی تازه"),
          .targetVersion = "1.1.0"});
}

void Quit(Studio& studio) {
  ToMenu(studio);
  studio.ShowPanel(LurbinPanelIds::QUITCONFIRMVIEW);
}

const Exhibits kApp{
    {"SplashScreenView", Splash},
    {"ChangeLanguage", FirstLanguageQuestion},
    {"ChangeLanguageFromSettings", LanguageFromSettings},
    {"HomeScreen", Home},
    {"SettingView", Settings},
    {"SettingViewWithoutSound", SettingsWithoutSound},
    {"UpdatePanel", Update},
    {"QuitConfirmView", Quit},
};

}  // namespace
}  // namespace Brackenhold::Gallery
