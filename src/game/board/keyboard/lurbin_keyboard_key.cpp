/*
 * Turns the finger's press and release into the key's down and up calls and a short highlight
 * fade. ResetStatus paints back the colours that OnCreated stored, so creation must come first.
 */
#include "game/board/keyboard/lurbin_keyboard_key.h"

#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kHighlightSeconds = 0.01f;

}  // namespace

void LurbinKeyboardKey::ResetStatus() {
  ChangeColor(_defaultColor, _defaultTextColor);
  isOccupied = false;
}

void LurbinKeyboardKey::OnPointerPressed(const PointerEvent& /*event*/) {
  OnButtonDown();
  HighLightOn();
}

void LurbinKeyboardKey::OnPointerReleased(const PointerEvent& /*event*/) {
  OnButtonUp();
  HighLightOff();
}

void LurbinKeyboardKey::OnCreated() {
  KeyboardKeyBase::OnCreated();
  // Read before any ChangeColor, or a reset would restore a game colour.
  if (uiBlock2D) _defaultColor = uiBlock2D->GetColor();
  if (label) _defaultTextColor = label->GetColor();
}

void LurbinKeyboardKey::HighLightOn() { FadeHighlight(pressColor); }

void LurbinKeyboardKey::HighLightOff() { FadeHighlight(Color::White().WithAlpha(0)); }

void LurbinKeyboardKey::FadeHighlight(Color to) {
  if (!highlightImage) return;
  // Stops a press fade still running at release, so two tweens never write one colour.
  _fadeTween.Kill();
  _fadeTween = Ui::VexaTweenHelper::DoColor(*highlightImage, to, kHighlightSeconds, Ease::Linear);
}

}  // namespace Brackenhold::Game::Board
