#include "backend/core/dev_log.h"

#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core::DevLog {

void Verbose(std::string_view message, const std::source_location& caller) {
  MyDebug::Pattern<std::string_view> pattern("{}");
  pattern.caller = caller;
  MyDebug::Verbose(pattern, message);
}

}  // namespace Brackenhold::Pelm::Core::DevLog
