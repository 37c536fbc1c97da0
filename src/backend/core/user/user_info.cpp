#include "backend/core/user/user_info.h"

#include <fmt/format.h>

#include "backend/core/user/user_prefs.h"
#include "engine/core/time.h"
#include "engine/core/zone_names.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/build_data/build_data.h"
#include "platform/device.h"

namespace Brackenhold::Pelm::Core {
namespace {

bool IsInternal(std::string_view key) { return key.starts_with(UserInfo::Properties::KeysPrefix); }

/// Asked of the time zone library only when the zone or the library's data changed since they were kept: the tables
/// of names that it reads for them stay in memory for the rest of the run, some 0.7 MB.
Json NamesOfZone(const std::string& zoneId) {
  const Json version(ZoneNames::DataVersion());
  const Json kept = UserPrefs::KeptZoneNames();
  const bool isWhole = kept["DisplayName"].IsString() && kept["DaylightName"].IsString() &&
                       kept["StandardName"].IsString() && kept["SupportsDaylightSavingTime"].IsBool();
  if (isWhole && kept["ID"] == Json(zoneId) && kept["DataVersion"] == version) return kept;
  const ZoneNames names = ZoneNames::Of(zoneId);
  Json made = Json::Object({{"ID", zoneId},
                            {"DataVersion", version},
                            {"DisplayName", names.display},
                            {"DaylightName", names.daylight},
                            {"StandardName", names.standard},
                            {"SupportsDaylightSavingTime", names.usesDaylightSaving}});
  UserPrefs::SetKeptZoneNames(made);
  return made;
}

Json TimeZoneInfo() {
  const std::string zoneId = Time::ZoneId();
  const Json names = NamesOfZone(zoneId);
  return Json::Object({{"ID", zoneId},
                       {"DisplayName", names["DisplayName"]},
                       {"DaylightName", names["DaylightName"]},
                       {"StandardName", names["StandardName"]},
                       {"SupportsDaylightSavingTime", names["SupportsDaylightSavingTime"]},
                       {"BaseUtcOffset", LocalZone::BaseOffset().ToString()}});
}

/// The members of `now` that hold a value and differ from those of `before`.
Json ChangedMembers(const Json& before, const Json& now) {
  Json changes = Json::Object();
  for (const auto& [name, value] : now.Members()) {
    if (!value.ToString().empty() && value != before[name]) changes.Set(name, value);
  }
  return changes;
}

Json TakeChangedProperties(const Json& before, const Json& now) {
  Json changes = Json::Object();
  Json sent = UserPrefs::InternalProperties();
  for (const auto& [key, value] : now.Members()) {
    if (key.empty() || value.IsNull() || value == (IsInternal(key) ? sent : before)[key]) continue;
    changes.Set(key, value);
    if (!IsInternal(key)) continue;
    sent.Set(key, value);
    UserPrefs::SetInternalProperties(sent);
  }
  return changes;
}

}  // namespace

Json UserInfo::Properties::GeneratePropertiesDynamicPlayerProperties() {
  const Platform::DeviceFacts& device = Platform::Device();
  return Json::Object({
      {"brackenhold_platform", Platform::NameOf(device.kind)},
      {"brackenhold_version", device.appVersion},
      {"brackenhold_build", BuildDataUtils::GetUserBuildNumber()},
      {"brackenhold_build_time", BuildDataUtils::GetBuildDate().ToString("s")},
      {"brackenhold_scripting_backend", BuildDataUtils::GetScriptingBackend()},
      {"brackenhold_engine_version", device.engineVersion},
      {"brackenhold_package", device.appIdentifier},
      {"brackenhold_device_model", device.model},
      {"brackenhold_device_type", device.type},
      {"brackenhold_device_name", device.name},
      {"brackenhold_device_unique_id", device.uniqueId},
      {"brackenhold_graphics_device_name", device.graphics.name},
      {"brackenhold_graphics_device_type", device.graphics.api},
      {"brackenhold_graphics_device_vendor", device.graphics.vendor},
      {"brackenhold_graphics_device_id", device.graphics.id},
      {"brackenhold_graphics_device_vendor_id", device.graphics.vendorId},
      {"brackenhold_graphics_device_version", device.graphics.apiVersion},
      {"brackenhold_store_name", EnumName(Utils::GetStore())},
      {"brackenhold_analytics_debug_mode", AnalyticsPrefs::UserDebugMode()},
      {"brackenhold_installation_version", AnalyticsPrefs::InstallationVersion()},
      {"brackenhold_installation_build", AnalyticsPrefs::InstallationBuild()},
      {"brackenhold_session_count", AnalyticsPrefs::SessionCount()},
      {"brackenhold_timezone", TimeZoneInfo()},
  });
}

Json UserInfo::Properties::ToDictionary() const { return ChangedMembers({}, ToJson(*this)); }

UserInfo& UserInfo::RecordName(std::string value) {
  name = std::move(value);
  return *this;
}

UserInfo& UserInfo::RecordUsername(std::string value) {
  username = std::move(value);
  return *this;
}

UserInfo& UserInfo::RecordAvatarAsset(std::string value) {
  avatar_asset = std::move(value);
  return *this;
}

UserInfo& UserInfo::RecordCustomProperty(std::string_view key, Json value) {
  if (IsInternal(key)) {
    throw std::invalid_argument(fmt::format(
        "Property key '{}' is reserved for SDK use. Custom property keys cannot start with 'brackenhold_'.", key));
  }
  custom_properties.Set(key, std::move(value));
  return *this;
}

UserInfo& UserInfo::RecordInternalProperty(std::string_view key, Json value) {
  custom_properties.Set(fmt::format("{}{}", IsInternal(key) ? "" : Properties::KeysPrefix, key), std::move(value));
  return *this;
}

std::optional<std::string> UserInfo::RealtimeCountry() const {
  return properties ? properties->brackenhold_country_realtime : std::nullopt;
}

const AppParty* UserInfo::FindLinkableParty(ThirdPartyType party) const {
  if (!linkable_parties) return nullptr;
  const auto found = std::ranges::find(*linkable_parties, party, &AppParty::party);
  return found == linkable_parties->end() ? nullptr : &*found;
}

void UserInfo::Validate() const {
  if (uuid.empty()) throw std::runtime_error("uuid is required");
  if (username.empty()) throw std::runtime_error("username is required");
  if (name.empty()) throw std::runtime_error("name is required");
}

UserInfo& UserInfo::ChangeUser(const UserInfo& newUser) {
  newUser.Validate();
  uuid = newUser.uuid;
  public_id = newUser.public_id;
  avatar_asset = newUser.avatar_asset;
  name = newUser.name;
  username = newUser.username;
  return *this;
}

UserInfo& UserInfo::ChangeRegionInfo(const UserInfo& comingUser) {
  if (comingUser.country) country = comingUser.country;
  if (public_id.empty()) public_id = comingUser.public_id;
  if (const auto realtime = comingUser.RealtimeCountry()) {
    if (!properties) properties = Properties{};
    properties->brackenhold_country_realtime = realtime;
  }
  return *this;
}

Json UserInfo::GetChangedFields(const UserInfo& modified) const {
  Json changes = ChangedMembers(ToJson(*this), ToJson(modified));
  changes.Remove("custom_properties");
  const Json changedProperties = TakeChangedProperties(custom_properties, modified.custom_properties);
  if (changedProperties.Size() > 0) changes.Set("properties", changedProperties);
  return changes;
}

}  // namespace Brackenhold::Pelm::Core
