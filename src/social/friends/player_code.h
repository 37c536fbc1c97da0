// A player's friend code as players type, paste and read it: whatever they entered, made canonical or refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Brackenhold::Social::Friends::PlayerCode {

/// The ten digits and the capitals without I, L, O and U.
inline constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
inline constexpr std::size_t MinLength = 8;
inline constexpr std::size_t MaxLength = 12;

/// The canonical code: separators, blanks and directional or zero-width marks dropped, Arabic-Indic and Persian
/// digits read as digits, letters upper-cased with I and L read as 1 and O as 0. None for anything else, and for a
/// code of other than 8 to 12 characters.
std::optional<std::string> Normalize(std::string_view raw);
/// Never true for two inputs that are not codes.
bool IsSame(std::string_view first, std::string_view second);
/// One character's step of `Normalize`; 0 drops it.
char32_t Map(char32_t character);

}  // namespace Brackenhold::Social::Friends::PlayerCode
