// Log lines for those who work on the backend client itself.
#pragma once

#include <source_location>
#include <string_view>

namespace Brackenhold::Pelm::Core::DevLog {

/// Printed and reported to analytics only at the debug log level.
void Verbose(std::string_view message, const std::source_location& caller = std::source_location::current());

}  // namespace Brackenhold::Pelm::Core::DevLog
