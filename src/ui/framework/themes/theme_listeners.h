// The broadcast of a theme, and the components that dress a graphic in it. What a theme lacks is left as it is.
#pragma once

#include "engine/core/per_run.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "ui/framework/signal.h"
#include "ui/framework/themes/theme_definition.h"

namespace Brackenhold::Ui {

namespace ThemeSignals {

inline PerRun<Signal<ThemeDefinition>> OnThemeChanged;

inline void DispatchThemeChange(const ThemeDefinition& theme) { OnThemeChanged->Dispatch(theme); }

}  // namespace ThemeSignals

/// No theme is remembered: a listener follows only the changes that come while it is active.
class ThemeListener : public Component {
 protected:
  void OnActivated() override;
  void OnDeactivated() override;

  virtual void OnThemeChanged(const ThemeDefinition& theme) = 0;
};

class ThemeIconListener final : public ThemeListener {
 public:
  struct Wiring {
    IconKey iconKey = IconKey::None;
    Picture& icon;
  };

  explicit ThemeIconListener(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnThemeChanged(const ThemeDefinition& theme) override;

  Wiring _wiring;
};

class ThemeLayoutListener final : public ThemeListener {
 public:
  struct Wiring {
    ColorKey colorKey = ColorKey::None;
    LayoutKey spriteKey = LayoutKey::None;
    Picture& image;
  };

  explicit ThemeLayoutListener(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnThemeChanged(const ThemeDefinition& theme) override;

  Wiring _wiring;
};

class ThemeTextColorListener final : public ThemeListener {
 public:
  struct Wiring {
    ColorKey colorKey = ColorKey::None;
    Label& textBlock;
  };

  explicit ThemeTextColorListener(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnThemeChanged(const ThemeDefinition& theme) override;

  Wiring _wiring;
};

/// Dresses the two backgrounds of a toggle and its knob.
class ThemeToggleListener final : public ThemeListener {
 public:
  struct Wiring {
    LayoutKey onSprite = LayoutKey::ToggleBackgroundOn;
    LayoutKey offSprite = LayoutKey::ToggleBackgroundOff;
    ColorKey onColorKey = ColorKey::None;
    ColorKey offColorKey = ColorKey::None;
    LayoutKey IndicatorSprite = LayoutKey::ToggleKnoc;
    Picture& onImage;
    Picture& offImage;
    Picture& indicator;
  };

  explicit ThemeToggleListener(const Wiring& wiring) : _wiring(wiring) {}

 private:
  void OnThemeChanged(const ThemeDefinition& theme) override;

  Wiring _wiring;
};

}  // namespace Brackenhold::Ui
