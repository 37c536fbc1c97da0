/*
 * Links a Google or Apple account to the backend player and signs in with the id of that link. A
 * shared base class turns the social layer's events into the class-level ones, taking only those
 * of its own party, while the two subclasses differ mainly in how they wait for the social layer
 * to start. Initialization succeeds once that layer is ready and the player's record offers the
 * party. A web login then stores the link's id, from which later sign-ins work. The constructor
 * subscribes to the social layer, and Dispose must undo it.
 */
#include "backend/core/authentication/services/party_pelm_authentication_service.h"

#include <algorithm>

#include "backend/core/authentication/pelm_tools.h"
#include "backend/core/pelm_services.h"
#include "backend/core/third_party/linking_prefs.h"
#include "backend/core/third_party/social_authentication.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core::Authentication::Services {
namespace {

namespace Linking = Pelm::Core::User::ThirdPartyAuthentication;
namespace Social = Linking::SocialAuthentication;
using Linking::Data::LinkPostResponse;
using Linking::Data::ThirdParty;
using Linking::Data::UnlinkResponse;
using Pelm::Core::PelmException;

// Readiness belongs to the class, not the object: a new service of the same kind finds what an
// earlier one reached, until DeInitialize clears it.
PerRun<bool> googleInitialized;
PerRun<bool> appleInitialized;

AuthenticationService::ErrorCode Converted(const PelmException& error) {
  return PelmTools::ConvertPelmExceptionToKnownErrorCode(error.ErrorCode);
}

// These texts go only to the log; no decision depends on them.
constexpr PartyPelmAuthenticationService::PartyTexts kGoogleTexts{
    .loginFailedWithoutPlayer = "Google Login failed: user uuid is null",
    .signInFailedWithoutToken = "Google SignIn Failed: ExternalToken is null",
    .unlinked = "Google Unlinked",
    .alreadyLinked = "Google already linked, skipping LoginWithWeb and invoking OnWebLoginCompleted",
    .fastInitializing =
        "Google already present in linkable_parties; fast-initializing without waiting for "
        "SocialAuthentication events"};
constexpr PartyPelmAuthenticationService::PartyTexts kAppleTexts{
    .loginFailedWithoutPlayer = "Apple Login failed: user uuid is null",
    .signInFailedWithoutToken = "Apple SignIn Failed: ExternalToken is null",
    .unlinked = "Apple Unlinked",
    .alreadyLinked = "Apple already linked, skipping LoginWithWeb and invoking OnWebLoginCompleted",
    .fastInitializing =
        "Apple already present in linkable_parties; fast-initializing without waiting for "
        "SocialAuthentication events"};

/// One for each class, so that an unlink fails once however many services there are.
template <ThirdParty kParty>
void OnUnlinkFailed(ThirdParty party, const PelmException& error) {
  if (party == kParty) AuthenticationService::OnException->Raise(Converted(error));
}

}  // namespace

PartyPelmAuthenticationService::PartyPelmAuthenticationService(AuthType type, ThirdParty party, const PartyTexts& texts)
    : _type(type), _party(party), _texts(texts) {
  // Removing before adding keeps a handler from being listed twice. This matters for the unlink
  // failure handler, a free function that is the same for all services of one party: a second
  // Google service replaces the first one's entry, so one failed unlink raises OnException once,
  // not twice.
  const auto rewire = [](auto& event, auto handler) {
    event.Remove(handler);
    event.Add(handler);
  };
  rewire(*Social::OnLinkSuccessCallback,
         Delegate<LinkPostResponse>{this, &PartyPelmAuthenticationService::OnLoginCompleted});
  rewire(*Social::OnLinkFailureCallback,
         Delegate<ThirdParty, PelmException>{this, &PartyPelmAuthenticationService::OnLoginFailed});
  rewire(*Social::OnUnlinkFailureCallback,
         Delegate<ThirdParty, PelmException>{party == ThirdParty::google ? &OnUnlinkFailed<ThirdParty::google>
                                                                         : &OnUnlinkFailed<ThirdParty::apple>});
  rewire(*Social::OnUnlinkSuccessCallback,
         Delegate<UnlinkResponse>{this, &PartyPelmAuthenticationService::OnUnlinkedSuccess});
  rewire(*Social::OnAccessRevoked, Delegate<ThirdParty>{this, &PartyPelmAuthenticationService::AccessRevoked});
}

// Each subscription of the constructor has its counterpart here; one added there must be removed
// here as well, with an equal delegate.
void PartyPelmAuthenticationService::Dispose() {
  Social::OnLinkSuccessCallback->Remove({this, &PartyPelmAuthenticationService::OnLoginCompleted});
  Social::OnLinkFailureCallback->Remove({this, &PartyPelmAuthenticationService::OnLoginFailed});
  Social::OnUnlinkFailureCallback->Remove(_party == ThirdParty::google ? &OnUnlinkFailed<ThirdParty::google>
                                                                       : &OnUnlinkFailed<ThirdParty::apple>);
  Social::OnUnlinkSuccessCallback->Remove({this, &PartyPelmAuthenticationService::OnUnlinkedSuccess});
  Social::OnAccessRevoked->Remove({this, &PartyPelmAuthenticationService::AccessRevoked});
}

bool PartyPelmAuthenticationService::IsLinkable() const {
  return Pelm::Core::PelmServices::UserInfo().FindLinkableParty(
             Linking::Data::ThirdPartyExtensions::ToThirdPartyType(_party)) != nullptr;
}

// Tries to finish without waiting for the social layer's events. True means that OnInitialized has
// been raised; false leaves the answer to the caller. A party missing from the player's record
// ends the attempt before anything is started. Otherwise the social layer is started if needed and
// then checked again, which succeeds only if it became ready within that call. An exception is
// logged and counts as false, so Initialize goes on by the ordinary way.
bool PartyPelmAuthenticationService::FastInitialize() {
  try {
    if (!IsLinkable()) return false;
    if (!Social::Ready()) {
      if (_party == ThirdParty::google) {
        MyDebug::Verbose(
            "Fast path detected but SocialAuthentication not initialized; invoking "
            "SocialAuthentication.Initialize() first");
      } else {
        MyDebug::Verbose(
            "Apple fast path detected but SocialAuthentication not initialized; invoking "
            "SocialAuthentication.Initialize() first");
      }
      Social::Initialize();
    }
    if (!Social::Ready()) return false;
    MyDebug::Verbose("{}", _texts.fastInitializing);
    // Set before the event, so that a listener that asks for the state already finds the service
    // initialized.
    InitializedFlag() = true;
    OnInitialized->Raise(this);
    return true;
  } catch (const std::exception& error) {
    if (_party == ThirdParty::google) {
      MyDebug::Info("Fast init inspection failed (non-fatal): {}", error.what());
    } else {
      MyDebug::Info("Apple fast init inspection failed (non-fatal): {}", error.what());
    }
    return false;
  }
}

Task<> PartyPelmAuthenticationService::Initialize() {
  if (FastInitialize()) co_return;
  // Linking that has started already raises no event again: a party that the record lacks is answered at once.
  if (Social::Ready()) {
    MyDebug::Info("Initialization failed: {}", "Party unavailable");
    OnInitializationFailed->Raise(this, ErrorCode::ServiceUnavailable);
    co_return;
  }
  // Subscribed before the social layer is started, so that an answer raised within the call is not
  // missed.
  ListenForLinking();
  Social::Initialize();
}

void PartyPelmAuthenticationService::HandleInitSuccess() {
  // A running social layer is not enough: the player's record must offer this party too, or the
  // service would report ready with nothing to link.
  if (!IsLinkable()) {
    MyDebug::Info("Initialization failed: {}", "Party unavailable");
    return OnInitializationFailed->Raise(this, ErrorCode::ServiceUnavailable);
  }
  InitializedFlag() = true;
  if (_party == ThirdParty::google) {
    MyDebug::Verbose("GooglePelmAuthenticationService initialized successfully, calling OnInitialized");
  }
  OnInitialized->Raise(this);
}

void PartyPelmAuthenticationService::HandleInitFailure(const PelmException& error) {
  if (_party == ThirdParty::google) {
    MyDebug::Info("GooglePelmAuthenticationService - SocialAuthentication.OnInitializationFailed triggered: {}",
                  error.what());
  } else {
    MyDebug::Info("Initialization failed: {} - {}", error.ErrorCode, error.what());
  }
  OnInitializationFailed->Raise(this, Converted(error));
}

void PartyPelmAuthenticationService::LoginWithWeb() {
  // A link is attached to a backend player, so without a uuid there is nothing to link to and the
  // social layer is not asked.
  if (Pelm::Core::PelmServices::UserInfo().uuid.empty()) {
    MyDebug::LogWarning("{}", _texts.loginFailedWithoutPlayer);
    return OnWebLoginFailed->Raise(this, ErrorCode::ClientInvalidUserState);
  }
  const std::vector<LinkPostResponse> links = Social::LinkedInfo();
  const auto listed =
      std::ranges::find_if(links, [&](const auto& link) { return Linking::Data::NamesParty(link.detail, _party); });
  // Only an account without a link starts the interactive linking. An existing link is handled
  // below as if it had just been made, so listeners get the same OnWebLoginCompleted either way.
  if (listed == links.end()) return Social::Link(_party);
  MyDebug::Info("{}", _texts.alreadyLinked);
  // Taking the link again settles an unlink that was still owed for it.
  Linking::LinkingPrefs::DequeueSilentUnlink(_party);
  OnLoginCompleted(*listed);
}

void PartyPelmAuthenticationService::OnLoginCompleted(const LinkPostResponse& link) {
  // The event is shared by the Google and Apple services, so each passes over the other's links.
  // The dereferences below rely on this check.
  if (!Linking::Data::NamesParty(link.detail, _party)) return;
  const std::string& partyId = link.detail->app_party->id;
  // The link's id serves as both tokens: the external one is stored for later runs, the session
  // one stands for the current sign-in. Both are set before the event, so its listeners can read
  // them.
  SetExternalToken(partyId);
  SetSessionToken(partyId);
  OnWebLoginCompleted->Raise(this);
}

void PartyPelmAuthenticationService::OnLoginFailed(ThirdParty party, const PelmException& error) {
  if (party == _party) OnWebLoginFailed->Raise(this, Converted(error));
}

// Sends no request: the token stored at linking becomes the session token and success is raised
// directly. An empty token, as before the first link or after an unlink, gives InvalidToken and
// leaves the session token as it was.
Task<> PartyPelmAuthenticationService::SignInToSpecificService() {
  const std::string token = ExternalToken();
  if (token.empty()) {
    MyDebug::LogWarning("{}", _texts.signInFailedWithoutToken);
    SignInFailed->Raise(this, ErrorCode::InvalidToken);
    co_return;
  }
  SetSessionToken(token);
  OnSignedIn->Raise(this);
}

UserInfo PartyPelmAuthenticationService::GetUserInfo() const { return PelmTools::GetUserInfoFromPelm(); }

// Only starts the unlink. The result comes through OnUnlinkedSuccess or OnUnlinkFailed, and the
// stored token stays until then.
void PartyPelmAuthenticationService::UnLink() { Social::Unlink(_party); }

void PartyPelmAuthenticationService::OnUnlinkedSuccess(const UnlinkResponse& answer) {
  if (!Linking::Data::NamesParty(answer.detail, _party)) return;
  MyDebug::Verbose("{}", _texts.unlinked);
  // Cleared only once the unlink is confirmed, so a failed one keeps the token. It is gone before
  // OnUnlinked is raised, so listeners no longer find it.
  SetExternalToken(std::nullopt);
  OnUnlinked->Raise(_type);
}

// Clears the token as a confirmed unlink does, but raises an event of its own, so listeners can
// tell a withdrawn permission from an unlink the player asked for.
void PartyPelmAuthenticationService::AccessRevoked(ThirdParty party) {
  if (party != _party) return;
  SetExternalToken(std::nullopt);
  OnAccessRevoked->Raise(_type);
}

Task<> PartyPelmAuthenticationService::DeInitialize() {
  // Without this, Apple's next Initialize would answer at once from the old flag instead of
  // checking the party again.
  InitializedFlag() = false;
  co_await AuthenticationService::DeInitialize();
}

GooglePelmAuthenticationService::GooglePelmAuthenticationService()
    : PartyPelmAuthenticationService(AuthType::Google, ThirdParty::google, kGoogleTexts) {}

bool& GooglePelmAuthenticationService::InitializedFlag() const { return *googleInitialized; }

Task<> GooglePelmAuthenticationService::Initialize() {
  MyDebug::Verbose("GooglePelmAuthenticationService.Initialize() called");
  co_await PartyPelmAuthenticationService::Initialize();
}

// Each call adds its own pair of delegates under a new id, so overlapping initializations do not
// disturb each other: two calls give pairs 1 and 2, and each ends only its own. Apple's service
// keeps a single subscription instead.
void GooglePelmAuthenticationService::ListenForLinking() {
  const int id = ++_lastPair;
  Pair pair{.id = id,
            .success = {this,
                        [this, id] {
                          MyDebug::Verbose(
                              "GooglePelmAuthenticationService - SocialAuthentication.OnInitializationSuccess "
                              "triggered");
                          EndPair(id);
                          HandleInitSuccess();
                        }},
            .failure = {this, [this, id](const PelmException& error) {
                          EndPair(id);
                          HandleInitFailure(error);
                        }}};
  Social::OnInitializationSuccess->Add(pair.success);
  Social::OnInitializationFailed->Add(pair.failure);
  // Stored before Initialize starts the social layer, so EndPair finds the pair even when the
  // answer comes within that call.
  _pairs.push_back(std::move(pair));
  MyDebug::Verbose("GooglePelmAuthenticationService calling SocialAuthentication.Initialize()");
}

// Either outcome settles an attempt, so both delegates go together. An id that is no longer listed
// is ignored.
void GooglePelmAuthenticationService::EndPair(int id) {
  const auto found = std::ranges::find(_pairs, id, &Pair::id);
  if (found == _pairs.end()) return;
  Social::OnInitializationSuccess->Remove(found->success);
  Social::OnInitializationFailed->Remove(found->failure);
  _pairs.erase(found);
}

void GooglePelmAuthenticationService::UpdateEvents() { Social::UpdateSpecific(ThirdParty::google); }

// Also ends the pairs of initializations that were never answered. Each EndPair erases the front
// entry, which is what ends the loop.
void GooglePelmAuthenticationService::Dispose() {
  PartyPelmAuthenticationService::Dispose();
  while (!_pairs.empty()) EndPair(_pairs.front().id);
}

ApplePelmAuthenticationService::ApplePelmAuthenticationService()
    : PartyPelmAuthenticationService(AuthType::Apple, ThirdParty::apple, kAppleTexts) {}

bool& ApplePelmAuthenticationService::InitializedFlag() const { return *appleInitialized; }

Task<> ApplePelmAuthenticationService::Initialize() {
  // A repeated call answers from the flag alone, without looking at the player's record again.
  if (InitializedFlag()) {
    OnInitialized->Raise(this);
    co_return;
  }
  co_await PartyPelmAuthenticationService::Initialize();
}

void ApplePelmAuthenticationService::ListenForLinking() {
  // Keeps one subscription however often Initialize is called, so one answer of the social layer
  // is reported once.
  Unlisten();
  Social::OnInitializationSuccess->Add({this, &ApplePelmAuthenticationService::OnLinkingReady});
  Social::OnInitializationFailed->Add({this, &ApplePelmAuthenticationService::OnLinkingFailed});
}

void ApplePelmAuthenticationService::Unlisten() {
  Social::OnInitializationSuccess->Remove({this, &ApplePelmAuthenticationService::OnLinkingReady});
  Social::OnInitializationFailed->Remove({this, &ApplePelmAuthenticationService::OnLinkingFailed});
}

void ApplePelmAuthenticationService::OnLinkingReady() {
  // Comes before the result is passed on: a listener may call Initialize again from the event, and
  // unlistening afterwards would remove that new subscription.
  Unlisten();
  HandleInitSuccess();
}

void ApplePelmAuthenticationService::OnLinkingFailed(const PelmException& error) {
  Unlisten();
  HandleInitFailure(error);
}

void ApplePelmAuthenticationService::UpdateEvents() {
  // Apple's events are pumped only once the service is initialized, while Google's are pumped
  // regardless.
  if (InitializedFlag()) Social::UpdateSpecific(ThirdParty::apple);
}

void ApplePelmAuthenticationService::Dispose() {
  PartyPelmAuthenticationService::Dispose();
  Unlisten();
}

}  // namespace Brackenhold::Pelm::Core::Authentication::Services
