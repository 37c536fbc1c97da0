// The run's list of API hosts, the one that a new request starts at, and what of that survives a restart.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/core/hosts/host_failover.h"

namespace Brackenhold::Pelm::Core {
namespace ApiHost {

inline constexpr std::string_view ParkedKey = "BH_pelm_api_host_parked";
inline constexpr std::string_view AlternateHostsKey = "BH_pelm_api_hosts";

/// Makes one host the current one for as long as it lives, parked or not. Pins nest.
class Pin {
 public:
  explicit Pin(std::string host);
  Pin(const Pin&) = delete;
  Pin& operator=(const Pin&) = delete;
  ~Pin();

 private:
  std::optional<std::string> _previous;
};

[[nodiscard]] inline Pin PinTo(std::string host) { return Pin(std::move(host)); }

std::string CurrentHost();
std::string ApiUrl();
HostFailover& Failover();
std::vector<std::string> Hosts();

/// Seconds since the Unix epoch, to the millisecond.
double Now();
bool Offline();
std::optional<std::string> HostOf(std::string_view url);
RequestRoute Route(std::string_view url);

/// Stores the parks when they differ from what is stored.
void SaveIfChanged();
/// Takes the hosts that remote configuration offers; an empty list clears them.
void SetAlternateHosts(const std::vector<std::string>& hosts);

/// Whether the build is for one of the regional stores.
bool IsVavezStore();

}  // namespace ApiHost

namespace Constants {

enum class Region { WW, IR };

struct RegionSettings {
  Constants::Region Region = Region::WW;
  std::string ApiUrl;
};

/// Read it inside a request's builder: it follows the host that is being tried.
inline std::string ApiUrl() { return ApiHost::ApiUrl(); }
std::string RegionalStoreApiUrl();

}  // namespace Constants
}  // namespace Brackenhold::Pelm::Core
