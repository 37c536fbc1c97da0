/*
 * Drives the authentication manager against the test backend, from start through sign-in to
 * registering a further service, and reads the outcome from its static state, the stored
 * preferences and the log. Tests that depend on earlier state or on errors set up the preferences
 * and subscribe before StartManager, since the manager acts on them from its start. The remaining
 * tests cover the code conversion, the notification list and the player record handed to the game,
 * which need no manager.
 */
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/authentication/authentication_prefs.h"
#include "backend/core/authentication/pelm_tools.h"
#include "backend/core/credential_bridge/credential_manager.h"
#include "backend/core/pelm_services.h"
#include "backend/core/third_party/social_authentication.h"
#include "backend/core/user/user_prefs.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Pelm::Core::Authentication {
namespace {

using namespace Testing;
using Known = KnownExceptions::AuthenticationKnownErrorCode;
using Pelm::Core::PelmExceptionErrorCode;
using Services::AuthenticationService;
using Services::AuthType;

// InvalidResponse and MisConfiguration have no counterpart among the known codes, so they become
// Unknown, and so does a raw 77. A plain cast between the two enums would let such numbers through
// to the game.
TEST(PelmTools, BackendCodesKeepTheirNumbersUpToTheLibrarysOwn) {
  for (const auto& [pelm, known] : {std::pair{PelmExceptionErrorCode::Unknown, Known::Unknown},
                                    {PelmExceptionErrorCode::RequestRejected, Known::RequestRejected},
                                    {PelmExceptionErrorCode::NotFound, Known::NotFound},
                                    {PelmExceptionErrorCode::AnotherOngoingInstance, Known::AnotherOngoingInstance},
                                    {PelmExceptionErrorCode::InvalidResponse, Known::Unknown},
                                    {PelmExceptionErrorCode::MisConfiguration, Known::Unknown},
                                    {PelmExceptionErrorCode::Canceled, Known::Canceled},
                                    {PelmExceptionErrorCode::NotReady, Known::NotReady},
                                    {static_cast<PelmExceptionErrorCode>(77), Known::Unknown}}) {
    EXPECT_EQ(PelmTools::ConvertPelmExceptionToKnownErrorCode(pelm), known) << static_cast<int>(pelm);
  }
}

class IdentityTest : public BackendTest {
 protected:
  // Left to each test instead of running in a set-up step, because a stored identity or an error
  // subscriber has to be in place first. The wiring is left at its defaults.
  void StartManager() {
    Scenes::AddKeptNode("Authentication").Add<AuthenticationManager>(AuthenticationManager::Wiring{});
  }
};

TEST_F(IdentityTest, AStoredGoogleIdentityWithoutItsTokenGoesOnAnonymouslyAsTheSamePlayer) {
  // The stored type has no token beside it. The manager falls back to Anonymous, yet the uuid has
  // to stay the signed-in player's, or progress would end up on a new account.
  AuthenticationPrefs::SetIdentityType(AuthType::Google);
  StartManager();
  SignIn();
  ASSERT_TRUE(RunUntil([] { return AuthenticationManager::CurrentPlayerInfo().has_value(); }));
  EXPECT_EQ(AuthenticationManager::IdentityType(), AuthType::Anonymous);
  EXPECT_EQ(AuthenticationManager::CurrentPlayerInfo()->uuid, Pelm::Core::PelmServices::UserInfo().uuid);
  EXPECT_EQ(AuthenticationPrefs::CachedPlayerId(), Pelm::Core::PelmServices::UserInfo().uuid);
  EXPECT_EQ(CountLogged("Saved Google identity has no token - continuing anonymously on the same account"), 1);
}

TEST_F(IdentityTest, ASecondManagerRemovesItselfAndLeavesTheFirstAlone) {
  StartManager();
  AuthenticationManager* first = AuthenticationManager::Instance();
  const Handle<Node> second = Scenes::AddKeptNode("Authentication");
  second->Add<AuthenticationManager>(AuthenticationManager::Wiring{});
  // The second manager's removal takes effect within these frames. The handle can then tell that
  // its node is gone, which a raw pointer could not.
  RunFrames(2);
  EXPECT_EQ(AuthenticationManager::Instance(), first);
  EXPECT_FALSE(second) << "the second manager took its node down with it";
  // Signing in last shows that the surviving manager still does its work, beyond merely being the
  // registered instance.
  SignIn();
  EXPECT_TRUE(RunUntil([] { return AuthenticationManager::CurrentPlayerInfo().has_value(); }));
}

// The bridge call is replaced by one that does nothing, so no result ever comes back and time
// alone can produce the error. The anonymous player and linking must both be ready before Google
// is registered; otherwise an early refusal could be mistaken for the time-out.
TEST_F(IdentityTest, AGoogleSignInThatNeverAnswersTimesOutAndTheRegistrationKeepsWaiting) {
  *Pelm::Core::CredentialBridge::CredentialManager::BridgeInvoker = [](const std::string&, const std::string&) {};
  std::vector<Known> errors;
  AuthenticationManager::OnError->Add({this, [&](Known code) { errors.push_back(code); }});
  StartManager();
  SignIn();
  ASSERT_TRUE(RunUntil([] { return AuthenticationManager::CurrentPlayerInfo().has_value(); }));
  Pelm::Core::User::ThirdPartyAuthentication::SocialAuthentication::Initialize();
  ASSERT_TRUE(RunUntil([] { return Pelm::Core::User::ThirdPartyAuthentication::SocialAuthentication::Ready(); }));

  AuthenticationManager::RegisterNewService(AuthType::Google);
  // 29 seconds stay just under the limit of 30, and the 2 that follow bring the wait to 31, so the
  // error must fall between the two checks.
  RunFor(29, 0.25);
  EXPECT_THAT(errors, testing::IsEmpty());
  RunFor(2, 0.25);
  EXPECT_THAT(errors, testing::ElementsAre(Known::Timeout));
  EXPECT_EQ(CountLogged("Authentication for Google timed out after 30 seconds"), 1);
  // The account area goes on waiting for a slow sign-in.
  RunFor(20, 0.25);
  // By now 51 seconds have passed. The time-out reported an error but did not end the
  // registration, and the player remains anonymous until an answer comes.
  EXPECT_TRUE(AuthenticationManager::Registering());
  EXPECT_EQ(AuthenticationManager::IdentityType(), AuthType::Anonymous);
}

TEST_F(IdentityTest, ErrorsAreLoggedAndReachTheGame) {
  std::vector<Known> errors;
  AuthenticationManager::OnError->Add({this, [&](Known code) { errors.push_back(code); }});
  StartManager();
  // Unregistering with no service is merely logged: the list checked below holds the two raised
  // codes and nothing for this call.
  AuthenticationManager::UnRegisterService();
  EXPECT_EQ(CountLogged("No service to unregister"), 1);
  AuthenticationService::OnException->Raise(Known::Timeout);
  AuthenticationService::OnException->Raise(Known::InvalidRequest);
  EXPECT_THAT(errors, testing::ElementsAre(Known::Timeout, Known::InvalidRequest));
  // The event carries a code and no text, so the places around the name stay blank in the line.
  EXPECT_EQ(CountLogged("Error:  - Timeout -- "), 1);
  EXPECT_EQ(CountLogged("Error:  - InvalidRequest -- "), 1);
}

TEST_F(IdentityTest, TheOldestNotificationIsTheFirstOfTheSmallestTimeAndReadingKeepsTheNewestDate) {
  // Bound by reference so that the assignment below fills the service's own list; a copy would
  // leave the service with nothing to search.
  std::vector<Notification>& list = AuthenticationService::Notifications();
  const auto message = [](const char* createdAt, const char* id) {
    return AuthenticationService::ConvertPelmNotificationToNotification(
        {.Message = "Hello", .CreatedAt = createdAt, .Id = id});
  };
  // Ids 1 and 3 share the time 10, and the earlier entry wins the tie. The times arrive as text
  // and are compared as numbers further down.
  list = {message("20", "2"), message("10", "1"), message("10", "3")};
  ASSERT_NE(AuthenticationService::GetOldestNotification(), nullptr);
  EXPECT_EQ(AuthenticationService::GetOldestNotification()->Id, "1");

  // Reading removes the entry. The first call takes id 2 with time 20, which moves id 1 with time
  // 10 to the front for the second call. The date remains the larger of 20 and 10, and id 3 is
  // left.
  AuthenticationService::OnNotificationRead(list[0]);
  EXPECT_EQ(AuthenticationPrefs::LastNotificationReadDate(), 20);
  AuthenticationService::OnNotificationRead(list[0]);  // Older than the one read: the date stays.
  EXPECT_EQ(AuthenticationPrefs::LastNotificationReadDate(), 20);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0].Id, "3");
}

TEST_F(IdentityTest, ThePlayerAsTheGameSeesItAlwaysHasItsPropertiesObject) {
  SignIn();
  const UserInfo player = PelmTools::GetUserInfoFromPelm();
  EXPECT_EQ(player.uuid, Pelm::Core::PelmServices::UserInfo().uuid);
  // No custom property was set here, yet the value is an empty object or better, so the game can
  // look up a key without testing for null.
  EXPECT_TRUE(player.custom_properties.IsObject());
}

}  // namespace
}  // namespace Brackenhold::Pelm::Core::Authentication
