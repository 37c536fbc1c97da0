/*
 * Checks how a theme reaches the interface: a dispatched theme is taken up by the enabled
 * listeners, a definition is completed so that its keys have entries, and a catalogue finds
 * definitions by ID. The listener test sets up its targets first and sends one partial theme, so
 * both the changed and the untouched values can be checked. The other two tests need no nodes.
 */
#include "support/engine_test.h"
#include "ui/framework/themes/theme_listeners.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ui;
using ThemesTest = EngineTest;

constexpr Color kRed = Color::Hex(0xFF0000);

TEST_F(ThemesTest, ActiveListenersTakeWhatTheThemeHasAndKeepTheRest) {
  const Sprite art = Sprite::FromSvg(R"(<svg width="8" height="8"><rect width="8" height="8"/></svg>)");
  // Pictures start black, so a colour that was kept differs from both the theme's red and plain
  // white.
  const auto picture = []() -> Picture& { return Root().AddChild("Picture").Add<Picture>({.color = Color::Black()}); };
  Picture& icon = picture();
  Picture& card = picture();
  Picture& on = picture();
  Picture& off = picture();
  auto& price = Root().AddChild("Price").Add<Label>();
  auto& hidden = Root().AddChild("Hidden").Add<Label>();
  Root().Add<ThemeIconListener>({.iconKey = IconKey::Coin, .icon = icon});
  Root().Add<ThemeLayoutListener>({ColorKey::HintButtonColor, LayoutKey::ToggleBackgroundOn, card});
  // No layout keys are given here, yet the "on" image takes the ToggleBackgroundOn art by default.
  // The "off" image gets only a colour, as the theme has no sprite for it.
  Root().Add<ThemeToggleListener>(
      {.offColorKey = ColorKey::PriceColor, .onImage = on, .offImage = off, .indicator = picture()});
  Root().Add<ThemeTextColorListener>({ColorKey::PriceColor, price});
  Root().Add<ThemeTextColorListener>({ColorKey::PriceColor, hidden}).SetEnabled(false);

  ThemeSignals::DispatchThemeChange({.colors = {{ColorKey::PriceColor, kRed}},
                                     .layouts = {{LayoutKey::ToggleBackgroundOn, art}},
                                     .icons = {{IconKey::Coin, art}}});
  // The sprite itself is tested first, because an empty one would equal the empty sprites of
  // pictures that received nothing.
  EXPECT_TRUE(art && icon.GetSprite() == art && card.GetSprite() == art && on.GetSprite() == art && !off.GetSprite());
  EXPECT_EQ(card.GetColor(), Color::Black());
  EXPECT_EQ(off.GetColor(), kRed);
  EXPECT_EQ(price.GetColor(), kRed);
  EXPECT_EQ(hidden.GetColor(), Color::White());
}

TEST_F(ThemesTest, CompletingAThemeGivesEveryKeyOneEntry) {
  ThemeDefinition theme{.colors = {{ColorKey::PriceColor, Color::Black()}, {ColorKey::PriceColor, kRed}}};
  theme.InitializeAllEntries();
  // This has to be an assertion that stops the test, since the next line reads index 9.
  ASSERT_EQ(theme.colors.size(), 15U);
  // Of two entries for the same key the later wins, so red replaces black.
  EXPECT_EQ(theme.colors[9].value, kRed);
  EXPECT_EQ(theme.TryGet(ColorKey::HintButtonColor), Color::White());
  EXPECT_FALSE(theme.TryGet(FontKey::None));
}

TEST_F(ThemesTest, TheCatalogueGivesTheLaterOfTwoThemesAndWarnsOfAnUnknownOne) {
  const auto later = std::make_shared<ThemeDefinition>();
  // The null entry comes last, yet it does not displace the valid definition before it.
  const ThemeDataBase themes({{"night", std::make_shared<ThemeDefinition>()}, {"night", later}, {"night", nullptr}});
  EXPECT_EQ(themes.GetThemeDefinition("night"), later.get());
  EXPECT_EQ(themes.GetThemeDefinition("day"), nullptr);
  EXPECT_EQ(CountLogged("Theme with ID 'day' not found in ThemeDataBase."), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
