// The wait that a service's "Retry-After" header asks for, as the game's own services write it.
#pragma once

#include <optional>
#include <string_view>

namespace Brackenhold::inline Engine {

/// Whole seconds: a plain run of ASCII digits, white space around it aside, that fits an int. A sign, a fraction, a
/// separator or a date reads as none, as does an empty header.
std::optional<int> RetryAfterSeconds(std::string_view header);

}  // namespace Brackenhold::inline Engine
