// A diagnostic line for checking the economy by hand: "CHK|area| message", at information level.
#pragma once

#include <string_view>

#include "foundation/logging/my_debug.h"

namespace Brackenhold::Game::EconomyCheck {

inline void Log(std::string_view area, std::string_view message) { MyDebug::Info("CHK|{}| {}", area, message); }

}  // namespace Brackenhold::Game::EconomyCheck
