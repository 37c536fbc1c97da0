/*
 * Follows a player who links, loses and unlinks a Google account, with the real manager talking to
 * a test backend. Nearly every test starts with SignInAnonymously, because linking needs a
 * signed-in player and the list of existing links. Register then makes the link, and the manager's
 * events are gathered in the fixture's lists. The results are compared in three places: the
 * manager's state, the device's saved data and the links the backend itself holds. Several tests
 * restart the game to show what was really saved.
 */
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/authentication/authentication_prefs.h"
#include "backend/core/third_party/linking_prefs.h"
#include "backend/core/third_party/social_authentication.h"
#include "backend/core/tokens/jwt_utils.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/date_time.h"
#include "engine/core/service.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/storage/settings.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Pelm::Core::Authentication {
namespace {

using namespace Testing;
using Pelm::Core::User::ThirdPartyAuthentication::Data::ThirdParty;
using AuthType = AuthenticationManager::AuthType;
using ErrorCode = AuthenticationManager::ErrorCode;
namespace Social = Pelm::Core::User::ThirdPartyAuthentication::SocialAuthentication;
namespace LinkingPrefs = Pelm::Core::User::ThirdPartyAuthentication::LinkingPrefs;
namespace PelmServices = Pelm::Core::PelmServices;

constexpr const char* kFirstGoogleAccount = "sam.rivers@example.com";

/// The game's account area as the player uses it: the manager on its kept node, and the desktop's sign-in.
class AccountLinkingTest : public BackendTest {
 protected:
  // The listeners are added before the manager exists, so nothing it reports while starting is
  // missed.
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    ProvideDesktopSignIn();
    AuthenticationManager::OnError->Add({this, [this](ErrorCode code) { errors.push_back(code); }});
    AuthenticationManager::OnPlayerChanging->Add({this, [this] { ++playerChanges; }});
    AuthenticationManager::OnSignedOut->Add({this, [this](AuthType type) { signedOut.push_back(type); }});
    Scenes::AddKeptNode("Authentication").Add<AuthenticationManager>(AuthenticationManager::Wiring{});
  }

  /// Starts as the anonymous player and waits until linking has listed the links.
  void SignInAnonymously() {
    SignIn();
    // ASSERT_TRUE returns without a value when it fails, so this helper has to stay void.
    ASSERT_TRUE(RunUntil([] { return AuthenticationManager::CurrentPlayerInfo().has_value(); }));
    // Started only once the player is known, since the links to be listed are that player's.
    Social::Initialize();
    ASSERT_TRUE(RunUntil([] { return Social::Ready(); }));
  }

  /// A player of another device who has linked the first Google account already.
  TestBackend::Player AnotherPlayerWithTheFirstGoogleAccount() {
    const TestBackend::Player other = backend.RegisterPlayer();
    backend.Ask(
        other, "POST", "/users/social/link/",
        Json::Object({{"app_party", "party-google"}, {"social_account_info", ProvenAccount(kFirstGoogleAccount)}}));
    return other;
  }
  // Decides what the desktop sign-in answers from now on; the tests here use "cancel", "failure"
  // and "second".
  void Choose(const char* choice) { Settings::Override("sign_in", Json::Object({{"choice", choice}})); }

  /// Links as the player would from the profile, and runs until the manager has settled.
  void Register(AuthType type) {
    AuthenticationManager::RegisterNewService(type);
    // Waits at most 10 seconds and does not check the outcome, so a test has to check errors or
    // the identity itself. The extra second lets work finish that goes on after the flag has
    // dropped.
    RunUntil([] { return !AuthenticationManager::Registering(); }, 10);
    RunFor(1);
  }

  /// What the backend itself holds for a player.
  Json LinksAtBackend(const TestBackend::Player& player) {
    // Asks the backend instead of reading the device's cached links, which could agree with the
    // manager and still be wrong.
    return Json::Parse(backend.Ask(player, "GET", "/users/social/link/").body)["linked_accounts"];
  }

  // Needs a signed-in player, as the token data is dereferenced unchecked. Call it anew for each
  // request, because linking can change both the player and the token.
  TestBackend::Player ThisPlayer() const {
    return {.uuid = PelmServices::UserInfo().uuid, .accessToken = Pelm::Core::UserPrefs::TokenData()->Access};
  }

  /// An account that the sign-in stand-in vouches for, as another device would send it.
  static Json ProvenAccount(const std::string& id) {
    // The token is issued now and expires 600 seconds later, so it is valid for ten minutes. Its
    // subject is the same id that the account claims, and it is signed with the key from the
    // sign-in settings.
    const std::int64_t now = DateTime::UtcNow().ToUnixSeconds();
    const std::string token = Pelm::Core::JwtUtils::GenerateJwt(
        Json::Object({{"iss", "google"}, {"sub", id}, {"iat", now}, {"exp", now + 600}}),
        Settings::Section("sign_in")["standInKey"].ToString());
    return Json::Object({{"social_account_id", id}, {"email", id}, {"id_token", token}});
  }

  // These belong to the fixture and are not emptied by a restart, so a test that checks a second
  // attempt clears them first.
  std::vector<ErrorCode> errors;
  std::vector<AuthType> signedOut;
  int playerChanges = 0;
};

TEST_F(AccountLinkingTest, LinkingGoogleKeepsThePlayerAndSurvivesARestart) {
  SignInAnonymously();
  const std::string player = PelmServices::UserInfo().uuid;

  Register(AuthType::Google);

  EXPECT_THAT(errors, testing::IsEmpty());
  EXPECT_EQ(AuthenticationManager::IdentityType(), AuthType::Google);
  EXPECT_TRUE(AuthenticationManager::SignedInWithToken());
  EXPECT_TRUE(AuthenticationManager::UserKnowinglyAuthenticated());
  // Linking a free account adds to the player already there; the uuid must not change.
  EXPECT_EQ(PelmServices::UserInfo().uuid, player);
  EXPECT_EQ(AuthenticationManager::CurrentPlayerInfo()->uuid, player);
  const Json links = LinksAtBackend(ThisPlayer());
  ASSERT_EQ(links.Size(), 1u);
  EXPECT_EQ(links[0]["social_account_info"]["social_account_id"].ToString(), kFirstGoogleAccount);

  Restart();
  // Only the plain sign-in this time: the Google identity has to come back from what was saved,
  // without linking again.
  SignIn();
  ASSERT_TRUE(RunUntil([] { return AuthenticationManager::SignedInWithToken(); }));
  EXPECT_EQ(AuthenticationManager::IdentityType(), AuthType::Google);
  EXPECT_EQ(PelmServices::UserInfo().uuid, player);
}

TEST_F(AccountLinkingTest, LinkingAnAccountOfAnotherPlayerSwitchesToThatPlayer) {
  const TestBackend::Player other = AnotherPlayerWithTheFirstGoogleAccount();
  SignInAnonymously();
  // Without two different players the switch below would prove nothing.
  ASSERT_NE(PelmServices::UserInfo().uuid, other.uuid);

  Register(AuthType::Google);

  EXPECT_THAT(errors, testing::IsEmpty());
  // Exactly once: listeners are told of the switch a single time.
  EXPECT_EQ(playerChanges, 1);
  EXPECT_EQ(PelmServices::UserInfo().uuid, other.uuid);
  EXPECT_EQ(AuthenticationManager::CurrentPlayerInfo()->uuid, other.uuid);
  EXPECT_EQ(AuthenticationManager::IdentityType(), AuthType::Google);
  EXPECT_TRUE(PelmServices::Ready()) << "The other player's tokens are this device's now";
  // The cached link keeps nothing that signs anyone in.
  const std::string cached = Prefs::GetString(Pelm::Core::UserPrefs::GetKeysPrefix() + "links");
  EXPECT_THAT(cached, testing::HasSubstr(kFirstGoogleAccount));
  EXPECT_THAT(cached, testing::Not(testing::HasSubstr(Pelm::Core::UserPrefs::TokenData()->Refresh)));
  EXPECT_THAT(cached, testing::Not(testing::HasSubstr("eyJ")));
}

// The other player's tokens are taken whole or not at all: a pair without its refresh token would lose both players
// at the next start.
TEST_F(AccountLinkingTest, AnotherPlayersAccountThatComesWithoutBothTokensKeepsThisPlayer) {
  const TestBackend::Player other = AnotherPlayerWithTheFirstGoogleAccount();
  SignInAnonymously();
  const std::string player = PelmServices::UserInfo().uuid;
  // Copied before linking, to compare the refresh token with afterwards.
  const Pelm::Core::TokenData tokens = *Pelm::Core::UserPrefs::TokenData();
  // Lets the backend handle the request for real and then empties the refresh token in its reply.
  // Each edited part is set back into the one around it, since the changes are made on copies.
  backend.Inject("/users/social/link/", [](const HttpRequest& request, LocalBackend::Backend& server) {
    HttpReply reply = server.Reach(request);
    Json answer = Json::Parse(reply.body);
    Json user = answer["alternate_user"];
    user.Set("tokens", Json(user["tokens"]).Set("refresh", ""));
    reply.body = answer.Set("alternate_user", user).Dump();
    return reply;
  });

  Register(AuthType::Google);

  EXPECT_EQ(playerChanges, 0);
  // Had the incomplete pair been taken, the uuid would now be the other player's.
  EXPECT_EQ(PelmServices::UserInfo().uuid, player);
  EXPECT_EQ(Pelm::Core::UserPrefs::TokenData()->Refresh, tokens.Refresh);
  Restart();
  SignIn();
  // The saved tokens still sign this player in, so nothing was half written.
  EXPECT_EQ(PelmServices::UserInfo().uuid, player);
}

TEST_F(AccountLinkingTest, UnlinkingLeavesNoLinkOnTheBackendAndGoesOnAnonymously) {
  SignInAnonymously();
  Register(AuthType::Google);
  ASSERT_EQ(AuthenticationManager::IdentityType(), AuthType::Google);
  const std::string player = PelmServices::UserInfo().uuid;

  AuthenticationManager::UnRegisterService();
  // The identity turns anonymous first; the second that follows leaves room for the rest of the
  // unlinking before the backend is asked.
  ASSERT_TRUE(RunUntil([] { return AuthenticationManager::IdentityType() == AuthType::Anonymous; }, 10));
  RunFor(1);

  EXPECT_EQ(LinksAtBackend(ThisPlayer()).Size(), 0u);
  EXPECT_THAT(signedOut, testing::ElementsAre(AuthType::Google));
  // Both the saved links and the list in memory have to be empty, or the profile would go on
  // showing the account.
  EXPECT_TRUE(LinkingPrefs::Links().empty());
  EXPECT_TRUE(Social::LinkedInfo().empty());
  EXPECT_EQ(AuthenticationPrefs::GetExternalToken(AuthType::Google), "");
  EXPECT_EQ(AuthenticationManager::CurrentPlayerInfo()->uuid, player) << "The same player goes on anonymously";
  EXPECT_FALSE(AuthenticationManager::UserKnowinglyAuthenticated());
}

TEST_F(AccountLinkingTest, NoTokenIdTokenOrEmailAddressIsLogged) {
  SignInAnonymously();
  Register(AuthType::Google);
  AuthenticationManager::UnRegisterService();
  RunUntil([] { return AuthenticationManager::IdentityType() == AuthType::Anonymous; }, 10);
  // A damaged cache is reported by its length only.
  Prefs::SetString(Pelm::Core::UserPrefs::GetKeysPrefix() + "links",
                   std::string("[{\"email\":\"") + kFirstGoogleAccount);
  EXPECT_TRUE(LinkingPrefs::Links().empty());

  // Shows that the log was captured and that linking wrote to it. Without this, the zero counts
  // below would also hold for an empty log.
  ASSERT_GT(CountLogged("Linking user with google"), 0);
  EXPECT_EQ(CountLogged(kFirstGoogleAccount), 0);
  EXPECT_EQ(CountLogged("eyJ"), 0) << "No JSON web token, whether an access, refresh or id token";
  EXPECT_EQ(CountLogged("Sam"), 0);
}

TEST_F(AccountLinkingTest, ACancelledOrFailedSignInIsAnErrorAndLeavesTheIdentity) {
  SignInAnonymously();
  // The player backing out and the sign-in failing are reported as different codes, each exactly
  // once.
  for (const auto& [choice, code] : {std::pair{"cancel", ErrorCode::Canceled}, {"failure", ErrorCode::NotFound}}) {
    errors.clear();
    Choose(choice);
    Register(AuthType::Google);
    EXPECT_THAT(errors, testing::ElementsAre(code)) << choice;
    EXPECT_EQ(AuthenticationManager::IdentityType(), AuthType::Anonymous) << choice;
    // The flag has to drop after a failure too, as a new attempt is refused while it is set.
    EXPECT_FALSE(AuthenticationManager::Registering()) << choice;
  }
  EXPECT_EQ(LinksAtBackend(ThisPlayer()).Size(), 0u);

  errors.clear();
  Choose("second");
  Register(AuthType::Google);
  EXPECT_THAT(errors, testing::IsEmpty()) << "A later try links";
  EXPECT_EQ(AuthenticationManager::IdentityType(), AuthType::Google);
}

TEST_F(AccountLinkingTest, ALinkJustMadeSettlesAnUnlinkStillOwed) {
  SignInAnonymously();
  // Puts an unlink in the queue as if an earlier one had not reached the backend.
  LinkingPrefs::EnqueueSilentUnlink(ThirdParty::google);

  Register(AuthType::Google);
  ASSERT_EQ(AuthenticationManager::IdentityType(), AuthType::Google);
  // Making the link has to take the google entry off the queue, because the unlink it stands for
  // is no longer wanted.
  EXPECT_TRUE(LinkingPrefs::SilentUnlinkQueue().empty());

  // Listing the links is when a queued unlink would be carried out, so this gives a leftover entry
  // its chance to do harm.
  Social::GetLinks();
  RunFor(2);
  EXPECT_EQ(LinksAtBackend(ThisPlayer()).Size(), 1u) << "The next listing must not undo the link";
}

TEST_F(AccountLinkingTest, ALinkRemovedOnAnotherDeviceCanBeMadeAgain) {
  SignInAnonymously();
  Register(AuthType::Google);
  // Sent straight to the backend, so this device still believes that the account is linked.
  backend.Ask(ThisPlayer(), "POST", "/users/social/unlink/", Json::Object({{"app_party", "party-google"}}));
  Restart();
  SignIn();
  ASSERT_TRUE(RunUntil([] { return AuthenticationManager::SignedInWithToken(); }));
  Social::Initialize();
  ASSERT_TRUE(RunUntil([] { return Social::Ready(); }));
  // The fresh listing shows no link, and that counts for more than the identity saved on the
  // device.
  ASSERT_FALSE(AuthenticationManager::UserKnowinglyAuthenticated());

  Register(AuthType::Google);

  // The saved Google identity alone must not lead to the Conflict that an account still linked
  // gets.
  EXPECT_THAT(errors, testing::IsEmpty()) << "Not refused as registered already";
  EXPECT_EQ(AuthenticationManager::IdentityType(), AuthType::Google);
  EXPECT_EQ(LinksAtBackend(ThisPlayer()).Size(), 1u);
  EXPECT_TRUE(AuthenticationManager::UserKnowinglyAuthenticated());
}

TEST_F(AccountLinkingTest, APartyThatThePlayerRecordLacksIsRefusedAtOnce) {
  SignInAnonymously();
  Pelm::Core::UserInfo record = PelmServices::UserInfo();
  // Works on a copy of the player's record, which takes effect only once it is saved back. The
  // list of parties is optional and has to be present here.
  std::erase_if(*record.linkable_parties,
                [](const auto& entry) { return entry.party == Pelm::Core::ThirdPartyType::apple; });
  Pelm::Core::UserPrefs::SetUserInfo(record);

  // Called directly and not through Register, because the refusal has to come within the call
  // itself, before any frame runs.
  AuthenticationManager::RegisterNewService(AuthType::Apple);

  EXPECT_THAT(errors, testing::ElementsAre(ErrorCode::ServiceUnavailable));
  EXPECT_FALSE(AuthenticationManager::Registering()) << "The link buttons must not stay disabled";
}

TEST_F(AccountLinkingTest, RegisteringTwiceOrAnUnknownKindIsRefused) {
  SignInAnonymously();
  AuthenticationManager::RegisterNewService(AuthType::Google);
  // No frame runs between the two calls, so the first is still under way. The second is refused
  // and the first goes on undisturbed.
  AuthenticationManager::RegisterNewService(AuthType::Apple);
  EXPECT_THAT(errors, testing::ElementsAre(ErrorCode::AnotherOngoingInstance));
  RunUntil([] { return !AuthenticationManager::Registering(); }, 10);
  RunFor(1);

  errors.clear();
  AuthenticationManager::RegisterNewService(AuthType::Google);
  AuthenticationManager::RegisterNewService(AuthType::Facebook);
  // Google is linked by now, so asking again is a Conflict. Facebook is not offered and gives
  // ServiceUnavailable, and both errors come without waiting.
  EXPECT_THAT(errors, testing::ElementsAre(ErrorCode::Conflict, ErrorCode::ServiceUnavailable));
}

}  // namespace
}  // namespace Brackenhold::Pelm::Core::Authentication
