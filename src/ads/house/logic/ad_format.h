// The formats of house ads and the errors their events carry.
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/enum_names.h"

namespace Brackenhold::Ads::House {

/// The names are those the ad player and the backend use.
enum class AdFormat { banner, interstitial, rewarded, native };
LURBIN_ENUM_NAMES(AdFormat, banner, interstitial, rewarded, native);

enum class AdError {
  None,
  Unknown,
  NoFill,
  NetworkError,
  InternalError,
  InvalidRequest,
  Timeout,
  AdAlreadyLoaded,
  AdNotReady,
  AdClosedByUser,
};
LURBIN_ENUM_NAMES(AdError, None, Unknown, NoFill, NetworkError, InternalError, InvalidRequest, Timeout, AdAlreadyLoaded,
                  AdNotReady, AdClosedByUser);

/// A member's name in any case, or its number.
template <class Enum>
std::optional<Enum> ParseNameOrNumber(std::string_view text) {
  if (auto named = ParseEnum<Enum>(text)) return named;
  int number = 0;
  for (const char c : text) {
    if (c < '0' || c > '9' || number > 1000) return std::nullopt;
    number = number * 10 + (c - '0');
  }
  if (text.empty() || !IsEnumMember(static_cast<Enum>(number))) return std::nullopt;
  return static_cast<Enum>(number);
}

}  // namespace Brackenhold::Ads::House
