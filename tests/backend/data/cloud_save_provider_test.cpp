/*
 * Drives CloudSaveProvider through the static sign-in and unlink events and checks when it lets
 * the game save, load or do neither. BackendTest's SignIn readies the backend, while SignInWith
 * only raises the event with an identity. The outcome is read from the callbacks, the provider's
 * flags and the synced identity in prefs. A provider is built before the events meant for it are
 * raised.
 */
#include "backend/data/cloud_save/cloud_save_provider.h"

#include "backend/core/authentication/services/authentication_service.h"
#include "engine/storage/prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::CloudSave;
using AuthType = CloudSaveProvider::AuthType;
using Pelm::Core::Authentication::Services::AuthenticationService;

/// A service that only says which identity it signs in with.
class IdentityOnly final : public AuthenticationService {
 public:
  explicit IdentityOnly(AuthType type) : _type(type) {}
  bool Initialized() const override { return true; }
  AuthType IdentityType() const override { return _type; }
  Task<> Initialize() override { co_return; }
  void LoginWithWeb() override {}
  Task<> SignInToSpecificService() override { co_return; }
  void UpdateEvents() override {}
  Pelm::Core::Authentication::UserInfo GetUserInfo() const override { return {}; }
  void UnLink() override {}

 private:
  AuthType _type;
};

class CloudSaveProviderTest : public BackendTest {
 public:
  void SignInWith(AuthType type) {
    // Lives only until this returns, so listeners may use the pointer during Raise alone. A
    // decision put off until the backend is ready has to keep what it needs by value.
    IdentityOnly service(type);
    AuthenticationService::OnSignedIn->Raise(&service);
  }

  int saves = 0, loads = 0;
};

TEST_F(CloudSaveProviderTest, TheIdentityThatLastSavedMaySaveAndAnyOtherLoadsFirst) {
  CloudSaveProviderPrefs::SetSyncedIdentityType(AuthType::Google);
  SignIn();
  CloudSaveProvider provider;
  provider.OnFreeToSaveToCloud.Add({this, [this] { ++saves; }});
  provider.OnFreeToLoadFromCloud.Add({this, [this] { ++loads; }});
  SignInWith(AuthType::Anonymous);
  EXPECT_FALSE(provider.ISCloudSaveInitialized);
  SignInWith(AuthType::Google);
  EXPECT_EQ(saves, 1);
  EXPECT_EQ(CloudSaveProviderPrefs::SyncedIdentityType(), AuthType::Google);
  // Apple differs from the synced Google, so loading is offered and the synced identity falls back
  // to Anonymous instead of becoming Apple: signing in does not count as a sync.
  SignInWith(AuthType::Apple);
  EXPECT_EQ(loads, 1);
  EXPECT_TRUE(provider.FreeToSaveToCloud && provider.FreeToLoadFromCloud);
  EXPECT_EQ(CloudSaveProviderPrefs::SyncedIdentityType(), AuthType::Anonymous);
}

TEST_F(CloudSaveProviderTest, ASignInBeforeTheBackendIsReadyDecidesOnceItIs) {
  CloudSaveProvider provider;
  provider.OnFreeToLoadFromCloud.Add({this, [this] { ++loads; }});
  SignInWith(AuthType::Google);
  SignInWith(AuthType::Google);
  EXPECT_FALSE(provider.ISCloudSaveInitialized);
  SignIn();
  // The decision waited for the backend, and then found no signed-in token to decide for.
  EXPECT_FALSE(provider.ISCloudSaveInitialized);
  EXPECT_EQ(loads, 0);
}

TEST_F(CloudSaveProviderTest, UnlinkingForgetsOnlyTheSyncedIdentityAndAnAnonymousPlayerNeverSyncs) {
  CloudSaveProviderPrefs::SetSyncedIdentityType(AuthType::Google);
  CloudSaveProvider provider;
  // Apple is not the synced identity, so Google stays; only unlinking Google itself resets it.
  AuthenticationService::OnUnlinked->Raise(AuthType::Apple);
  EXPECT_EQ(CloudSaveProviderPrefs::SyncedIdentityType(), AuthType::Google);
  AuthenticationService::OnUnlinked->Raise(AuthType::Google);
  EXPECT_EQ(CloudSaveProviderPrefs::SyncedIdentityType(), AuthType::Anonymous);

  SignIn();
  int called = 0;
  // Neither the success nor the failure callback may run for an anonymous player. The frames below
  // give late callbacks time to show up while the captured counter still exists.
  provider.SaveSingleJson("k", "{}", [&](std::string) { ++called; }, [&] { ++called; });
  Await(provider.LoadJson("k", [&](std::string) { ++called; }, [&](std::exception_ptr) { ++called; }));
  RunFrames(5);
  EXPECT_EQ(called, 0);
  // One line for the save and one for the load.
  EXPECT_EQ(CountLogged("--------> Anonymous Identity Type <--------"), 2);
  // A stored number that is no known identity reads as Anonymous.
  Prefs::SetInt("BH_CloudSave_IdentityType", 99);
  EXPECT_EQ(CloudSaveProviderPrefs::SyncedIdentityType(), AuthType::Anonymous);
}

}  // namespace
}  // namespace Brackenhold::Testing
