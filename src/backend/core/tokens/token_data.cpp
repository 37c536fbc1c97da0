#include "backend/core/tokens/token_data.h"

#include "backend/core/tokens/token_timing.h"

namespace Brackenhold::Pelm::Core {

bool TokenData::IsReadable() const { return JwtTimes::TryRead(Access) && JwtTimes::TryRead(Refresh); }

void TokenData::Validate() const {
  if (!IsReadable()) throw std::runtime_error("Invalid token");
}

}  // namespace Brackenhold::Pelm::Core
