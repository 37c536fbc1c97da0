/*
 * Each call reads the backend section of the settings, joins its label and main domain with a dot,
 * and appends `path`.
 */
#include "platform/desktop/stand_in_server.h"

#include "engine/storage/settings.h"

namespace Brackenhold::Platform::Desktop {

std::string StandInServerUrl(std::string_view path) {
  const Json& backend = Settings::Section("backend");
  return "https://" + backend["baseLabel"].ToString() + "." + backend["mainDomain"].ToString() + std::string(path);
}

}  // namespace Brackenhold::Platform::Desktop
