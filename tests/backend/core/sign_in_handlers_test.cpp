#include "backend/core/credential_bridge/credential_manager.h"
#include "backend/core/third_party/auth_platforms/google_android_authentication.h"
#include "backend/core/third_party/linking_prefs.h"
#include "backend/core/third_party/social_authentication.h"
#include "engine/core/service.h"
#include "engine/storage/settings.h"
#include "platform/device.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication {
namespace {

using namespace Testing;
using namespace Pelm::Core::CredentialBridge;
using AuthPlatforms::GoogleAndroidAuthentication;
using AuthPlatforms::IPlatformAuthentication;
using Data::ThirdParty;
using enum PelmExceptionErrorCode;

class CredentialBridgeTest : public EngineTest {
 protected:
  // The invoker notes the request id and gives no answer, so a request stays outstanding until a
  // test answers it through Receiver.
  void OnRunStarted() override {
    *CredentialManager::BridgeInvoker = [this](const std::string&, const std::string& id) { asked.push_back(id); };
  }

  // Both callbacks append instead of overwriting, so an answer delivered twice shows up as a
  // second entry.
  void Start() {
    CredentialManager::StartCredentialProcess(
        {this, [this](const CredentialUserData& account) { accounts.push_back(account.id); }},
        {this,
         [this](const CredentialExceptionData& failure) { failures.push_back(failure.type + " " + failure.message); }});
  }

  // The handler lives on the manager's own node, and calling it directly takes the place of the
  // platform's message. The component is dereferenced unchecked, so it has to exist on that node.
  static CredentialEventHandler& Receiver() {
    return *CredentialManager::GetInstance().GetNode().Get<CredentialEventHandler>();
  }

  std::vector<std::string> asked;
  std::vector<std::string> accounts;
  std::vector<std::string> failures;
};

TEST_F(CredentialBridgeTest, OnlyTheLatestRequestCountsAndOnlyOnce) {
  Start();
  Start();
  ASSERT_EQ(asked, (std::vector<std::string>{"1", "2"}));
  // Request 2 has replaced request 1, so this late answer is logged and dropped. Taking it would
  // sign in the account of a dialog that the game has given up on.
  Receiver().OnLogin(R"({"requestId":"1","id":"first@example.com"})");
  EXPECT_EQ(CountLogged("Ignoring result of superseded request 1"), 1);
  Receiver().OnLogin(R"({"requestId":"2","id":"second@example.com"})");
  // The same answer again finds nothing outstanding, so the callback does not run a second time.
  Receiver().OnLogin(R"({"requestId":"2","id":"second@example.com"})");
  EXPECT_EQ(accounts, std::vector<std::string>{"second@example.com"});

  Start();
  Receiver().OnException(R"({"type":"x.TYPE","message":"gone"})");
  EXPECT_EQ(failures, std::vector<std::string>{"x.TYPE gone"}) << "An answer without an id takes the outstanding one";
}

TEST_F(CredentialBridgeTest, AnswersThatCannotBeUsedAreInvalidResponses) {
  // An account without an id, text that is not JSON and a failure without a type all end in the
  // failure callback under one type, so a caller waiting for an answer is told in each case.
  for (const auto& [method, message, expected] :
       {std::tuple{"OnLogin", R"({"givenName":"Sam"})", UtilStrings::ErrorCredentialDataNull},
        {"OnLogin", "not json", "[CredentialManager] Failed to retrieve CredentialUserData: "},
        {"OnException", R"({"message":"no type"})", UtilStrings::ErrorExcepetionDataNull}}) {
    // The list grows from row to row; without clearing it, the size check would fail from the
    // second row on.
    failures.clear();
    Start();
    Receiver().Receive(method, message);
    ASSERT_EQ(failures.size(), 1u) << message;
    // Compared by its start, because the parser's own words may follow the fixed part.
    EXPECT_THAT(failures[0], testing::StartsWith(std::string(CredentialManager::InvalidResponseType) + " " + expected));
  }
}

TEST_F(CredentialBridgeTest, AThrowingCallbackStillLetsTheEventBeRaised) {
  int raised = 0;
  CredentialManager::OnLoginSucess->Add({this, [&] { ++raised; }});
  CredentialManager::StartCredentialProcess({this, [] { throw std::runtime_error("callback broke"); }}, nullptr);
  // The exception stays inside OnLogin; if it came out, the test would end here, and other
  // listeners of the event would not hear of the login.
  Receiver().OnLogin(R"({"id":"sam@example.com"})");
  EXPECT_EQ(raised, 1);
}

TEST(GoogleAndroidAuthentication, FailureTypesMapToCodes) {
  // The bridge's own types and those of the two Android namespaces go through one mapping.
  // Failures that a player cannot mend, such as a missing or misconfigured provider, share
  // ServiceUnavailable, and a type that is not recognised or is empty becomes Unknown.
  for (const auto& [type, code] :
       {std::pair{"CredentialBridge.BridgeError", MisConfiguration},
        {"CredentialBridge.InvalidResponse", InvalidResponse},
        {"android.credentials.GetCredentialException.TYPE_USER_CANCELED", Canceled},
        {"android.credentials.GetCredentialException.TYPE_NO_CREDENTIAL", NotFound},
        {"android.credentials.GetCredentialException.TYPE_INTERRUPTED", TransportError},
        {"androidx.credentials.TYPE_GET_CREDENTIAL_UNSUPPORTED_EXCEPTION", ServiceUnavailable},
        {"androidx.credentials.TYPE_GET_CREDENTIAL_PROVIDER_CONFIGURATION_EXCEPTION", ServiceUnavailable},
        {"something.else", Unknown},
        {"", Unknown}}) {
    EXPECT_EQ(GoogleAndroidAuthentication::MapErrorCode(type), code) << type;
  }
}

/// The platform the game believes it is on, for one test.
class PlatformAs {
 public:
  // The initializer runs before the body, so the old kind is saved before it is replaced. The
  // object must be a named local made before StartLinking: a temporary would put the old kind back
  // at once.
  explicit PlatformAs(Platform::Kind kind) : _before(Platform::Device().kind) { Platform::Device().kind = kind; }
  // A copy would restore the platform a second time, possibly in the middle of another test's use
  // of it.
  PlatformAs(const PlatformAs&) = delete;
  PlatformAs& operator=(const PlatformAs&) = delete;
  ~PlatformAs() { Platform::Device().kind = _before; }

 private:
  Platform::Kind _before;
};

/// Linking on its own, against the local backend and the desktop's sign-in.
class LinkingTest : public BackendTest {
 protected:
  // The base class goes first because the rest builds on its run. Subscribing here, before a test
  // initializes linking, means that events raised during the start are collected as well.
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    ProvideDesktopSignIn();
    SocialAuthentication::OnLinkFailureCallback->Add(
        {this, [this](ThirdParty, const PelmException& error) { linkFailures.push_back(error); }});
    SocialAuthentication::OnLinkSuccessCallback->Add(
        {this, [this](const Data::LinkPostResponse& link) { links.push_back(link); }});
    SocialAuthentication::OnUnlinkSuccessCallback->Add({this, [this] { ++unlinks; }});
    SocialAuthentication::OnAccessRevoked->Add({this, [this](ThirdParty party) { revoked.push_back(party); }});
  }

  // The order matters: linking lists the player's accounts, which takes a signed-in player.
  // ASSERT_TRUE leaves this helper alone and not the calling test, so after a failed start the
  // test goes on and may fail again further down.
  void StartLinking() {
    SignIn();
    SocialAuthentication::Initialize();
    ASSERT_TRUE(RunUntil([] { return SocialAuthentication::Ready(); }));
  }

  std::vector<PelmException> linkFailures;
  std::vector<Data::LinkPostResponse> links;
  std::vector<ThirdParty> revoked;
  int unlinks = 0;
};

TEST_F(LinkingTest, WithoutSettingsLinkingStillListsAndAFailedListingIsReportedEachTime) {
  // Overridden before Initialize, which looks for the settings. Their absence is reported as a
  // failure, but the listing still runs, so one start yields both a failure and a success.
  Settings::Override("third_parties", Json::Array());
  std::vector<std::string> failures;
  SocialAuthentication::OnInitializationFailed->Add(
      {this, [&](const PelmException& error) { failures.emplace_back(error.what()); }});
  int successes = 0;
  SocialAuthentication::OnInitializationSuccess->Add({this, [&] { ++successes; }});
  SignIn();
  backend.Inject("/link/", Faults::Answer(404, R"({"detail":"None","code":"LINK_NOT_FOUND"})"));
  SocialAuthentication::Initialize();
  ASSERT_TRUE(RunUntil([] { return SocialAuthentication::Ready(); }));
  EXPECT_EQ(failures, std::vector<std::string>{"No Third Party Settings found"});
  EXPECT_EQ(successes, 1) << "A 404 is an empty list";

  // A listing that fails later is reported through the same event as a failed start. Linking stays
  // ready all the same, since the party settings it works with are not affected.
  backend.Inject("/link/", Faults::Answer(500, R"({"detail":"Broken","code":"ERR"})"));
  SocialAuthentication::GetLinks();
  RunFor(2);
  ASSERT_EQ(failures.size(), 2u);
  EXPECT_THAT(failures[1], testing::StartsWith("Server returned error InternalServerError"));
  EXPECT_TRUE(SocialAuthentication::Ready());
  SocialAuthentication::Initialize();
  EXPECT_EQ(successes, 1) << "Once ready, initializing again does nothing";
}

TEST_F(LinkingTest, ALinkBeforeLinkingIsReadyOrOfAPartyWithoutSettingsIsRefused) {
  // Asked too early, the link fails with NotReady and is not kept for later: it leads to no
  // further failure once linking is ready.
  SocialAuthentication::Link(ThirdParty::google);
  StartLinking();
  SocialAuthentication::Link(ThirdParty::apple);  // Apple has settings on the iPhone only.
  // No frame has run since the Apple request, so the refusal is raised within the call itself.
  ASSERT_EQ(linkFailures.size(), 2u);
  EXPECT_STREQ(linkFailures[0].what(), "Social Authentication not initialized");
  EXPECT_EQ(linkFailures[0].ErrorCode, NotReady);
  EXPECT_STREQ(linkFailures[1].what(), "Party not available");
  EXPECT_EQ(linkFailures[1].ErrorCode, ServiceUnavailable);
}

TEST_F(LinkingTest, AnswersThatAreNoLinkFailWithTheirReason) {
  StartLinking();
  // Injected after StartLinking, because the listing at the start uses /link/ too and would take
  // the first fault. The four are then used up in order, one for each attempt.
  backend.Inject("/link/", Faults::Answer(403, R"({"detail":"Refused","code":"NO"})"));
  backend.Inject("/link/", Faults::Answer(500, R"({"detail":"Broken","code":"ERR"})"));
  backend.Inject("/link/", Faults::Answer(200, R"({"detail":{"code":4,"message":"Another account"}})"));
  backend.Inject("/link/", Faults::Answer(200, R"({"detail":{"code":"LinkFound","message":"Elsewhere"}})"));
  for (int attempt = 0; attempt < 4; ++attempt) {
    SocialAuthentication::Link(ThirdParty::google);
    // Lets an attempt finish before the next begins, so the failures keep the order of the faults.
    RunFor(2);
  }
  ASSERT_EQ(linkFailures.size(), 4u);
  EXPECT_THAT(linkFailures[0].what(), testing::StartsWith("Server refused the link: "));
  EXPECT_EQ(linkFailures[0].ErrorCode, RequestRejected);
  EXPECT_THAT(linkFailures[1].what(), testing::StartsWith("Server returned error InternalServerError: "));
  EXPECT_EQ(linkFailures[1].ErrorCode, TransportError);
  // The code arrives as the number 4 here and as the name LinkFound in the next answer; both forms
  // are understood. A 200 alone makes no link: the status inside decides.
  EXPECT_STREQ(linkFailures[2].what(), "Unaccepted link status: AnotherLinkExists - Another account");
  EXPECT_EQ(linkFailures[2].ErrorCode, InvalidResponse);
  // LinkFound tells of another account and has to bring that user along. Without it the game would
  // have nobody to offer, so it ends as a failure with Conflict.
  EXPECT_STREQ(linkFailures[3].what(), "Link found but alternate user is null");
  EXPECT_EQ(linkFailures[3].ErrorCode, Conflict);
  // None of the four may leave a trace, neither in memory nor in the stored preferences, or the
  // account would look linked after a restart.
  EXPECT_TRUE(SocialAuthentication::LinkedInfo().empty());
  EXPECT_TRUE(LinkingPrefs::Links().empty());
}

TEST_F(LinkingTest, ADuplicateUnlinkIsIgnoredAndAFailedOneIsOwedOnce) {
  StartLinking();
  SocialAuthentication::Link(ThirdParty::google);
  ASSERT_TRUE(RunUntil([&] { return !links.empty(); }));

  // Two faults for the two unlinks that are really sent. The duplicate is dropped before it
  // reaches the backend; if it were sent, it would use up the second fault.
  backend.Inject("/unlink/", Faults::Answer(503, R"({"detail":"Down","code":"DOWN"})"), 2);
  SocialAuthentication::Unlink(ThirdParty::google);
  SocialAuthentication::Unlink(ThirdParty::google);
  EXPECT_EQ(CountLogged("Unlink already in progress for google, ignoring duplicate request"), 1);
  RunFor(2);
  SocialAuthentication::Unlink(ThirdParty::google);
  RunFor(2);
  // Both sends failed for the same party, yet it stands in the queue once, so a single later
  // unlink settles it.
  EXPECT_EQ(LinkingPrefs::SilentUnlinkQueue(), std::vector<ThirdParty>{ThirdParty::google});
  EXPECT_EQ(unlinks, 0);

  // The faults are used up by now, so the unlink that follows this listing succeeds. That makes 3
  // sends to the backend: two that failed and the one that was owed.
  SocialAuthentication::GetLinks();
  ASSERT_TRUE(RunUntil([&] { return unlinks == 1; }));
  EXPECT_TRUE(LinkingPrefs::SilentUnlinkQueue().empty()) << "The next listing pays what is owed";
  EXPECT_EQ(backend.Count("/unlink/"), 3);
}

TEST_F(LinkingTest, ARevokedAppleCredentialClearsItsLinkAtStart) {
  const PlatformAs phone(Platform::Kind::IPhone);
  // The revoked state and a stored account id are both set before StartLinking, because the
  // credential is checked while linking starts.
  Settings::Override("sign_in", Json::Object({{"appleCredentialState", "Revoked"}}));
  LinkingPrefs::SetUserId(ThirdParty::apple, "001942.5c1e7a0419d2.1108");

  StartLinking();
  ASSERT_TRUE(RunUntil([&] { return !revoked.empty(); }));
  EXPECT_EQ(revoked, std::vector<ThirdParty>{ThirdParty::apple});
  // The stored id goes along with the link; left behind, it would be found again at the next
  // start.
  EXPECT_EQ(LinkingPrefs::GetUserId(ThirdParty::apple), "");
  EXPECT_EQ(CountLogged("001942"), 0) << "The account's id stays out of the log";
}

TEST_F(LinkingTest, AppleLinksOnTheIphoneAndItsCancelSaysSo) {
  const PlatformAs phone(Platform::Kind::IPhone);
  StartLinking();
  // The choice is read when the link is made, not at the start, so it can be changed between two
  // attempts in one run.
  Settings::Override("sign_in", Json::Object({{"choice", "cancel"}}));
  SocialAuthentication::Link(ThirdParty::apple);
  ASSERT_TRUE(RunUntil([&] { return !linkFailures.empty(); }));
  EXPECT_STREQ(linkFailures[0].what(), "User canceled");
  EXPECT_EQ(linkFailures[0].ErrorCode, Canceled);

  Settings::Override("sign_in", Json::Object({{"choice", "second"}}));
  // The cancelled attempt has ended by now and does not block this one.
  SocialAuthentication::Link(ThirdParty::apple);
  ASSERT_TRUE(RunUntil([&] { return !links.empty(); }));
  EXPECT_EQ(links[0].social_account_info->social_account_id, "001942.8f20b36ac1e4.2291");
  // The id is stored on success, which is what a later start needs to check whether the credential
  // still holds.
  EXPECT_EQ(LinkingPrefs::GetUserId(ThirdParty::apple), "001942.8f20b36ac1e4.2291");
  EXPECT_EQ(CountLogged("privaterelay"), 0);
}

TEST_F(LinkingTest, TheWebSessionLinksOnTheIphone) {
  const PlatformAs phone(Platform::Kind::IPhone);
  StartLinking();
  Settings::Override("sign_in", Json::Object({{"choice", "cancel"}}));
  SocialAuthentication::Link(ThirdParty::google);
  ASSERT_TRUE(RunUntil([&] { return !linkFailures.empty(); }));
  // Cancelling the web session is told as a denied access with InvalidRequest, unlike the Apple
  // dialog, which gives Canceled. Code that wants to stay quiet after a cancel has to know both.
  EXPECT_STREQ(linkFailures[0].what(), "The user denied access");
  EXPECT_EQ(linkFailures[0].ErrorCode, InvalidRequest);
  Settings::Override("sign_in", Json::Object({{"choice", "second"}}));
  SocialAuthentication::Link(ThirdParty::google);
  ASSERT_TRUE(RunUntil([&] { return !links.empty(); }));
  EXPECT_EQ(links[0].social_account_info->social_account_id, "noor.hashemi@example.com");
}

TEST_F(LinkingTest, TheBrowserSignInLinksOffThePhone) {
  // No sign-in choice is overridden here, so the browser sign-in gives its default account.
  const PlatformAs desktop(Platform::Kind::Desktop);
  StartLinking();
  SocialAuthentication::Link(ThirdParty::google);
  ASSERT_TRUE(RunUntil([&] { return !links.empty(); }));
  EXPECT_EQ(links[0].social_account_info->social_account_id, "sam.rivers@example.com");
  // The detail tells a newly made link from the other statuses that can come with a 200.
  EXPECT_EQ(links[0].detail->code, Data::LinkStatus::LinkCreated);
  // The account's address belongs in the result handed to the game, while the log, which may be
  // passed around, must not contain it.
  EXPECT_EQ(CountLogged("sam.rivers"), 0);
}

}  // namespace
}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication
