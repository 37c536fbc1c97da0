// The names under which a theme holds its colours, backgrounds, icons and fonts.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Ui {

// Four sets of keys by which theme entries are stored and listeners ask for them, each followed by
// a list of its names. `None` comes first in each and so has the value 0, which makes it the key
// of an entry that sets none. The lookup doesn't treat it specially: an entry stored under `None`
// is found like any other.
enum class ColorKey {
  None,
  ButtonRectBorderColor,
  ButtonRectBoldColor,
  ButtonRectNotBoldColor,
  ButtonRectNutralColor,
  PriceButtonColor,
  ToggleLableColor,
  ShopAmountTextColor,
  SpecialOfferTitleTextColor,
  PriceColor,
  CurrencyInfoTextColor,
  ButtonRectAdColor,
  HintButtonColor,
  RemoveLetterColor,
  ButtonRectPremonition
};
// Repeats the enumerators in the order of their declaration, so a key that is added, renamed or
// moved has to be changed in both places.
LURBIN_ENUM_NAMES(ColorKey, None, ButtonRectBorderColor, ButtonRectBoldColor, ButtonRectNotBoldColor,
                  ButtonRectNutralColor, PriceButtonColor, ToggleLableColor, ShopAmountTextColor,
                  SpecialOfferTitleTextColor, PriceColor, CurrencyInfoTextColor, ButtonRectAdColor, HintButtonColor,
                  RemoveLetterColor, ButtonRectPremonition);

// ThemeToggleListener uses ToggleBackgroundOn, ToggleBackgroundOff and ToggleKnoc by default, so
// renaming one of them reaches beyond this list.
enum class LayoutKey {
  None,
  ButtonRectBackground,
  ButtonRectBorder,
  CurrencyInfoBackground,
  StatsBackground,
  DeckBackground,
  HomeBackground,
  SpecialOfferBackground,
  ShopCardBackground,
  ToggleBackgroundOn,
  ToggleKnoc,
  ToggleBackgroundOff,
  PopUpBackground
};
LURBIN_ENUM_NAMES(LayoutKey, None, ButtonRectBackground, ButtonRectBorder, CurrencyInfoBackground, StatsBackground,
                  DeckBackground, HomeBackground, SpecialOfferBackground, ShopCardBackground, ToggleBackgroundOn,
                  ToggleKnoc, ToggleBackgroundOff, PopUpBackground);

// The values are implicit, so a key put in the middle shifts all that follow. The ShopBundle keys
// come last and run without a gap, from 24 for ShopBundle1 to 30 for ShopBundle7.
enum class IconKey {
  None,
  BorkenHeart,
  Calendar,
  Cart,
  Coin,
  DailyReward,
  Flame,
  Gear,
  Heart,
  Hint,
  Home,
  Lock,
  Marathon,
  NoAds,
  NoMove,
  Quest,
  ShoAdRed,
  ShowAdGold,
  WinViewIcon,
  StarIcon,
  StopStreak,
  Target,
  Timer,
  Trophy,
  ShopBundle1,
  ShopBundle2,
  ShopBundle3,
  ShopBundle4,
  ShopBundle5,
  ShopBundle6,
  ShopBundle7
};
LURBIN_ENUM_NAMES(IconKey, None, BorkenHeart, Calendar, Cart, Coin, DailyReward, Flame, Gear, Heart, Hint, Home, Lock,
                  Marathon, NoAds, NoMove, Quest, ShoAdRed, ShowAdGold, WinViewIcon, StarIcon, StopStreak, Target,
                  Timer, Trophy, ShopBundle1, ShopBundle2, ShopBundle3, ShopBundle4, ShopBundle5, ShopBundle6,
                  ShopBundle7);

// With a single key, a theme has one font to give at most, whatever the length of its list.
enum class FontKey { None };
LURBIN_ENUM_NAMES(FontKey, None);

}  // namespace Brackenhold::Ui
