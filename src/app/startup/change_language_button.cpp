#include "app/startup/change_language_button.h"

#include "app/startup/change_language_view.h"
#include "app/startup/splash_screen_view.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/scene/scenes.h"
#include "foundation/scene_names.h"
#include "game/language/language_events.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::App {

using Ui::LurbinPanelIds;
using Ui::PanelShowMode;
using Ui::PanelShowRequest;
using Ui::PanelSignals::ShowPanel;

std::string ChangeLanguageButton::languageLabel() {
  return Game::CurrentLanguage() == Game::LanguageType::English ? "English" : "فارسی";
}

void ChangeLanguageButton::OnActivated() {
  _wiring.button.onClick.Add({this, &ChangeLanguageButton::OnButtonClicked});
  Game::onLanguageChangedEvent->RegisterListener({this, &ChangeLanguageButton::OnLanguageChanged});
  UpdateButtonText();
}

void ChangeLanguageButton::OnDeactivated() {
  _wiring.button.onClick.Remove({this, &ChangeLanguageButton::OnButtonClicked});
  Game::onLanguageChangedEvent->UnregisterListener({this, &ChangeLanguageButton::OnLanguageChanged});
}

void ChangeLanguageButton::UpdateButtonText() const {
  // The name's own letters give it its direction.
  _wiring.buttonText.SetRightToLeft(false);
  _wiring.buttonText.SetText(languageLabel());
}

void ChangeLanguageButton::OnButtonClicked() const {
  ShowPanel->Dispatch(PanelShowRequest(LurbinPanelIds::CHANGELANGUAGE, ChangeLanguageViewData{.hasClose = true},
                                       PanelShowMode::Instant));
}

void ChangeLanguageButton::OnLanguageChanged(bool isChanged) const {
  if (!isChanged) return;
  // The backend chooses some entries by the language that the fetch reports, the reminders' texts among them: what it
  // gave for the old language must not stay in use in the new one.
  Pelm::Config::RemoteConfigController::ForceRefresh();
  ShowPanel->Dispatch(
      PanelShowRequest(LurbinPanelIds::SPLASHSCREENVIEW, SplashScreenView::Cover(), PanelShowMode::Instant));
  Scenes::Load(SceneNames::kIntro);
}

}  // namespace Brackenhold::App
