/*
 * Turns bytes into hex and base64 text and back, with OpenSSL doing the base64 work. The URL forms
 * are thin layers over the standard ones: they swap two characters and drop or restore the
 * padding, so every decode passes the checks in FromBase64.
 */
#include "engine/core/encoding.h"

#include <fmt/format.h>
#include <openssl/evp.h>

#include <algorithm>
#include <iterator>

namespace Brackenhold::inline Engine {
namespace {

constexpr std::string_view kBase64Digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// For empty text or nothing but '=', npos + 1 wraps to 0 and the result is empty.
std::string_view WithoutPadding(std::string_view text) { return text.substr(0, text.find_last_not_of('=') + 1); }

}  // namespace

std::string ToHex(std::string_view bytes) {
  std::string text;
  // The cast keeps bytes from 0x80 up positive where char is signed.
  for (const char byte : bytes) fmt::format_to(std::back_inserter(text), "{:02x}", static_cast<unsigned char>(byte));
  return text;
}

std::string ToBase64(std::string_view bytes) {
  // Four bytes make two groups, so 9 characters are reserved and the returned length, 8, cuts the
  // terminator off.
  std::string text((bytes.size() + 2) / 3 * 4 + 1, '\0');  // The encoder adds a terminator.
  text.resize(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()),
                              reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size())));
  return text;
}

std::optional<std::string> FromBase64(std::string_view text) {
  // The decoder itself lets padding stand anywhere, and counts it as zero bytes.
  const std::string_view digits = WithoutPadding(text);
  const std::size_t padding = text.size() - digits.size();
  // A '=' between digits stays in `digits` and fails the search, as do blanks and line breaks.
  if (text.size() % 4 != 0 || padding > 2 || digits.find_first_not_of(kBase64Digits) != std::string_view::npos) {
    return std::nullopt;
  }
  std::string bytes(text.size() / 4 * 3, '\0');
  if (EVP_DecodeBlock(reinterpret_cast<unsigned char*>(bytes.data()),
                      reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size())) < 0) {
    return std::nullopt;
  }
  // "TQ==" decodes to three bytes, of which one is kept.
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string ToBase64Url(std::string_view bytes) {
  // The view points into a temporary, so it must be copied within this statement.
  std::string text(WithoutPadding(ToBase64(bytes)));
  std::ranges::replace(text, '+', '-');
  std::ranges::replace(text, '/', '_');
  return text;
}

std::optional<std::string> FromBase64Url(std::string_view text) {
  std::string standard(text);
  std::ranges::replace(standard, '-', '+');
  std::ranges::replace(standard, '_', '/');
  // Lengths 2 and 3 gain two and one '=', a multiple of 4 none; a remainder of 1 gains three,
  // which FromBase64 refuses.
  standard.append((4 - standard.size() % 4) % 4, '=');
  return FromBase64(standard);
}

}  // namespace Brackenhold::inline Engine
