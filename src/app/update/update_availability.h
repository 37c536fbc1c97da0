// Whether remote configuration announces a version newer than this one, and where to get it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/data/config/new_version_config.h"
#include "engine/core/enum_names.h"

namespace Brackenhold::App {

/// What an update click opened.
enum class UpdateTarget { None, Intent, Url };
LURBIN_ENUM_NAMES(UpdateTarget, None, Intent, Url);

/// major.minor[.build[.revision]]: a missing part is lower than any present one, so 1.2 is lower than 1.2.0.
struct AppVersion {
  std::array<int, 4> parts{-1, -1, -1, -1};

  static std::optional<AppVersion> Parse(std::string_view text);
  auto operator<=>(const AppVersion&) const = default;
};

namespace UpdateAvailability {

inline constexpr std::string_view kAutoShownVersionsKey = "UpdatePanel.AutoShownVersions";

const Pelm::Config::NewVersionConfig& Config();
bool HasUpdateTarget(const Pelm::Config::NewVersionConfig& config);
bool IsNewVersionAvailable(const Pelm::Config::NewVersionConfig& config);
/// Trimmed, without leading "v" or "V".
std::string Normalize(std::string_view version);
/// At most once per announced version on this device.
bool ShouldAutoShow(const Pelm::Config::NewVersionConfig& config);
std::vector<std::string> GetAutoShownVersions();
void MarkAutoShown(const Pelm::Config::NewVersionConfig& config);
/// The intent first, and the link when the intent fails or there is none.
UpdateTarget OpenUpdateTarget(const std::string& url, const std::optional<Pelm::Config::IntentData>& intent);

}  // namespace UpdateAvailability
}  // namespace Brackenhold::App
