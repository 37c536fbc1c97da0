// Bytes as text: hex and the two base64 alphabets.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::inline Engine {

/// Two lower-case digits a byte.
std::string ToHex(std::string_view bytes);

std::string ToBase64(std::string_view bytes);
/// Empty for anything but padded base64.
std::optional<std::string> FromBase64(std::string_view text);

/// The alphabet with '-' and '_', without padding.
std::string ToBase64Url(std::string_view bytes);
/// Takes either alphabet, padded or not.
std::optional<std::string> FromBase64Url(std::string_view text);

}  // namespace Brackenhold::inline Engine
