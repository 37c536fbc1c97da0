// The kinds of identity a player may use.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Pelm::Core::Authentication::Services {

/// Its names appear in preference keys and messages.
enum class AuthType { Anonymous = 0, Google = 1, Facebook = 2, EnginePlayerAccount = 3, Apple = 4 };
LURBIN_ENUM_NAMES(AuthType, Anonymous, Google, Facebook, EnginePlayerAccount, Apple);

}  // namespace Brackenhold::Pelm::Core::Authentication::Services
