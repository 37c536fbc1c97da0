// The alternate app icons that a build may offer, each named "AppIcon-" and its key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace Brackenhold::App {

struct AppIconVariant {
  std::string key;
  /// The shipped picture that the icon is made from; empty without one.
  std::string master;
  bool includeInIosBinary = true;
  std::string notes;

  bool HasKey() const;
  bool IsUsable() const { return HasKey() && !master.empty(); }
  std::optional<std::string> AlternateIconName() const;
};

struct AppIconVariantSet {
  static constexpr std::string_view AlternateIconPrefix = "AppIcon-";

  bool enabled = true;
  Color opaqueBackground = Color::White();
  std::vector<AppIconVariant> variants;

  /// None for a blank key.
  static std::optional<std::string> AlternateIconNameFor(std::string_view key);
  /// Not blank, no white space at its ends, and only ASCII letters, digits, "_" and "-".
  static bool IsValidKey(std::string_view key);
  /// Trimmed, with every other character replaced by "-".
  static std::string SanitizeKey(std::string_view key);
  std::vector<AppIconVariant> UsableVariants() const;
};

}  // namespace Brackenhold::App
