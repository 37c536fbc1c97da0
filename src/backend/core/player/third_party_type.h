// The outside accounts that a player can be linked with.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Pelm::Core {

enum class ThirdPartyType { google, facebook, engine, apple, none };
LURBIN_ENUM_NAMES(ThirdPartyType, google, facebook, engine, apple, none);

}  // namespace Brackenhold::Pelm::Core
