// An older bridge to the backend's cloud saves: one JSON text under a key, saved and loaded only for a player signed
// in with an identity of their own. It remembers which identity last saved, and tells its owner whether the device
// may save at once (the same identity signed in) or should load first (any other). The game's own state goes through
// the game's cloud save instead; nothing in the game makes one of these.
#pragma once

#include <exception>
#include <functional>
#include <string>

#include "backend/core/authentication/services/auth_type.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Core::Authentication::Services {
class AuthenticationService;
}  // namespace Brackenhold::Pelm::Core::Authentication::Services

namespace Brackenhold::Pelm::CloudSave {

namespace CloudSaveProviderPrefs {
inline constexpr const char* Prefix = "BH_CloudSave_";
/// The identity that last saved; `Anonymous` when none did.
Core::Authentication::Services::AuthType SyncedIdentityType();
void SetSyncedIdentityType(Core::Authentication::Services::AuthType type);
}  // namespace CloudSaveProviderPrefs

class CloudSaveProvider final : public Object {
 public:
  using AuthType = Core::Authentication::Services::AuthType;

  CloudSaveProvider();
  ~CloudSaveProvider() override;

  /// Never calls back when the player may not sync.
  void SaveSingleJson(const std::string& key, const std::string& json, std::function<void(std::string)> onSuccess = {},
                      std::function<void()> onFail = {});
  Task<> LoadJson(std::string key, std::function<void(std::string)> onSuccess = {},
                  std::function<void(std::exception_ptr)> onFail = {});
  /// Records the signed-in identity as the one that last saved.
  static void SetSyncedIdentity();

  bool ISCloudSaveInitialized = false;
  Event<std::string> OnCloudSaveLoaded;
  Event<> OnFreeToSaveToCloud;
  Event<> OnFreeToLoadFromCloud;
  bool FreeToSaveToCloud = false;
  bool FreeToLoadFromCloud = false;

 private:
  bool CanSync() const;
  void HandleSaveAndLoadEvents(AuthType authType);
  void OnSignIn(Core::Authentication::Services::AuthenticationService* service);
  void OnUnlink(AuthType authType);
  void OnPelmServicesReady();
  void RaiseFreeToSave() { OnFreeToSaveToCloud.Raise(); }
  void RaiseFreeToLoad() { OnFreeToLoadFromCloud.Raise(); }
  Task<> SaveAsync(std::string key, std::string json, std::function<void(std::string)> onSuccess,
                   std::function<void()> onFail);
};

}  // namespace Brackenhold::Pelm::CloudSave
