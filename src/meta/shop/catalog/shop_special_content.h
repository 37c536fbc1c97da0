// Whether the shown products include timed ones, for the badge of the shop's tab.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Meta::Shop {

enum class SpecialContentType { None, Special };
LURBIN_ENUM_NAMES(SpecialContentType, None, Special);

struct ShopSpecialContent {
  SpecialContentType contentType = SpecialContentType::None;

  bool operator==(const ShopSpecialContent&) const = default;
};

}  // namespace Brackenhold::Meta::Shop
