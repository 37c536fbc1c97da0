/*
 * Looks up what a theme holds for a key, and themes by their id. The TryGet overloads share one
 * search over the entry lists, and InitializeAllEntries uses the same search to rebuild each list,
 * so the entry that was found before is the one that is kept.
 */
#include "ui/framework/themes/theme_definition.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace Brackenhold::Ui {
namespace {

template <class Key, class Value>
std::optional<Value> Find(const std::vector<KeyedEntry<Key, Value>>& entries, Key key) {
  // Searches from the back, which is what lets a later entry win over an earlier one.
  const auto found = std::ranges::find(entries.rbegin(), entries.rend(), key, &KeyedEntry<Key, Value>::key);
  if (found == entries.rend()) return std::nullopt;
  return found->value;
}

template <class Key, class Value>
void Complete(std::vector<KeyedEntry<Key, Value>>& entries) {
  std::vector<KeyedEntry<Key, Value>> complete;
  // Collects into a second vector because the search still reads the old one.
  for (const Key key : EnumValues<Key>()) complete.push_back({key, Find(entries, key).value_or(Value{})});
  entries = std::move(complete);
}

}  // namespace

std::optional<Color> ThemeDefinition::TryGet(ColorKey key) const { return Find(colors, key); }

Sprite ThemeDefinition::TryGet(LayoutKey key) const { return Find(layouts, key).value_or(Sprite()); }

Sprite ThemeDefinition::TryGet(IconKey key) const { return Find(icons, key).value_or(Sprite()); }

// The search wraps an optional in another, and this flattens them: no entry and an entry without a
// font both give nothing.
std::optional<Font> ThemeDefinition::TryGet(FontKey key) const { return Find(fonts, key).value_or(std::nullopt); }

void ThemeDefinition::InitializeAllEntries() {
  Complete(colors);
  Complete(layouts);
  Complete(icons);
  Complete(fonts);
}

ThemeDataBase::ThemeDataBase(const std::vector<ThemeEntry>& themeEntries) {
  for (const auto& [id, definition] : themeEntries) {
    if (!id.empty() && definition) _themeMap[id] = definition;
  }
}

const ThemeDefinition* ThemeDataBase::GetThemeDefinition(const std::string& themeId) const {
  // The theme stays owned by the map, so the pointer doesn't keep it alive.
  if (const auto found = _themeMap.find(themeId); found != _themeMap.end()) return found->second.get();
  Log::Warning("Theme with ID '{}' not found in ThemeDataBase.", themeId);
  return nullptr;
}

}  // namespace Brackenhold::Ui
