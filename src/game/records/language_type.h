// The languages that the game is played in.
#pragma once

#include <string_view>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Game {

/// Saves hold the numbers. The names, from `EnumName`, are part of preference keys and file names.
enum class LanguageType { None = 0, English = 1, Persian = 2 };
LURBIN_ENUM_NAMES(LanguageType, None, English, Persian);

constexpr std::string_view LanguageCode(LanguageType language) {
  return language == LanguageType::English ? "en" : "fa";
}

struct LanguageModel {
  LanguageType name = LanguageType::None;
  bool isRTL = false;

  /// The model with the direction that the language really has.
  static constexpr LanguageModel Of(LanguageType language) { return {language, language == LanguageType::Persian}; }

  bool operator==(const LanguageModel&) const = default;
  LURBIN_JSON(name, isRTL)
};

}  // namespace Brackenhold::Game
