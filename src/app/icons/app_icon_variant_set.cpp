/*
 * Turns the keys of icon variants into alternate icon names and picks out the variants that can be
 * used. Naming trims a key but does not validate it; IsValidKey refuses a bad key, while
 * SanitizeKey rewrites one.
 */
#include "app/icons/app_icon_variant_set.h"

#include <algorithm>
#include <iterator>

#include "engine/core/text.h"

namespace Brackenhold::App {
namespace {

bool IsKeyCharacter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

}  // namespace

bool AppIconVariant::HasKey() const { return !Text::IsBlank(key); }

std::optional<std::string> AppIconVariant::AlternateIconName() const {
  return AppIconVariantSet::AlternateIconNameFor(key);
}

std::optional<std::string> AppIconVariantSet::AlternateIconNameFor(std::string_view key) {
  const std::string trimmed = Text::Trim(key);
  if (trimmed.empty()) return std::nullopt;
  return std::string(AlternateIconPrefix) + trimmed;
}

bool AppIconVariantSet::IsValidKey(std::string_view key) {
  return !key.empty() && Text::Trim(key) == key && std::ranges::all_of(key, IsKeyCharacter);
}

std::string AppIconVariantSet::SanitizeKey(std::string_view key) {
  std::string sanitized;
  // " Été 2 " becomes "-t--2": the ends are trimmed, and each "é" gives one dash although it takes
  // two bytes.
  for (const char c : Text::Trim(key)) {
    // One dash for each character, however many bytes it takes.
    const bool continuesCharacter = (static_cast<unsigned char>(c) & 0xC0) == 0x80;
    if (!continuesCharacter) sanitized += IsKeyCharacter(c) ? c : '-';
  }
  return sanitized;
}

std::vector<AppIconVariant> AppIconVariantSet::UsableVariants() const {
  std::vector<AppIconVariant> usable;
  // Copies in listed order; repeated keys stay, and `enabled` is not consulted.
  std::ranges::copy_if(variants, std::back_inserter(usable), &AppIconVariant::IsUsable);
  return usable;
}

}  // namespace Brackenhold::App
