/*
 * Keeps headers in a plain list with at most one entry per name, compared without case, and lets
 * none in that `IsValid` refuses.
 */
#include "engine/net/http_message.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

namespace Brackenhold::inline Engine {
namespace {

// The returned test holds only a view of `name`, so it must not outlive that text. Letters pass as
// `unsigned char`, because `std::tolower` is undefined for negative values.
auto IsNamed(std::string_view name) {
  return [name](const HttpHeaders::Header& header) {
    const auto lower = [](unsigned char letter) { return std::tolower(letter); };
    return std::ranges::equal(header.first, name, {}, lower, lower);
  };
}

}  // namespace

HttpHeaders::HttpHeaders(std::initializer_list<Header> headers) {
  for (const auto& [name, value] : headers) Set(name, value);
}

bool HttpHeaders::IsValid(std::string_view name, std::string_view value) {
  const auto fitsName = [](unsigned char letter) { return letter > ' ' && letter < 0x7f && letter != ':'; };
  // Tabs and bytes from 0x80 up are allowed in a value, but a carriage return or line feed is not.
  const auto fitsValue = [](unsigned char letter) { return letter == '\t' || (letter >= ' ' && letter != 0x7f); };
  return !name.empty() && std::ranges::all_of(name, fitsName) && std::ranges::all_of(value, fitsValue);
}

void HttpHeaders::Set(std::string_view name, std::string_view value) {
  // Checked before anything is erased, so a refused value leaves the old header in place.
  if (!IsValid(name, value)) throw std::invalid_argument("A header holds characters that are not allowed");
  // The new entry goes to the end: setting "accept" over "Accept" leaves one header, last and
  // spelled "accept".
  std::erase_if(_headers, IsNamed(name));
  _headers.emplace_back(name, value);
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
  const auto found = std::ranges::find_if(_headers, IsNamed(name));
  return found == _headers.end() ? std::nullopt : std::optional(found->second);
}

}  // namespace Brackenhold::inline Engine
