#include "game/board/keyboard/lurbin_keyboard_key.h"

#include "engine/core/text.h"
#include "ui/framework/vexa_tween_helper.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kHighlightSeconds = 0.01f;

}  // namespace

void LurbinKeyboardKey::ChangeColor(Color color, Color textColor) {
  if (uiBlock2D) uiBlock2D->SetColor(color);
  if (label) label->SetColor(textColor);
}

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
  if (label) label->SetText(Text::ToUtf8(data.letter));
  if (uiBlock2D) _defaultColor = uiBlock2D->GetColor();
  if (label) _defaultTextColor = label->GetColor();
}

void LurbinKeyboardKey::OnActivated() { button.onClick.Add({this, &LurbinKeyboardKey::OnButtonClick}); }

void LurbinKeyboardKey::OnDeactivated() { button.onClick.Remove({this, &LurbinKeyboardKey::OnButtonClick}); }

void LurbinKeyboardKey::HighLightOn() { FadeHighlight(pressColor); }

void LurbinKeyboardKey::HighLightOff() { FadeHighlight(Color::White().WithAlpha(0)); }

void LurbinKeyboardKey::FadeHighlight(Color to) {
  if (!highlightImage) return;
  _fadeTween.Kill();
  _fadeTween = Ui::VexaTweenHelper::DoColor(*highlightImage, to, kHighlightSeconds, Ease::Linear);
}

}  // namespace Brackenhold::Game::Board
