// The names that the API's hosts have, all made from the base label and the two domains in the settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::Pelm::Core {

/// The host that builds for the regional stores try first.
std::string RegionalHost();

/// Players of some time zones have a host of their own.
namespace ServerCode {

inline constexpr std::size_t kLength = 6;

std::optional<std::string> FromTimeZoneId(std::string_view timeZoneId);
bool IsRouted(std::string_view code);
std::string HostFor(std::string_view code);
std::string DefaultHost();

}  // namespace ServerCode

/// Hosts that remote configuration offers. Tokens go to them, so only our own domains are taken.
namespace AlternateHosts {

inline constexpr std::size_t kMax = 3;

std::string Normalize(std::string_view host);
bool IsAllowed(std::string_view host);
std::vector<std::string> Filter(const std::vector<std::string>& hosts);

}  // namespace AlternateHosts
}  // namespace Brackenhold::Pelm::Core
