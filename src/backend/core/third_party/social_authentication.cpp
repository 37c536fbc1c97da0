#include "backend/core/third_party/social_authentication.h"

#include <map>
#include <memory>
#include <mutex>

#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "backend/core/third_party/auth_platforms/apple_sign_in.h"
#include "backend/core/third_party/auth_platforms/google_android_authentication.h"
#include "backend/core/third_party/auth_platforms/google_other_platform_authentication.h"
#include "backend/core/third_party/linking_prefs.h"
#include "backend/core/third_party/third_party_api_handler.h"
#include "backend/core/user/user_prefs.h"
#include "engine/storage/settings.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::SocialAuthentication {
namespace {

using namespace Data;
using AuthPlatforms::IPlatformAuthentication;
using enum PelmExceptionErrorCode;

using Handler = std::shared_ptr<IPlatformAuthentication>;

struct State {
  std::vector<ThirdPartySettings> settings;
  /// Otherwise they come from the section "third_parties".
  bool settingsGiven = false;
  std::vector<Handler> availableHandlers;
  /// The handler of the sign-in that `Link` started, kept until the next.
  Handler linkingHandler;
  bool initialising = false;
  bool initialised = false;
  std::vector<LinkPostResponse> myLinks;
  std::map<ThirdParty, bool> unlinkInProgress;
  std::mutex unlinkLock;
};

PerRun<State> state;

constexpr const char* kNotInitialized = "Social Authentication not initialized";

void FireInitSuccess() {
  state->initialising = false;
  if (Ready()) return;
  state->initialised = true;
  OnInitializationSuccess->Raise();
}

void FireInitFailed(const PelmException& exception) {
  state->initialising = false;
  OnInitializationFailed->Raise(exception);
}

void OnGetAllLinksSuccess(const LinkGetResponse& answer) {
  state->myLinks = answer.linked_accounts.value_or(std::vector<LinkPostResponse>{});
  for (const LinkPostResponse& link : state->myLinks) {
    LinkingPrefs::SetUserId(link.Party(), link.social_account_info->social_account_id);
  }
  FireInitSuccess();
  for (const ThirdParty party : LinkingPrefs::SilentUnlinkQueue()) Unlink(party);
}

void OnGetAllLinksFailure(ThirdParty /*party*/, const PelmException& exception) { FireInitFailed(exception); }

std::optional<ThirdPartySettings> GetConfigFile(ThirdParty party) {
  const Platform::Kind running = Platform::Device().kind;
  for (const ThirdPartySettings& setting : state->settings) {
    if (setting.ThirdParty() == party && setting.Platform() == running) return setting;
  }
  return std::nullopt;
}

bool IsPartyAvailable(ThirdParty party) {
  return GetConfigFile(party) &&
         UserPrefs::UserInfoInstance().FindLinkableParty(ThirdPartyExtensions::ToThirdPartyType(party)) != nullptr;
}

Handler GetAuthHandler(const ThirdPartySettings& setting) {
  switch (setting.ThirdParty()) {
    case ThirdParty::google:
      if (Platform::IsIPhone()) return std::make_shared<AuthPlatforms::GoogleIOSAuthentication>(setting);
      if (Platform::IsAndroid()) return std::make_shared<AuthPlatforms::GoogleAndroidAuthentication>(setting);
      return std::make_shared<AuthPlatforms::GoogleOtherPlatformAuthentication>(setting);
    case ThirdParty::apple: return std::make_shared<AuthPlatforms::AppleSignIn>(setting);
    case ThirdParty::facebook:
    case ThirdParty::engine:
    case ThirdParty::none: return nullptr;
  }
  throw PelmException("Unsupported third party", ServiceUnavailable);
}

std::vector<ThirdPartySettings> LoadSettings() {
  std::vector<ThirdPartySettings> loaded;
  for (const Json& entry : Settings::Section("third_parties").Items()) {
    try {
      loaded.push_back(ThirdPartySettings::FromJson(entry));
    } catch (const std::exception& error) {
      MyDebug::LogWarning("Skipping a third party setting: {}", error.what());
    }
  }
  return loaded;
}

Task<> OnSigninSuccessAsync(LinkAccountInfo account, ThirdPartySettings setting) {
  const ThirdParty party = setting.ThirdParty();
  MyDebug::Info("Linking user with {}", party);
  Task<LinkPostResponse> linking = ThirdPartyAPIHandler::Link(account, setting);
  if (const std::exception_ptr failure = co_await FailureOf(linking)) {
    MyDebug::LogWarning("{}", MessageOf(failure));
    co_return OnLinkFailureCallback->Raise(party, AsPelmException(failure));
  }
  const LinkPostResponse answer = linking.Result();
  std::erase_if(state->myLinks, [&](const LinkPostResponse& link) { return NamesParty(link.detail, party); });
  state->myLinks.push_back(answer);
  LinkingPrefs::SetUserId(party, account.social_account_id);
  // A link just made must not be undone by an unlink owed from before.
  LinkingPrefs::DequeueSilentUnlink(party);
  OnLinkSuccessCallback->Raise(answer);
}

void OnSigninSuccess(const LinkAccountInfo& account, const ThirdPartySettings& setting) {
  OnSigninSuccessAsync(account, setting).Forget();
}

void OnSigninFailure(ThirdParty party, const PelmException& exception) {
  OnLinkFailureCallback->Raise(party, exception);
}

void AccessRevoked(const ThirdPartySettings& setting) {
  const ThirdParty party = setting.ThirdParty();
  MyDebug::Info("Access revoked for {}", party);
  LinkingPrefs::SetUserId(party, "");
  LinkingPrefs::RemoveLink(party);
  OnAccessRevoked->Raise(party);
  Unlink(party);
}

template <class... Args>
void Rewire(Event<Args...>& event, Delegate<Args...> handler) {
  event.Remove(handler);
  event.Add(std::move(handler));
}

void UnlistenCore();

void PelmInitSuccess() {
  UnlistenCore();
  if (!state->settingsGiven) {
    state->settings = LoadSettings();
    if (state->settings.empty()) FireInitFailed(PelmException("No Third Party Settings found", NotReady));
  }
  state->availableHandlers.clear();
  for (const ThirdPartySettings& setting : state->settings) {
    try {
      if (Handler handler = GetAuthHandler(setting)) state->availableHandlers.push_back(std::move(handler));
    } catch (const PelmException& error) {
      MyDebug::LogWarning("{}", error.what());
    }
  }
  Rewire(*IPlatformAuthentication::OnSignInSuccessCallback, {&OnSigninSuccess});
  Rewire(*IPlatformAuthentication::OnAccessRevoked, {&AccessRevoked});
  Rewire(*IPlatformAuthentication::OnSignInFailureCallback, {&OnSigninFailure});
  Rewire(*OnGetAllLinksSuccessCallback, {&OnGetAllLinksSuccess});
  Rewire(*OnGetAllLinksFailureCallback, {&OnGetAllLinksFailure});
  GetLinks();
}

void PelmInitFailed(const PelmException& exception) {
  UnlistenCore();
  state->initialising = false;
  OnInitializationFailed->Raise(exception);
}

void UnlistenCore() {
  PelmServices::OnInitializationFailed->Remove({&PelmInitFailed});
  PelmServices::OnServicesReady->Remove({&PelmInitSuccess});
}

Task<> GetLinksAsync() {
  if (!PelmServices::Ready()) {
    MyDebug::LogWarning("{}", kNotInitialized);
    co_return OnGetAllLinksFailureCallback->Raise(ThirdParty::none, PelmException(kNotInitialized, NotReady));
  }
  Task<LinkGetResponse> listing = ThirdPartyAPIHandler::GetLinks();
  const std::exception_ptr failure = co_await FailureOf(listing);
  if (!failure) co_return OnGetAllLinksSuccessCallback->Raise(listing.Result());
  if (!FailureAs<PelmException>(failure)) MyDebug::LogWarning("{}", MessageOf(failure));
  OnGetAllLinksFailureCallback->Raise(ThirdParty::none, AsPelmException(failure));
}

Task<> UnlinkSteps(ThirdParty party) {
  const std::optional<ThirdPartySettings> setting = GetConfigFile(party);
  MyDebug::Verbose("Calling ThirdPartyAPIHandler.Unlink for {}", party);
  if (!setting) {
    if (!UserPrefs::UserInfoInstance().linkable_parties) throw PelmException("No parties to link to", InvalidRequest);
    throw PelmException("Settings not found", Unknown);
  }
  const UnlinkResponse answer = co_await ThirdPartyAPIHandler::Unlink(*setting);
  MyDebug::Verbose("ThirdPartyAPIHandler.Unlink completed for {}. Response: {}", party, ToJson(answer).Dump());
  std::erase_if(state->myLinks, [&](const LinkPostResponse& link) { return NamesParty(link.detail, party); });
  LinkingPrefs::SetUserId(party, "");
  OnUnlinkSuccessCallback->Raise(answer);
}

Task<> UnlinkAsync(ThirdParty party) {
  if (!Ready()) {
    MyDebug::LogWarning("{}", kNotInitialized);
    OnUnlinkFailureCallback->Raise(party, PelmException(kNotInitialized, NotReady));
  } else if (const std::exception_ptr failure = co_await FailureOf(UnlinkSteps(party))) {
    if (const auto* error = FailureAs<PelmException>(failure)) {
      MyDebug::LogWarning("Unlink failed for {}: {}", party, error->what());
    } else {
      MyDebug::LogWarning("Unlink failed for {} with unexpected error: {}", party, MessageOf(failure));
    }
    LinkingPrefs::EnqueueSilentUnlink(party);
    OnUnlinkFailureCallback->Raise(party, AsPelmException(failure));
  }
  {
    const std::scoped_lock lock(state->unlinkLock);
    state->unlinkInProgress[party] = false;
  }
  MyDebug::Verbose("UnlinkAsync completed for {}, cleared in-progress flag", party);
}

}  // namespace

bool Ready() { return PelmServices::Ready() && state->initialised; }

std::vector<LinkPostResponse> LinkedInfo() { return state->myLinks; }

void Initialize(std::optional<std::vector<ThirdPartySettings>> settings) {
  if (Ready() || state->initialising) return;
  state->settingsGiven = settings.has_value();
  state->settings = std::move(settings).value_or(std::vector<ThirdPartySettings>{});
  state->initialising = true;
  if (PelmServices::Ready()) return PelmInitSuccess();
  UnlistenCore();
  PelmServices::OnInitializationFailed->Add({&PelmInitFailed});
  PelmServices::OnServicesReady->Add({&PelmInitSuccess});
  PelmServices::InitializeAsync();
}

void Link(ThirdParty party) {
  const auto refuse = [party](const char* message, PelmExceptionErrorCode code) {
    MyDebug::LogWarning("{}", message);
    OnLinkFailureCallback->Raise(party, PelmException(message, code));
  };
  if (!Ready()) return refuse(kNotInitialized, NotReady);
  if (!IsPartyAvailable(party)) return refuse("Party not available", ServiceUnavailable);
  const std::optional<ThirdPartySettings> setting = GetConfigFile(party);
  if (!setting) return refuse("Settings not found", ServiceUnavailable);
  state->linkingHandler = GetAuthHandler(*setting);
  if (state->linkingHandler) state->linkingHandler->Authenticate();
}

void Unlink(ThirdParty party) {
  MyDebug::Verbose("SocialAuthentication.Unlink called for {}", party);
  {
    const std::scoped_lock lock(state->unlinkLock);
    bool& running = state->unlinkInProgress[party];
    if (running) {
      MyDebug::LogWarning("Unlink already in progress for {}, ignoring duplicate request", party);
      return;
    }
    running = true;
  }
  UnlinkAsync(party).Forget();
}

void GetLinks() { GetLinksAsync().Forget(); }

void Update() {
  for (const Handler& handler : state->availableHandlers) handler->Update();
}

void UpdateSpecific(ThirdParty party) {
  for (const Handler& handler : state->availableHandlers) {
    if (handler->ThirdPartySettings().ThirdParty() == party) handler->Update();
  }
}

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::SocialAuthentication
