#include "backend/core/hosts/host_names.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/crypto.h"
#include "engine/core/regex.h"
#include "engine/core/text.h"
#include "engine/net/url.h"
#include "engine/storage/settings.h"

namespace Brackenhold::Pelm::Core {
namespace {

constexpr std::string_view RoutedCodes[] = {"d4136d", "18d4e1"};

std::string BaseLabel() { return Settings::Section("backend")["baseLabel"].ToString(); }
std::string MainDomain() { return Settings::Section("backend")["mainDomain"].ToString(); }
std::string RegionalDomain() { return Settings::Section("backend")["regionalDomain"].ToString(); }

}  // namespace

std::string RegionalHost() { return BaseLabel() + "." + RegionalDomain(); }

std::optional<std::string> ServerCode::FromTimeZoneId(std::string_view timeZoneId) {
  std::string id = Text::Trim(timeZoneId);
  if (id.empty() || Text::EqualsIgnoreCase(id, "Local")) return std::nullopt;
  if (Text::EqualsIgnoreCase(id, "Iran Standard Time")) id = "Asia/Tehran";
  return Sha256Hex(Text::Replace(EscapeUrlData(id), "%", "")).substr(0, kLength);
}

bool ServerCode::IsRouted(std::string_view code) { return std::ranges::count(RoutedCodes, code) > 0; }

std::string ServerCode::HostFor(std::string_view code) {
  return fmt::format("{}-{}.{}", BaseLabel(), code, MainDomain());
}

std::string ServerCode::DefaultHost() { return HostFor("default"); }

std::string AlternateHosts::Normalize(std::string_view host) { return Text::ToLower(Text::Trim(host)); }

bool AlternateHosts::IsAllowed(std::string_view host) {
  const Regex allowed(fmt::format(R"({}(-[a-z0-9]([a-z0-9\-]{{0,56}}[a-z0-9])?)?\.({}|{}))", Regex::Escape(BaseLabel()),
                                  Regex::Escape(MainDomain()), Regex::Escape(RegionalDomain())));
  return allowed.Matches(host);
}

std::vector<std::string> AlternateHosts::Filter(const std::vector<std::string>& hosts) {
  std::vector<std::string> kept;
  for (const std::string& given : hosts) {
    const std::string host = Normalize(given);
    if (kept.size() < kMax && IsAllowed(host) && std::ranges::count(kept, host) == 0) kept.push_back(host);
  }
  return kept;
}

}  // namespace Brackenhold::Pelm::Core
