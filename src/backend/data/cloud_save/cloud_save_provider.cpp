/*
 * Decides after a sign-in whether the device may save to the cloud or should load first, and
 * carries out those saves and loads with callbacks. The decision compares the signed-in identity
 * with the one stored at the last successful save. Sign-in leads to `HandleSaveAndLoadEvents`, at
 * once or when the services become ready, and that sets the flags and raises the matching event.
 * `SaveSingleJson` and `LoadJson` do nothing until this has happened. A successful save stores the
 * identity, which lets its next sign-in save directly.
 */
#include "backend/data/cloud_save/cloud_save_provider.h"

#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/authentication/services/authentication_service.h"
#include "backend/core/errors/pelm_exception.h"
#include "backend/core/pelm_services.h"
#include "backend/data/cloud_save/cloud_save.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::CloudSave {
namespace {

using Core::Authentication::AuthenticationManager;
using Core::Authentication::Services::AuthenticationService;
namespace PelmServices = Core::PelmServices;

constexpr const char* kIdentityTypeKey = "BH_CloudSave_IdentityType";

/// The full text of a failure, its causes included.
std::string FullText(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const std::exception& error) {
    return error.what();
  } catch (...) {
    return "unknown failure";
  }
}

}  // namespace

namespace CloudSaveProviderPrefs {

// The enum is stored as its number, so renumbering its members would change what devices already
// hold. A number that is no member reads as `Anonymous`.
Core::Authentication::Services::AuthType SyncedIdentityType() {
  const int stored = Prefs::GetInt(kIdentityTypeKey, 0);
  const auto type = static_cast<Core::Authentication::Services::AuthType>(stored);
  return IsEnumMember(type) ? type : Core::Authentication::Services::AuthType::Anonymous;
}

void SetSyncedIdentityType(Core::Authentication::Services::AuthType type) {
  Prefs::SetInt(kIdentityTypeKey, static_cast<int>(type));
}

}  // namespace CloudSaveProviderPrefs

CloudSaveProvider::CloudSaveProvider() {
  // Covers a sign-in from before this object subscribed. An event raised here comes before the
  // owner can add a handler, so the owner has to look at the flags as well.
  if (AuthenticationManager::SignedInWithToken()) HandleSaveAndLoadEvents(AuthenticationManager::IdentityType());
  AuthenticationService::OnSignedIn->Add({this, &CloudSaveProvider::OnSignIn});
  AuthenticationService::OnUnlinked->Add({this, &CloudSaveProvider::OnUnlink});
}

// The subscriptions hold a pointer to this object. The last line drops both kinds that may wait
// for the services: the deferred start and the lasting raise.
CloudSaveProvider::~CloudSaveProvider() {
  AuthenticationService::OnSignedIn->RemoveAllOf(this);
  AuthenticationService::OnUnlinked->RemoveAllOf(this);
  PelmServices::OnServicesReady->RemoveAllOf(this);
}

// Say identity A is stored and B signs in: the stored value becomes `Anonymous` and the owner is
// told to load. Until B has saved, another sign-in with B gives the same result; after a save
// stores B, the next one is free to save.
void CloudSaveProvider::HandleSaveAndLoadEvents(AuthType authType) {
  MyDebug::Info("--------> CloudSave Initializing <--------");
  ISCloudSaveInitialized = true;
  const bool sameIdentity = authType == CloudSaveProviderPrefs::SyncedIdentityType();
  if (sameIdentity) {
    FreeToSaveToCloud = true;
  } else {
    // Forgets the old identity at once, so that going back to it without a save in between also
    // means loading first.
    CloudSaveProviderPrefs::SetSyncedIdentityType(AuthType::Anonymous);
    FreeToLoadFromCloud = true;
  }
  const Callback raise{this, sameIdentity ? &CloudSaveProvider::RaiseFreeToSave : &CloudSaveProvider::RaiseFreeToLoad};
  // Subscribed for good: each later ready broadcast says it again.
  if (PelmServices::Ready()) {
    raise();
  } else {
    PelmServices::OnServicesReady->Add(raise);
  }
}

void CloudSaveProvider::OnSignIn(AuthenticationService* service) {
  if (service->IdentityType() == AuthType::Anonymous) {
    MyDebug::Info("--------> Ignoring Anonymous Identity Type <--------");
    return;
  }
  if (PelmServices::Ready()) {
    HandleSaveAndLoadEvents(service->IdentityType());
    return;
  }
  MyDebug::Verbose("--------> PelmServices not ready, deferring CloudSave init <--------");
  // Removing first keeps one subscription however many sign-ins come before the services are
  // ready.
  PelmServices::OnServicesReady->Remove({this, &CloudSaveProvider::OnPelmServicesReady});
  PelmServices::OnServicesReady->Add({this, &CloudSaveProvider::OnPelmServicesReady});
}

void CloudSaveProvider::OnPelmServicesReady() {
  // Runs once for each deferral. The player may have signed out or changed identity since, so the
  // token and the identity are read afresh below.
  PelmServices::OnServicesReady->Remove({this, &CloudSaveProvider::OnPelmServicesReady});
  if (!AuthenticationManager::SignedInWithToken()) {
    MyDebug::Verbose("--------> Skipping CloudSave init after Pelm ready: no signed-in token <--------");
    return;
  }
  MyDebug::Verbose("--------> PelmServices ready, proceeding with deferred CloudSave init <--------");
  HandleSaveAndLoadEvents(AuthenticationManager::IdentityType());
}

void CloudSaveProvider::OnUnlink(AuthType authType) {
  // Unlinking the identity that last saved makes its next sign-in load first. Unlinking any other
  // changes nothing.
  if (authType == CloudSaveProviderPrefs::SyncedIdentityType()) {
    CloudSaveProviderPrefs::SetSyncedIdentityType(AuthType::Anonymous);
  }
}

// The first check that fails decides which reason is logged.
bool CloudSaveProvider::CanSync() const {
  if (!AuthenticationManager::UserKnowinglyAuthenticated()) {
    MyDebug::Info("--------> Anonymous Identity Type <--------");
    return false;
  }
  if (!AuthenticationManager::SignedInWithToken()) {
    MyDebug::LogWarning("--------> Not Signed In <--------");
    return false;
  }
  if (!ISCloudSaveInitialized) {
    MyDebug::LogWarning("--------> CloudSave Not Initialized <--------");
    return false;
  }
  return true;
}

void CloudSaveProvider::SetSyncedIdentity() {
  MyDebug::Verbose("--------> Setting Synced Identity: {} <--------", AuthenticationManager::IdentityType());
  CloudSaveProviderPrefs::SetSyncedIdentityType(AuthenticationManager::IdentityType());
}

void CloudSaveProvider::SaveSingleJson(const std::string& key, const std::string& json,
                                       std::function<void(std::string)> onSuccess, std::function<void()> onFail) {
  if (!CanSync()) return;
  // Nobody awaits the task, so the callbacks are the only way the result gets out.
  SaveAsync(key, json, std::move(onSuccess), std::move(onFail)).Forget();
}

Task<> CloudSaveProvider::SaveAsync(std::string key, std::string json, std::function<void(std::string)> onSuccess,
                                    std::function<void()> onFail) {
  std::exception_ptr failure;
  try {
    // The text is wrapped as one JSON string and not parsed, and `LoadJson` gives the same text
    // back. An empty text is refused by the called function and ends in `onFail`. The name is
    // qualified because the member `SaveAsync` hides the free one.
    co_await Pelm::CloudSave::SaveAsync(std::move(key), Json(json), false);
    SetSyncedIdentity();
    // Still inside the `try`: if this callback throws, `onFail` runs too, although the save and
    // its identity are already stored.
    if (onSuccess) onSuccess(json);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  MyDebug::LogWarning("--------> CloudSave Load Failed <-------- {}", FullText(failure));
  if (onFail) onFail();
}

Task<> CloudSaveProvider::LoadJson(std::string key, std::function<void(std::string)> onSuccess,
                                   std::function<void(std::exception_ptr)> onFail) {
  if (!CanSync()) co_return;
  std::exception_ptr failure;
  try {
    const SaveModel loaded = co_await Pelm::CloudSave::LoadAsync(std::move(key));
    MyDebug::Verbose("--------> CloudSave Loaded: {} <--------", ToJsonText(loaded));
    const std::string text = loaded.value.ToString();
    // Listeners of the event hear of the text before the caller's own callback does.
    OnCloudSaveLoaded.Raise(text);
    if (onSuccess) onSuccess(text);
  } catch (...) {
    failure = std::current_exception();
  }
  if (!failure) co_return;
  // Thrown again only to choose the log level by type. The not-found handler must precede the
  // `PelmException` one, which would catch it as well; a key never saved is an ordinary case and
  // logs as information.
  try {
    std::rethrow_exception(failure);
  } catch (const Core::PelmNotFoundException&) {
    MyDebug::Info("--------> Key Not Found <-------- {}", FullText(failure));
  } catch (const Core::PelmException& error) {
    if (error.ErrorCode == Core::PelmExceptionErrorCode::NotReady) {
      MyDebug::LogWarning("--------> Service Not Ready <-------- {}", FullText(failure));
    } else {
      MyDebug::LogError("--------> CloudSave Error <-------- {}", FullText(failure));
    }
  } catch (...) {
    MyDebug::LogError("--------> CloudSave Error <-------- {}", FullText(failure));
  }
  // Gets the original exception for every kind of failure, a missing key included, so the caller
  // can tell them apart.
  if (onFail) onFail(failure);
}

}  // namespace Brackenhold::Pelm::CloudSave
