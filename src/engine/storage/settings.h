// What a build is configured with: hosts, ids, keys, the platform to imitate.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/core/json.h"

/// Each area ships its section as assets/settings/<section>.json. A settings.json in the data folder, an object of
/// sections, is laid over them member by member.
namespace Brackenhold::inline Engine::Settings {

/// Null when there is no such section.
const Json& Section(std::string_view name);

template <class T>
T Read(std::string_view section) {
  return FromJson<T>(Section(section));
}

/// Lays `entries` over a section for the rest of the run. Objects merge; anything else replaces.
void Override(std::string_view section, const Json& entries);

/// For the runtime. A file that is missing changes nothing, and a damaged one is reported and left out.
void OverrideFromFile(const std::filesystem::path& file);

}  // namespace Brackenhold::inline Engine::Settings
