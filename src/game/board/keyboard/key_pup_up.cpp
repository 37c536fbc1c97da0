#include "game/board/keyboard/key_pup_up.h"

#include "engine/core/text.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kFadeSeconds = 0.05f;

}  // namespace

void KeyPupUp::Initialize(const std::u16string& text) {
  _wiring.popupText.SetText(Text::ToUtf8(text));
  _wiring.canvasGroup.SetOpacity(0);
}

void KeyPupUp::ChangeLanguage(const KeyboardLanguageModel& model) {
  if (_wiring.popupText.Style().font != model.font) _wiring.popupText.SetFont(model.font);
}

/// A new fade does not stop the last one: the later one wins because it ends later.
void KeyPupUp::FadeTo(float opacity) {
  _tweener = Tweens::Opacity(_wiring.canvasGroup).To(opacity, kFadeSeconds).SetEase(Ease::Linear);
}

}  // namespace Brackenhold::Game::Board
