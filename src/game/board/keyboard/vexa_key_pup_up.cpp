/*
 * Shows a key's text in a pop-up by fading its mask, and follows the keyboard language's font
 * while active.
 */
#include "game/board/keyboard/vexa_key_pup_up.h"

#include "engine/core/text.h"
#include "game/board/keyboard/language_handler.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kFadeSeconds = 0.01f;

}  // namespace

void VexaKeyPupUp::OnActivated() { LanguageHandler::onLanguageChanged->Add({this, &VexaKeyPupUp::ChangeLanguage}); }

void VexaKeyPupUp::OnDeactivated() {
  LanguageHandler::onLanguageChanged->Remove({this, &VexaKeyPupUp::ChangeLanguage});
}

void VexaKeyPupUp::Initialize(const std::u16string& text) {
  _wiring.popupText.SetText(Text::ToUtf8(text));
  // Starts hidden, so nothing shows before the first ShowPopup.
  _wiring.clipMask.SetOpacity(0);
}

void VexaKeyPupUp::ChangeLanguage(const KeyboardLanguageModel& model) {
  // Skips the label when it already has this font.
  if (_wiring.popupText.Style().font != model.font) _wiring.popupText.SetFont(model.font);
}

void VexaKeyPupUp::FadeTo(float opacity) {
  // Otherwise a quick release would leave the fade-in and the fade-out both writing the mask's
  // opacity.
  _fadeTween.Kill();
  _fadeTween = Ui::VexaTweenHelper::DoFadeMask(_wiring.clipMask, opacity, kFadeSeconds, Ease::Linear);
}

}  // namespace Brackenhold::Game::Board
