/*
 * Reduces a link to its scheme and decides from that whether an ad may open it. Sanitize holds the
 * whole rule and IsAllowed only asks whether it returned a link, so the two can't disagree. The
 * one piece of state is the app link switch, which Sanitize reads at each call.
 */
#include "ads/house/logic/ad_link_policy.h"

#include <algorithm>

#include "engine/core/per_run.h"
#include "engine/core/text.h"

namespace Brackenhold::Ads::House::AdLinkPolicy {

namespace {

PerRun<bool> appLinksAllowed{[] { return DefaultAppLinksAllowed; }};

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool IsSchemeCharacter(char c) {
  return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// The C0 controls, DEL, and the C1 controls, which UTF-8 writes as 0xC2 followed by 0x80 to 0x9F.
bool HasControlCharacter(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    // Plain char may be signed, and then bytes from 0x80 up would compare as negative numbers.
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c == 0x7f) return true;
    if (c == 0xc2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9f &&
        static_cast<unsigned char>(text[i + 1]) >= 0x80) {
      return true;
    }
  }
  return false;
}

template <size_t N>
bool Contains(const std::array<std::string_view, N>& schemes, std::string_view scheme) {
  return std::ranges::any_of(schemes, [&](std::string_view known) { return Text::EqualsIgnoreCase(known, scheme); });
}

}  // namespace

std::optional<std::string> Sanitize(std::optional<std::string_view> url) {
  if (!url || Text::IsBlank(*url)) return std::nullopt;
  std::string link = Text::Trim(*url);
  const size_t colon = link.find(':');
  // Both sides of the colon must hold something: "page", ":page" and "https:" all end here.
  if (colon == std::string::npos || colon == 0 || colon + 1 == link.size()) return std::nullopt;
  if (HasControlCharacter(link)) return std::nullopt;
  const std::string_view scheme = std::string_view(link).substr(0, colon);
  if (!IsAsciiLetter(scheme.front()) || !std::ranges::all_of(scheme, IsSchemeCharacter)) return std::nullopt;
  // Web and store schemes are tested before the switch, so turning app links off does not affect
  // them.
  if (Contains(WebAndStoreSchemes, scheme)) return link;
  // Any well-formed scheme outside the device list passes while the switch is on: "game:level"
  // opens then, "tel:123" never does.
  if (AppLinksAllowed() && !Contains(DeviceSchemes, scheme)) return link;
  return std::nullopt;
}

bool IsAllowed(std::optional<std::string_view> url) { return Sanitize(url).has_value(); }

bool AppLinksAllowed() { return *appLinksAllowed; }
void SetAppLinksAllowed(bool allowed) { *appLinksAllowed = allowed; }
void ResetStatics() { *appLinksAllowed = DefaultAppLinksAllowed; }

}  // namespace Brackenhold::Ads::House::AdLinkPolicy
