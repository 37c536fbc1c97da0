/*
 * Passes a broadcast theme on to the graphics. While active, a listener is registered with the
 * signal, and on each change it looks up its wired keys and hands the results to Dress, which
 * skips what wasn't found.
 */
#include "ui/framework/themes/theme_listeners.h"

namespace Brackenhold::Ui {
namespace {

void Dress(Graphic& graphic, std::optional<Color> color) {
  if (color) graphic.SetColor(*color);
}

// Colour and sprite are independent: a theme with only the colour still tints the old sprite.
void Dress(Picture& picture, const Sprite& sprite, std::optional<Color> color = {}) {
  Dress(picture, color);
  if (sprite) picture.SetSprite(sprite);
}

}  // namespace

void ThemeListener::OnActivated() { ThemeSignals::OnThemeChanged->AddListener({this, &ThemeListener::OnThemeChanged}); }

void ThemeListener::OnDeactivated() {
  // Removal goes by equality, so this must name the same object and method as the registration.
  ThemeSignals::OnThemeChanged->RemoveListener({this, &ThemeListener::OnThemeChanged});
}

void ThemeIconListener::OnThemeChanged(const ThemeDefinition& theme) {
  Dress(_wiring.icon, theme.TryGet(_wiring.iconKey));
}

void ThemeLayoutListener::OnThemeChanged(const ThemeDefinition& theme) {
  Dress(_wiring.image, theme.TryGet(_wiring.spriteKey), theme.TryGet(_wiring.colorKey));
}

void ThemeTextColorListener::OnThemeChanged(const ThemeDefinition& theme) {
  Dress(_wiring.textBlock, theme.TryGet(_wiring.colorKey));
}

void ThemeToggleListener::OnThemeChanged(const ThemeDefinition& theme) {
  Dress(_wiring.onImage, theme.TryGet(_wiring.onSprite), theme.TryGet(_wiring.onColorKey));
  Dress(_wiring.offImage, theme.TryGet(_wiring.offSprite), theme.TryGet(_wiring.offColorKey));
  // No colour is passed, so the indicator keeps its own.
  Dress(_wiring.indicator, theme.TryGet(_wiring.IndicatorSprite));
}

}  // namespace Brackenhold::Ui
