// The player's two tokens. The refresh token is all that ties this device to the account.
#pragma once

#include <string>

#include "engine/core/json.h"

namespace Brackenhold::Pelm::Core {

struct TokenData {
  bool IsReadable() const;
  /// Throws unless both tokens are readable.
  void Validate() const;

  bool operator==(const TokenData&) const = default;

  std::string Access;
  std::string Refresh;

  LURBIN_JSON(Access, Refresh)
};

}  // namespace Brackenhold::Pelm::Core
