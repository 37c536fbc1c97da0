#include "app/startup/change_language_view.h"

#include "app/startup/intro_controller.h"
#include "game/language/language_events.h"

namespace Brackenhold::App {

ChangeLanguageView::ChangeLanguageView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::CHANGELANGUAGE, wiring.frame), _wiring(wiring) {}

void ChangeLanguageView::OnPanelShow(const Ui::PanelData& data) {
  if (const auto* options = data.As<ChangeLanguageViewData>(); options && Frame().closeButton) {
    Frame().closeButton->GetNode().SetActive(options->hasClose);
    // What closes the other dialogs closes this one too, whenever it may be closed.
    SetClickOverlayToClose(options->hasClose);
  }
  MarkLanguageInUse();
  _wiring.englishButton.onClick.Add({this, &ChangeLanguageView::ChangeToEnglish});
  _wiring.persianButton.onClick.Add({this, &ChangeLanguageView::ChangeToPersian});
}

void ChangeLanguageView::OnPanelHide() {
  _wiring.englishButton.onClick.Remove({this, &ChangeLanguageView::ChangeToEnglish});
  _wiring.persianButton.onClick.Remove({this, &ChangeLanguageView::ChangeToPersian});
}

void ChangeLanguageView::MarkLanguageInUse() const {
  // Before the first answer the language is only the game's default, which the player has not chosen.
  const bool chosen = IntroController::LoadPrefsData().isChangeLanguageShown;
  const Game::LanguageType inUse = Game::CurrentLanguage();
  _wiring.englishMark.SetActive(chosen && inUse == Game::LanguageType::English);
  _wiring.persianMark.SetActive(chosen && inUse == Game::LanguageType::Persian);
}

void ChangeLanguageView::ChangeTo(Game::LanguageType language) {
  const Game::LanguageType before = Game::CurrentLanguage();
  // The language manager gives the model its direction when it applies it.
  const Game::LanguageModel wanted{.name = language};
  Game::languageVariable->SetValue(wanted);
  Game::changeLanguageGameEvent->Raise(wanted);
  // Another language restarts the game from the language-changed event.
  if (language == before) Hide();
}

}  // namespace Brackenhold::App
