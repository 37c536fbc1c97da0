// The test that a player's chosen name must pass.
#pragma once

#include <string_view>

namespace Brackenhold::Game::StringExtensions {

/// Whether the text is not empty and holds only letters and digits of any script, spaces aside.
bool IsAlphaNumeric(std::string_view target);

}  // namespace Brackenhold::Game::StringExtensions
