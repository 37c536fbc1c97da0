// A theme: colours, backgrounds, icons and fonts by key. And the catalogue of themes by id.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"
#include "engine/render/text/text_style.h"
#include "ui/framework/themes/theme_keys.h"

namespace Brackenhold::Ui {

template <class Key, class Value>
struct KeyedEntry {
  Key key{};
  Value value{};
};

using ColorEntry = KeyedEntry<ColorKey, Color>;
using LayoutSpriteEntry = KeyedEntry<LayoutKey, Sprite>;
using IconSpriteEntry = KeyedEntry<IconKey, Sprite>;
using FontEntry = KeyedEntry<FontKey, std::optional<Font>>;

/// Of two entries with one key, the later holds. An entry with no picture or font counts as missing.
struct ThemeDefinition {
  std::vector<ColorEntry> colors;
  std::vector<LayoutSpriteEntry> layouts;
  std::vector<IconSpriteEntry> icons;
  std::vector<FontEntry> fonts;

  std::optional<Color> TryGet(ColorKey key) const;
  Sprite TryGet(LayoutKey key) const;
  Sprite TryGet(IconKey key) const;
  std::optional<Font> TryGet(FontKey key) const;

  /// For authoring: leaves one entry for every key, in the keys' order. A missing colour becomes white.
  void InitializeAllEntries();
};

struct ThemeEntry {
  std::string themeId;
  std::shared_ptr<const ThemeDefinition> themeDefinition;
};

class ThemeDataBase {
 public:
  /// Entries without an id or a theme are left out; of two with one id, the later holds.
  explicit ThemeDataBase(const std::vector<ThemeEntry>& themeEntries);

  /// Null, and a warning, for an unknown id.
  const ThemeDefinition* GetThemeDefinition(const std::string& themeId) const;

 private:
  std::map<std::string, std::shared_ptr<const ThemeDefinition>> _themeMap;
};

}  // namespace Brackenhold::Ui
