/*
 * Decides whether the configured version is newer than the running app and whether to announce it
 * unasked, and opens the update target. Both versions lose a leading "v" and are parsed before
 * they are compared; one that cannot be parsed counts as no update. MarkAutoShown adds to a
 * comma-separated list in the preferences, and ShouldAutoShow reads it to announce a version only
 * while it is not listed.
 */
#include "app/update/update_availability.h"

#include <algorithm>
#include <charconv>
#include <exception>
#include <utility>

#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/android_activity.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"
#include "platform/url_opener.h"

namespace Brackenhold::App {
namespace {

bool Contains(const std::vector<std::string>& list, const std::string& text) {
  return std::ranges::find(list, text) != list.end();
}

}  // namespace

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
  AppVersion version;
  std::size_t count = 0;
  for (const std::string& part : Text::Split(text, ".")) {
    // Checked before the write below, so a surplus part ends the parse instead of running past the
    // array.
    if (count == version.parts.size() || part.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // The number reader stops at the first non-digit without an error, so the end check is what
    // rejects "3b". It also accepts a minus sign, hence the last test; a number too large for an
    // int sets the error.
    if (error != std::errc() || end != part.data() + part.size() || value < 0) return std::nullopt;
    version.parts[count++] = value;
  }
  // "2" alone is no version, while "2.1" is; parts not given keep their initial value.
  if (count < 2) return std::nullopt;
  return version;
}

namespace UpdateAvailability {

const Pelm::Config::NewVersionConfig& Config() { return Pelm::Config::NewVersionPrefs::CurrentInstance(); }

bool HasUpdateTarget(const Pelm::Config::NewVersionConfig& config) {
  return !Text::IsBlank(config.url) || (config.intent && !Text::IsBlank(config.intent->uri));
}

bool IsNewVersionAvailable(const Pelm::Config::NewVersionConfig& config) {
  if (Text::IsBlank(config.version)) return false;
  if (!HasUpdateTarget(config)) {
    MyDebug::LogWarning("New version {} has neither url nor intent, ignoring it", config.version);
    return false;
  }
  const auto announced = AppVersion::Parse(Normalize(config.version));
  if (!announced) {
    MyDebug::LogWarning("New version '{}' is not a parsable version", config.version);
    return false;
  }
  const std::string& appVersion = Platform::Device().appVersion;
  const auto running = AppVersion::Parse(Normalize(appVersion));
  if (!running) {
    MyDebug::LogWarning("Application.version '{}' is not a parsable version", appVersion);
    return false;
  }
  return *announced > *running;
}

std::string Normalize(std::string_view version) {
  const std::string text = Text::Trim(version);
  // Turns "v2.1" into "2.1". When nothing but such letters is left, the search finds no position,
  // and the minimum makes the result empty instead of letting substr throw.
  return std::string(text.substr(std::min(text.find_first_not_of("vV"), text.size())));
}

std::vector<std::string> GetAutoShownVersions() {
  std::vector<std::string> versions;
  // Only versions: whatever else a damaged list holds is dropped at the next write, not carried on.
  for (std::string& version : Text::Split(Prefs::GetString(kAutoShownVersionsKey), ",")) {
    if (AppVersion::Parse(version)) versions.push_back(std::move(version));
  }
  return versions;
}

bool ShouldAutoShow(const Pelm::Config::NewVersionConfig& config) {
  // canNotify holds back only the unasked announcement; IsNewVersionAvailable does not look at it.
  if (!IsNewVersionAvailable(config) || !config.canNotify) return false;
  return !Contains(GetAutoShownVersions(), Normalize(config.version));
}

void MarkAutoShown(const Pelm::Config::NewVersionConfig& config) {
  if (Text::IsBlank(config.version)) return;
  std::vector<std::string> versions = GetAutoShownVersions();
  // Compared in normalized form, so "v1.4" and "1.4" count as one version and are listed once.
  if (const std::string version = Normalize(config.version); !Contains(versions, version)) {
    versions.push_back(version);
  }
  Prefs::SetString(kAutoShownVersionsKey, fmt::format("{}", fmt::join(versions, ",")));
  Prefs::Flush();
}

// The intent goes first; if it is missing or starting it throws, the url is opened instead. None
// means that there was no url to fall back on.
UpdateTarget OpenUpdateTarget(const std::string& url, const std::optional<Pelm::Config::IntentData>& intent) {
  if (intent && !Text::IsBlank(intent->uri)) {
    try {
      Utils::StartAndroidActivity(intent->uri, intent->type, intent->package);
      return UpdateTarget::Intent;
    } catch (const std::exception& error) {
      MyDebug::LogWarning("Failed to open update intent '{}': {}", intent->uri, error.what());
    }
  }
  if (Text::IsBlank(url)) {
    MyDebug::LogWarning("Update requested but the remote config had no usable url or intent");
    return UpdateTarget::None;
  }
  Service<Platform::IUrlOpener>().Open(url);
  return UpdateTarget::Url;
}

}  // namespace UpdateAvailability
}  // namespace Brackenhold::App
