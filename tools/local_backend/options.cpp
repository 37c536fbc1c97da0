/*
 * Builds the backend's options from the "backend" and "sign_in" settings sections, with the folder
 * and clock supplied by the caller.
 */
#include "local_backend/options.h"

#include "engine/storage/settings.h"

namespace Brackenhold::LocalBackend {

Options Options::FromSettings(std::filesystem::path folder, std::shared_ptr<IClock> clock) {
  const Json& backend = Settings::Section("backend");
  // Members not named here, such as `device` and `country`, keep their defaults; designated
  // initialisers must follow the declaration order.
  return {.folder = std::move(folder),
          .clock = std::move(clock),
          .appId = backend["SDKSettings"]["appID"].ToString(),
          .sdkToken = backend["SDKSettings"]["sdkToken"].ToString(),
          .idTokenKey = Settings::Section("sign_in")["standInKey"].ToString(),
          .domains = {backend["mainDomain"].ToString(), backend["regionalDomain"].ToString()}};
}

}  // namespace Brackenhold::LocalBackend
