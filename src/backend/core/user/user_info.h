// The backend's record of a player, as the client keeps it. An empty text is one that the record does not give.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Core {

/// An outside service that has accounts.
enum class ThirdPartyType { google, facebook, engine, apple, none };
LURBIN_ENUM_NAMES(ThirdPartyType, google, facebook, engine, apple, none);

struct AppParty {
  /// The backend's id of the party.
  std::string id;
  ThirdPartyType party = ThirdPartyType::none;

  LURBIN_JSON(id, party)
};

struct UserInfo {
  /// What the backend holds of the device and app properties that the client reported.
  struct Properties {
    /// Reserved for the client's own properties.
    static constexpr std::string_view KeysPrefix = "brackenhold_";

    /// What this device reports, as an object.
    static Json GeneratePropertiesDynamicPlayerProperties();

    /// The fields that hold a value, as an object.
    Json ToDictionary() const;

    std::string brackenhold_build;
    std::string brackenhold_build_time;
    std::string brackenhold_device_model;
    std::string brackenhold_device_name;
    std::string brackenhold_device_type;
    std::string brackenhold_device_unique_id;
    std::string brackenhold_graphics_device_id;
    std::string brackenhold_graphics_device_name;
    std::string brackenhold_graphics_device_type;
    std::string brackenhold_graphics_device_vendor;
    std::string brackenhold_graphics_device_vendor_id;
    std::string brackenhold_graphics_device_version;
    std::string brackenhold_package;
    std::string brackenhold_platform;
    std::string brackenhold_scripting_backend;
    std::string brackenhold_store_name;
    std::string brackenhold_engine_version;
    std::string brackenhold_version;
    /// Set by the backend only.
    std::optional<std::string> brackenhold_country_realtime;

    LURBIN_JSON(brackenhold_build, brackenhold_build_time, brackenhold_device_model, brackenhold_device_name,
                brackenhold_device_type, brackenhold_device_unique_id, brackenhold_graphics_device_id,
                brackenhold_graphics_device_name, brackenhold_graphics_device_type, brackenhold_graphics_device_vendor,
                brackenhold_graphics_device_vendor_id, brackenhold_graphics_device_version, brackenhold_package,
                brackenhold_platform, brackenhold_scripting_backend, brackenhold_store_name, brackenhold_engine_version,
                brackenhold_version, brackenhold_country_realtime)
  };

  UserInfo& RecordName(std::string value);
  UserInfo& RecordUsername(std::string value);
  UserInfo& RecordAvatarAsset(std::string value);
  /// Throws `std::invalid_argument` for a key with the reserved prefix.
  UserInfo& RecordCustomProperty(std::string_view key, Json value);
  /// Adds the reserved prefix where it is missing.
  UserInfo& RecordInternalProperty(std::string_view key, Json value);

  std::optional<std::string> RealtimeCountry() const;
  /// The entry of `linkable_parties` for that party, or null.
  const AppParty* FindLinkableParty(ThirdPartyType party) const;

  /// Throws unless the record has a uuid, a user name and a name.
  void Validate() const;
  /// Takes the other player's identity, and keeps all that describes this device.
  UserInfo& ChangeUser(const UserInfo& newUser);
  UserInfo& ChangeRegionInfo(const UserInfo& comingUser);

  /// The body of an update that turns this record into `modified`. Internal properties count as sent from this call on.
  Json GetChangedFields(const UserInfo& modified) const;

  std::string bundle;
  std::optional<std::string> country;
  std::string avatar_asset;
  std::string created_at;
  std::string current_build;
  std::string name;
  std::optional<Properties> properties;
  /// An object, or null.
  Json custom_properties;
  std::string username;
  std::string uuid;
  /// Also the friend code.
  std::string public_id;
  std::optional<std::vector<AppParty>> linkable_parties;

  LURBIN_JSON(bundle, country, avatar_asset, created_at, current_build, name, properties, custom_properties, username,
              uuid, public_id, linkable_parties)
};

}  // namespace Brackenhold::Pelm::Core
