#include "backend/core/hosts/api_host.h"

#include <fmt/format.h>

#include "backend/core/hosts/host_names.h"
#include "engine/core/date_time.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "engine/storage/prefs.h"
#include "foundation/build_data/build_data.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core {
namespace ApiHost {
namespace {

struct Registry {
  std::optional<HostFailover> failover;
  bool regional = false;
  std::optional<std::string> pinned;
};

PerRun<Registry> registry;

std::string ApiUrlOn(std::string_view host) { return fmt::format("https://{}/api", host); }

/// Whether the text differed. An empty one deletes the key.
bool StoreText(std::string_view key, const std::string& text) {
  if (text == Prefs::GetString(key)) return false;
  text.empty() ? Prefs::DeleteKey(key) : Prefs::SetString(key, text);
  Prefs::Flush();
  return true;
}

std::vector<std::string> BuildHosts(bool regional) {
  std::vector<std::string> hosts;
  if (regional) hosts.push_back(RegionalHost());
  if (const auto code = ServerCode::FromTimeZoneId(Time::ZoneId()); code && ServerCode::IsRouted(*code)) {
    hosts.push_back(ServerCode::HostFor(*code));
  }
  hosts.push_back(ServerCode::DefaultHost());
  for (std::string& host : AlternateHosts::Filter(Text::Split(Prefs::GetString(AlternateHostsKey), ","))) {
    hosts.push_back(std::move(host));
  }
  return hosts;
}

/// The parks are stored as "host|end|streak;host|end|streak".
void Save(const HostFailover& failover) {
  std::vector<std::string> entries;
  for (const std::string& host : failover.Hosts()) {
    if (const auto until = failover.ParkedUntil(host)) {
      entries.push_back(fmt::format("{}|{}|{}", host, *until, failover.ParkStreak(host)));
    }
  }
  const std::string text = Text::Join(entries, ";");
  const bool grew = text.size() > Prefs::GetString(ParkedKey).size();
  if (StoreText(ParkedKey, text) && grew) MyDebug::Verbose("Pelm API host parked; using the next");
}

void RestoreParks(HostFailover& failover) {
  for (const std::string& entry : Text::Split(Prefs::GetString(ParkedKey), ";")) {
    std::vector<std::string> fields = Text::Split(entry, "|");
    fields.resize(3);
    if (const auto until = Text::ParseDouble(fields[1])) {
      failover.Restore(fields[0], until, Text::ParseInt(fields[2]).value_or(1));
    }
  }
}

void Rebuild() {
  const std::vector<std::string> hosts = BuildHosts(registry->regional);
  if (registry->failover) {
    Save(*registry->failover);
    registry->failover->ReplaceHosts(hosts);
  } else {
    registry->failover.emplace(hosts);
  }
  RestoreParks(*registry->failover);
}

}  // namespace

Pin::Pin(std::string host) : _previous(std::exchange(registry->pinned, std::move(host))) {}
Pin::~Pin() { registry->pinned = std::move(_previous); }

std::string CurrentHost() { return registry->pinned ? *registry->pinned : Failover().Current(Now()).value(); }
std::string ApiUrl() { return ApiUrlOn(CurrentHost()); }

HostFailover& Failover() {
  const bool regional = IsVavezStore();
  if (std::exchange(registry->regional, regional) != regional || !registry->failover) Rebuild();
  return *registry->failover;
}

std::vector<std::string> Hosts() { return Failover().Hosts(); }

double Now() { return static_cast<double>(DateTime::UtcNow().ToUnixMilliseconds()) / 1000; }
bool Offline() { return !Http::IsReachable(); }

std::optional<std::string> HostOf(std::string_view url) {
  const std::optional<Url> parsed = Url::Parse(url);
  return parsed ? std::optional(parsed->host) : std::nullopt;
}

RequestRoute Route(std::string_view url) { return {.failover = Failover(), .Host = HostOf(url).value_or("")}; }

void SaveIfChanged() { Save(Failover()); }

void SetAlternateHosts(const std::vector<std::string>& hosts) {
  if (StoreText(AlternateHostsKey, Text::Join(AlternateHosts::Filter(hosts), ",")) && registry->failover) Rebuild();
}

bool IsVavezStore() {
  const Store store = Utils::GetStore();
  return store == Store::CafeBazaar || store == Store::Myket;
}

}  // namespace ApiHost

std::string Constants::RegionalStoreApiUrl() { return ApiHost::ApiUrlOn(RegionalHost()); }

}  // namespace Brackenhold::Pelm::Core
