/*
 * Signs the player in through the anonymous, Google or Apple service and remembers which identity
 * is in use. The services answer through static signals, and the handlers here carry the flow on:
 * initialize, sign in, then replace the current service, store the player and raise OnSignedIn.
 * The steps share one state, where currentAuthOperation marks a running sign-in and
 * pendingRegistration a provider being linked; while either is set, a new registration is refused,
 * except that an external one may displace an anonymous sign-in. A timeout ends a sign-in that
 * hangs, and a periodic retry starts again from the stored identity.
 */
#include "backend/core/authentication/authentication_manager.h"

#include <algorithm>

#include "backend/core/authentication/authentication_prefs.h"
#include "backend/core/authentication/pelm_tools.h"
#include "backend/core/authentication/services/anonymous_pelm_authentication_service.h"
#include "backend/core/authentication/services/party_pelm_authentication_service.h"
#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "backend/core/third_party/social_authentication.h"
#include "engine/scene/node.h"
#include "engine/scene/scenes.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core::Authentication {
namespace {

using Services::AuthenticationService;
using AuthType = AuthenticationManager::AuthType;
using ErrorCode = AuthenticationManager::ErrorCode;
using Service = AuthenticationManager::Service;
namespace Social = Pelm::Core::User::ThirdPartyAuthentication::SocialAuthentication;
namespace PelmServices = Pelm::Core::PelmServices;

// The message in SignInTimeout spells out "30 seconds" as plain text, so change both together.
constexpr double kSignInTimeoutSeconds = 30;

// Lives outside the component, so a new manager can meet values left by an earlier one; OnCreated
// clears the two operation marks for that case.
struct ManagerState {
  Handle<AuthenticationManager> instance;
  std::optional<UserInfo> currentPlayerInfo;
  Service currentService;
  // Goes false as soon as a new sign-in begins, while currentService may still hold the previous
  // service. Being signed in therefore needs both.
  bool signedIn = false;
  // The type being signed in, empty when none is. The log messages call this _signingIn.
  std::optional<AuthType> currentAuthOperation;
  // Set from the choice of a provider until it is signed in or fails. It outlives the timeout,
  // which clears only the operation.
  std::optional<AuthType> pendingRegistration;
  RoutineHandle timeoutRoutine;
  RoutineHandle retryRoutine;
  // The provider that RegisterNewService takes up again once the core services are ready.
  Service pendingServiceWhileWaitingForPelm;
  bool waitingForPelmServices = false;
};

PerRun<ManagerState> state;

bool SigningIn() { return state->currentAuthOperation.has_value(); }
// Anonymous here means that no registration is half done, which is how InitializeSavedService
// reads it.
AuthType HalfWayRegisteredType() { return state->pendingRegistration.value_or(AuthType::Anonymous); }
bool IsAnonymous(const Service& service) { return service->IdentityType() == AuthType::Anonymous; }
const char* Bool(bool value) { return value ? "True" : "False"; }

/// The run-time class of a service, as the messages name it.
const char* ClassName(const Service& service) {
  switch (service->IdentityType()) {
    case AuthType::Google: return "GooglePelmAuthenticationService";
    case AuthType::Apple: return "ApplePelmAuthenticationService";
    default: return "AnonymousPelmAuthenticationService";
  }
}

// Signals hand over raw pointers. The shared one keeps the service alive while a coroutine is
// suspended.
Service Shared(AuthenticationService* service) { return service ? service->shared_from_this() : nullptr; }

void StopTimeout() {
  Component::StopRoutine(state->timeoutRoutine);
  state->timeoutRoutine = nullptr;
}

// The mark and the timer must go together: SignInTimeout checks only that some sign-in is running,
// so a timer left behind could end the next one.
void ClearSignInOperation() {
  state->currentAuthOperation.reset();
  StopTimeout();
}

void SendErrorMessage(ErrorCode code, const std::string& extraMessage) {
  try {
    // The platforms give no call stack here, so its part of the line stays empty.
    const std::string_view stack;
    const int value = static_cast<int>(code);
    // The code decides only the log level: 0 to 2 are logged as information, the rest as warnings.
    if (value >= 0 && value <= 2) {
      MyDebug::Info("Error: {} - {} -- {}", extraMessage, code, stack);
    } else {
      MyDebug::LogWarning("Error: {} - {} -- {}", extraMessage, code, stack);
    }
  } catch (const std::exception& error) {
    MyDebug::LogWarning("Error while logging error: {}", error.what());
  }
  // Outside the try block, so listeners hear of the error even when logging it throws.
  AuthenticationManager::OnError->Raise(code);
}

void SendComingException(ErrorCode code) { SendErrorMessage(code, ""); }

void SignIn(AuthenticationService* service);
void InitFailed(AuthenticationService* service, ErrorCode code);

// Either way the flow reaches SignIn: at once for an initialized service, otherwise through the
// OnInitialized signal.
void InitializeService(const Service& service) {
  const AuthType type = service->IdentityType();
  MyDebug::Verbose("Initializing {}", type);
  if (service->Initialized()) {
    MyDebug::Verbose("Service already initialized, calling SignIn for {}", type);
    return SignIn(service.get());
  }
  MyDebug::Verbose("Service not initialized, calling Initialize() for {}", type);
  service->Initialize().Forget();
}

void InitializeSavedService() {
  const AuthType halfWay = HalfWayRegisteredType();
  const Service pending = AuthenticationManager::GetAuthenticationServiceForAuthType(halfWay);
  // A half-done registration goes before the stored identity. With Google pending and Anonymous
  // stored, Google is initialized; with nothing pending, Anonymous is.
  if (halfWay != AuthType::Anonymous && halfWay != AuthenticationManager::IdentityType() && pending) {
    return InitializeService(pending);
  }
  if (const Service saved =
          AuthenticationManager::GetAuthenticationServiceForAuthType(AuthenticationManager::IdentityType())) {
    InitializeService(saved);
  }
}

// A new sign-in gets the full time, since the running timer is stopped first. Without a manager
// there is no timer at all.
void StartTimeout(AuthType type) {
  StopTimeout();
  if (AuthenticationManager* manager = AuthenticationManager::Instance()) {
    state->timeoutRoutine = manager->StartRoutine(manager->SignInTimeout(type));
  }
}

void ClearCachedPlayer() {
  // The cached player is JSON text, so "null" stands for no player.
  AuthenticationPrefs::SetCachedPlayer("null");
  AuthenticationPrefs::SetCachedPlayerId("");
}

// For a stored external identity whose token is gone. The identity must be set to Anonymous before
// the last call, which reads it to choose the service; otherwise the same tokenless provider would
// be picked again.
void ContinueAnonymously(AuthType staleType) {
  MyDebug::Info("Saved {} identity has no token - continuing anonymously on the same account", staleType);
  ClearSignInOperation();
  ClearCachedPlayer();
  AuthenticationPrefs::SetExternalToken(staleType, std::nullopt);
  AuthenticationManager::SetIdentityType(AuthType::Anonymous);
  InitializeSavedService();
}

// Starts a sign-in and handles only its failure. Success comes back through the OnSignedIn signal
// to SignInSuccess.
Task<> SignInAsync(Service service) {
  // RegisterNewService adds this handler for the time of initialization, which is over once
  // sign-in is reached.
  AuthenticationService::OnInitializationFailed->Remove({&InitFailed});
  const AuthType type = service->IdentityType();
  if (!service->Initialized()) {
    MyDebug::LogError("Service not initialized: {}", type);
    MyDebug::Verbose("SignIn early return: Service not initialized, clearing _signingIn flag");
    co_return ClearSignInOperation();
  }
  // Leaves the operation mark alone, because it may belong to the registration that is running.
  if (AuthenticationManager::Registering() && type == AuthType::Anonymous &&
      AuthenticationManager::IdentityType() == AuthType::Anonymous) {
    co_return MyDebug::Verbose("Skipping anonymous sign-in because an external registration is in progress");
  }
  if (state->currentService && state->currentService->IdentityType() == type) {
    MyDebug::Verbose("SignIn early return: Already signed in, clearing _signingIn flag");
    co_return ClearSignInOperation();
  }
  MyDebug::Verbose("Setting _signingIn = true for {}", type);
  // Set before any waiting, so a request arriving meanwhile sees the sign-in as running.
  state->currentAuthOperation = type;
  StartTimeout(type);

  Task<> signingIn;
  if (type == AuthType::Anonymous) {
    state->signedIn = false;
    AuthenticationService::SignOut();
    MyDebug::Verbose("Anonymous sign-in: invoking SignInToSpecificService()");
    signingIn = service->SignInToSpecificService();
  } else if (service->ExternalToken().empty()) {
    // The web login opens only for a provider being registered. A stored identity without a token
    // falls back to anonymous instead of putting a login page before the player.
    if (!AuthenticationManager::Registering()) co_return ContinueAnonymously(type);
    MyDebug::Info("External token is empty, logging in with web");
    // The mark and the timer stay on during the web login. LoginCompleted then calls SignIn again,
    // or LoginFailed clears them.
    co_return service->LoginWithWeb();
  } else {
    state->signedIn = false;
    AuthenticationService::SignOut();
    MyDebug::Info("ST does not exist, signing in with {}", type);
    signingIn = service->SignInToSpecificService();
  }
  if (const std::exception_ptr failure = co_await Pelm::Core::FailureOf(signingIn)) {
    MyDebug::LogWarning("Error specific signing in with {} -- {}", type, MessageOf(failure));
    MyDebug::Verbose("SignIn exception: Clearing _signingIn flag after SignInToSpecificService error");
    ClearSignInOperation();
  }
}

void SignIn(AuthenticationService* service) {
  if (const Service shared = Shared(service)) SignInAsync(shared).Forget();
}

void SignInFailed(AuthenticationService* service, ErrorCode code);

Task<> SignInSuccessAsync(Service service) {
  const AuthType type = service->IdentityType();
  MyDebug::Info("Signed in with {}", type);
  const Service current = state->currentService;
  // An anonymous sign-in that finishes late must not replace an external one: with Google current,
  // its success is dropped here.
  if (current && !IsAnonymous(current) && IsAnonymous(service)) {
    co_return MyDebug::Verbose("SignInSuccess: Ignoring anonymous sign-in because {} is already signed in",
                               current->IdentityType());
  }
  // The old service is shut down before the new one takes its place. If that fails, the old one
  // stays current and nothing of the new sign-in is stored.
  if (current) {
    if (const std::exception_ptr failure = co_await Pelm::Core::FailureOf(current->DeInitialize())) {
      SignInFailed(current.get(), ErrorCode::ServiceUnavailable);
      co_return MyDebug::LogWarning("Failed to deinitialize {} -- {}", current->IdentityType(), MessageOf(failure));
    }
  }
  state->pendingRegistration.reset();
  state->currentService = service;
  state->signedIn = true;
  ClearSignInOperation();
  AuthenticationManager::SetIdentityType(type);
  state->currentPlayerInfo = service->GetUserInfo();
  AuthenticationPrefs::SetCachedPlayer(ToJson(*state->currentPlayerInfo).Dump());
  AuthenticationPrefs::SetCachedPlayerId(state->currentPlayerInfo->uuid);
  // Raised last, so listeners that ask for the identity, the player or the running operation get
  // the new values.
  AuthenticationManager::OnSignedIn->Raise(*state->currentPlayerInfo);
}

void SignInSuccess(AuthenticationService* service) {
  if (const Service shared = Shared(service)) SignInSuccessAsync(shared).Forget();
}

void SignInFailed(AuthenticationService* service, ErrorCode code) {
  const AuthType type = service->IdentityType();
  MyDebug::Info("Sign in failed - {}", code);
  MyDebug::Verbose("SignInFailed: Clearing _signingIn flag for {}", type);
  ClearSignInOperation();
  // A failure of the anonymous service or of the stored identity is only logged. Listeners get an
  // error only for a provider that was being added.
  if (type == AuthType::Anonymous || type == AuthenticationManager::IdentityType()) return;
  state->pendingRegistration.reset();
  SendErrorMessage(code, fmt::format("Failed to sign in with {}", type));
}

void LoginCompleted(AuthenticationService* raw) {
  const Service service = Shared(raw);
  MyDebug::Verbose("Login completed for {}", ClassName(service));
  // Also lets SignInAsync take the external path, where an anonymous sign-in coming in between is
  // skipped.
  if (!IsAnonymous(service)) state->pendingRegistration = service->IdentityType();
  // Comes before the sign-in goes on, so listeners are told while the previous player is still the
  // current one.
  AuthenticationManager::OnPlayerChanging->Raise();
  // An external provider has just been marked as registering above, so its login goes on even if
  // the timeout has already cleared the operation.
  if (SigningIn() || AuthenticationManager::Registering()) {
    MyDebug::Verbose("LoginCompleted: Continuing sign-in flow for {}", ClassName(service));
    return SignIn(raw);
  }
  MyDebug::Verbose("LoginCompleted: Sign-in not in progress, clearing timeout for {}", ClassName(service));
  StopTimeout();
}

void LoginFailed(AuthenticationService* raw, ErrorCode code) {
  const Service service = Shared(raw);
  MyDebug::Info("Login failed for {} {}", ClassName(service), code);
  // Only an external provider reports its failure to listeners; an anonymous one just has its
  // operation cleared.
  if (!IsAnonymous(service)) {
    state->pendingRegistration.reset();
    SendErrorMessage(code, fmt::format("Failed to login with {}", service->IdentityType()));
  }
  MyDebug::Verbose("LoginFailed: Clearing _signingIn flag for {}", ClassName(service));
  ClearSignInOperation();
}

void InitFailed(AuthenticationService* service, ErrorCode code) {
  // Serves one registration and then removes itself; the next registration adds it again.
  AuthenticationService::OnInitializationFailed->Remove({&InitFailed});
  const AuthType type = service->IdentityType();
  MyDebug::Info("Failed to initialize {} -- {}", type, code);
  ClearSignInOperation();
  if (type == AuthType::Anonymous) return;
  state->pendingRegistration.reset();
  SendErrorMessage(code, fmt::format("Failed to initialize {}", type));
}

// Handles both a revoked access and an unlink. Losing a link other than the stored identity's only
// drops that token; losing the stored one signs the player out and starts over anonymously.
void OnLinkRemoved(AuthType type) {
  MyDebug::Info("Link removed for {}", type);
  MyDebug::Verbose("OnLinkRemoved: Clearing _signingIn flag for {}", type);
  state->pendingRegistration.reset();
  ClearSignInOperation();
  if (type != AuthenticationManager::IdentityType()) {
    AuthenticationPrefs::SetExternalToken(type, std::nullopt);
    return AuthenticationManager::OnSignedOut->Raise(type);
  }
  AuthenticationService::SignOut();
  // Must be gone from the state before the anonymous sign-in below: SignInSuccessAsync ignores an
  // anonymous success while an external service is current.
  if (const Service current = std::exchange(state->currentService, nullptr)) current->DeInitialize().Forget();
  AuthenticationService::ResetAnonymousSignInFlag();
  state->currentPlayerInfo.reset();
  ClearCachedPlayer();
  AuthenticationPrefs::SetExternalToken(type, std::nullopt);
  AuthenticationManager::SetIdentityType(AuthType::Anonymous);
  AuthenticationPrefs::SetLastNotificationReadDate(0);
  // Raised before the anonymous sign-in starts, so listeners hear of the sign-out first.
  AuthenticationManager::OnSignedOut->Raise(type);
  // Needs the identity set to Anonymous above, as it chooses the service by it.
  InitializeSavedService();
}

// OnInitializationFailed is not among these; RegisterNewService adds its handler for each
// registration.
void SubscribeToAuthService() {
  AuthenticationService::OnSignedIn->Add({&SignInSuccess});
  AuthenticationService::SignInFailed->Add({&SignInFailed});
  AuthenticationService::OnInitialized->Add({&SignIn});
  AuthenticationService::OnWebLoginFailed->Add({&LoginFailed});
  AuthenticationService::OnWebLoginCompleted->Add({&LoginCompleted});
  AuthenticationService::OnAccessRevoked->Add({&OnLinkRemoved});
  AuthenticationService::OnUnlinked->Add({&OnLinkRemoved});
  AuthenticationService::OnException->Add({&SendComingException});
}

// The signals are static and outlast the manager. InitFailed is removed as well, since a
// registration may be under way.
void UnsubscribeFromAuthService() {
  AuthenticationService::OnSignedIn->Remove({&SignInSuccess});
  AuthenticationService::SignInFailed->Remove({&SignInFailed});
  AuthenticationService::OnInitialized->Remove({&SignIn});
  AuthenticationService::OnWebLoginFailed->Remove({&LoginFailed});
  AuthenticationService::OnWebLoginCompleted->Remove({&LoginCompleted});
  AuthenticationService::OnAccessRevoked->Remove({&OnLinkRemoved});
  AuthenticationService::OnUnlinked->Remove({&OnLinkRemoved});
  AuthenticationService::OnException->Remove({&SendComingException});
  AuthenticationService::OnInitializationFailed->Remove({&InitFailed});
}

void RegisterNewService(const Service& service);

void OnPelmServicesFailedForDeferredProvider(const Pelm::Core::PelmException& error);

void OnPelmServicesReadyForDeferredProvider() {
  // Whichever of the two answers comes first ends the wait, so both handlers go together.
  PelmServices::OnServicesReady->Remove({&OnPelmServicesReadyForDeferredProvider});
  PelmServices::OnInitializationFailed->Remove({&OnPelmServicesFailedForDeferredProvider});
  // Taken out before RegisterNewService runs, because that call stores the service here again if
  // the user is still unknown.
  const Service pending = std::exchange(state->pendingServiceWhileWaitingForPelm, nullptr);
  state->waitingForPelmServices = false;
  if (!pending) {
    MyDebug::LogWarning("PelmServices became ready but no pending provider was set");
    // Without this the registration mark would stay and every later registration would be refused
    // as ongoing.
    return state->pendingRegistration.reset();
  }
  MyDebug::Verbose("PelmServices ready; proceeding with deferred initialization of {}", pending->IdentityType());
  RegisterNewService(pending);
}

void OnPelmServicesFailedForDeferredProvider(const Pelm::Core::PelmException& error) {
  PelmServices::OnServicesReady->Remove({&OnPelmServicesReadyForDeferredProvider});
  PelmServices::OnInitializationFailed->Remove({&OnPelmServicesFailedForDeferredProvider});
  state->waitingForPelmServices = false;
  MyDebug::LogWarning("PelmServices initialization failed while waiting for external provider: {} - {}",
                      error.ErrorCode, error.what());
  // Cleared before the error is raised, so a listener may start a new registration at once.
  state->pendingRegistration.reset();
  SendErrorMessage(PelmTools::ConvertPelmExceptionToKnownErrorCode(error.ErrorCode),
                   "Failed to initialize core services for authentication");
}

void RegisterNewService(const Service& service) {
  const AuthType type = service->IdentityType();
  // Marked first, since SignInAsync opens the web login only while a registration is pending.
  state->pendingRegistration = type;
  // An external provider has to wait until the core services know the user; the anonymous one goes
  // on without.
  if (type != AuthType::Anonymous && PelmServices::UserInfo().uuid.empty()) {
    MyDebug::Verbose("PelmServices.UserInfo is null; deferring {} initialization until PelmServices ready", type);
    state->pendingServiceWhileWaitingForPelm = service;
    // The signals are already subscribed, so a further choice only replaces the service that is
    // waiting.
    if (state->waitingForPelmServices) {
      return MyDebug::Verbose("Already waiting for PelmServices; updated pending provider to new selection");
    }
    state->waitingForPelmServices = true;
    // Subscribed before InitializeAsync is called, so an answer that comes at once is not missed.
    PelmServices::OnServicesReady->Add({&OnPelmServicesReadyForDeferredProvider});
    PelmServices::OnInitializationFailed->Add({&OnPelmServicesFailedForDeferredProvider});
    MyDebug::Verbose("Triggering PelmServices.InitializeAsync() for deferred external provider initialization");
    return PelmServices::InitializeAsync();
  }
  // Removing before adding keeps the handler from being subscribed twice, which would start two
  // sign-ins for one initialization.
  AuthenticationService::OnInitialized->Remove({&SignIn});
  AuthenticationService::OnInitialized->Add({&SignIn});
  AuthenticationService::OnInitializationFailed->Remove({&InitFailed});
  AuthenticationService::OnInitializationFailed->Add({&InitFailed});
  if (const Service current = state->currentService) {
    // Only the same provider with a token left is a conflict. Anonymous current and Google asked
    // for goes on; Google current with its token and Google asked for again is refused.
    if (current->IdentityType() != type || AuthenticationManager::CurrentExternalToken().empty()) {
      return InitializeService(service);
    }
    state->pendingRegistration.reset();
    return SendErrorMessage(ErrorCode::Conflict,
                            fmt::format("Service already registered: {}", current->IdentityType()));
  }
  MyDebug::Verbose("No current service. Directly initializing {} as first provider.", type);
  InitializeService(service);
}

/// The stored identity's link was removed elsewhere: linking lists none for it.
bool StoredIdentityLostItsLink(AuthType type) {
  namespace Data = Pelm::Core::User::ThirdPartyAuthentication::Data;
  // Until the link information is ready nothing is concluded, so a list not yet loaded does not
  // count as a lost link.
  if (type == AuthType::Anonymous || type != AuthenticationManager::IdentityType() || !Social::Ready()) return false;
  const Data::ThirdParty party = type == AuthType::Google  ? Data::ThirdParty::google
                                 : type == AuthType::Apple ? Data::ThirdParty::apple
                                                           : Data::ThirdParty::none;
  // An empty list counts as lost too.
  return std::ranges::none_of(Social::LinkedInfo(),
                              [&](const auto& link) { return Data::NamesParty(link.detail, party); });
}

}  // namespace

AuthenticationManager* AuthenticationManager::Instance() { return state->instance ? &*state->instance : nullptr; }

// The reference leads into the shared state, which a sign-out empties and the next sign-in
// refills; copy it to keep a value.
const std::optional<UserInfo>& AuthenticationManager::CurrentPlayerInfo() { return state->currentPlayerInfo; }
AuthType AuthenticationManager::IdentityType() { return AuthenticationPrefs::IdentityType(); }
void AuthenticationManager::SetIdentityType(AuthType type) { AuthenticationPrefs::SetIdentityType(type); }
bool AuthenticationManager::Registering() { return state->pendingRegistration.has_value(); }

bool AuthenticationManager::SigningInOrHasNonAnonymousService() {
  // An external sign-in counts from its start, before its service has become the current one.
  return (SigningIn() && *state->currentAuthOperation != AuthType::Anonymous) ||
         (state->currentService && !IsAnonymous(state->currentService));
}

// Goes by the current service, not by the stored identity, and is empty while there is no current
// service.
std::string AuthenticationManager::CurrentExternalToken() {
  if (!state->currentService) return "";
  return AuthenticationPrefs::GetExternalToken(state->currentService->IdentityType());
}

bool AuthenticationManager::SignedInWithToken() {
  return state->currentService && !CurrentExternalToken().empty() && state->signedIn;
}

bool AuthenticationManager::UserKnowinglyAuthenticated() {
  if (IdentityType() == AuthType::Anonymous) return false;
  // Until the link information is ready, a stored external identity is enough. After that at least
  // one link is needed: a stored Google identity with an empty list gives false.
  return !Social::Ready() || !Social::LinkedInfo().empty();
}

// Null without a manager as well as for a type with no service, so callers must check.
Service AuthenticationManager::GetAuthenticationServiceForAuthType(AuthType type) {
  AuthenticationManager* manager = Instance();
  if (!manager) return nullptr;
  const auto& services = manager->_authenticationServices;
  const auto found =
      std::ranges::find_if(services, [&](const Service& service) { return service->IdentityType() == type; });
  return found == services.end() ? nullptr : *found;
}

void AuthenticationManager::RegisterNewService(AuthType type) {
  MyDebug::Info("Registering new service: {}", type);
  MyDebug::Verbose("RegisterNewService state - _signingIn: {}, Registering: {}, IdentityType: {}", Bool(SigningIn()),
                   Bool(Registering()), IdentityType());
  // Otherwise linking it again would always be refused as registered already.
  if (StoredIdentityLostItsLink(type)) OnLinkRemoved(type);
  // An anonymous sign-in in flight gives way to an external provider the player asks for;
  // otherwise the check below would refuse the request.
  if (SigningIn() && !Registering() && type != AuthType::Anonymous && IdentityType() == AuthType::Anonymous) {
    MyDebug::Verbose("Overriding in-flight anonymous sign-in to register {}", type);
    ClearSignInOperation();
    AuthenticationService::ResetAnonymousSignInFlag();
  }
  MyDebug::Verbose("Post-override check - _signingIn: {}, Registering: {}", Bool(SigningIn()), Bool(Registering()));
  if (SigningIn() || Registering()) {
    MyDebug::LogWarning(
        "Cannot register {} - authentication operation already in progress (signing in: {}, registering: {})", type,
        Bool(SigningIn()), Bool(Registering()));
    return SendErrorMessage(ErrorCode::AnotherOngoingInstance,
                            "Authentication operation already in progress. Please wait.");
  }
  // Linking the stored provider again is refused only while its token is present, so one that has
  // lost its token can log in anew.
  if (SignedInWithToken() && type == IdentityType()) {
    MyDebug::LogWarning("Already registered check - SignedInWithToken: {}, authType: {}, IdentityType: {}",
                        Bool(SignedInWithToken()), type, IdentityType());
    return SendErrorMessage(ErrorCode::Conflict, fmt::format("Already registered with {}", IdentityType()));
  }
  const Service service = GetAuthenticationServiceForAuthType(type);
  if (!service) {
    MyDebug::LogWarning("Service not found for {}", type);
    return SendErrorMessage(ErrorCode::ServiceUnavailable, fmt::format("Service not found for {}", type));
  }
  MyDebug::Verbose("About to call RegisterNewService for {}", type);
  // Qualified because the plain name would find this method, which takes a type, and not the
  // function that takes a service.
  Pelm::Core::Authentication::RegisterNewService(service);
}

void AuthenticationManager::UnRegisterService() {
  const AuthType type = IdentityType();
  if (type == AuthType::Anonymous) return MyDebug::Info("No service to unregister");
  MyDebug::Info("Unregistering service: {}", type);
  // Only asks for the unlink. The state changes when OnUnlinked reaches OnLinkRemoved.
  if (const Service service = GetAuthenticationServiceForAuthType(type)) return service->UnLink();
  SendErrorMessage(ErrorCode::NotFound, fmt::format("Service not found: {}", type));
}

void AuthenticationManager::OnCreated() {
  _authenticationServices = {std::make_shared<Services::AnonymousPelmAuthenticationService>(),
                             std::make_shared<Services::GooglePelmAuthenticationService>(),
                             std::make_shared<Services::ApplePelmAuthenticationService>()};
  // A second manager removes itself and leaves the shared state and the subscriptions to the
  // first.
  if (Instance()) return GetNode().Destroy();
  state->instance = this;
  Scenes::KeepAcrossLoads(GetNode());
  if (SigningIn() || Registering()) {
    MyDebug::LogWarning(
        "AuthenticationManager found a stuck authentication state (_signingIn: {}, Registering: {}); "
        "resetting it",
        Bool(SigningIn()), Bool(Registering()));
    // A mark left by an earlier manager would block the retry and every registration.
    state->currentAuthOperation.reset();
    state->pendingRegistration.reset();
  }
  // Clears handlers left from an earlier manager before adding them, so each answer is handled
  // once.
  UnsubscribeFromAuthService();
  SubscribeToAuthService();
  StopRoutine(state->retryRoutine);
  state->retryRoutine = StartRoutine(PeriodicRetry());
  InitializeSavedService();
}

void AuthenticationManager::Tick() {
  // Runs for all the services, since one that is not current may be in the middle of its login.
  for (const Service& service : _authenticationServices) service->UpdateEvents();
}

void AuthenticationManager::OnDestroyed() {
  for (const Service& service : _authenticationServices) service->Dispose();
  // A duplicate disposes of its own services only; the subscriptions and the retry belong to the
  // first manager.
  if (Instance() != this) return;
  UnsubscribeFromAuthService();
  StopRoutine(state->retryRoutine);
}

Routine AuthenticationManager::SignInTimeout(AuthType type) {
  co_await Delay(kSignInTimeoutSeconds);
  if (SigningIn()) {
    MyDebug::Info("Authentication timeout for {} - forcing reset of _signingIn flag", type);
    // Reset directly, because ClearSignInOperation would stop this very routine. The pending
    // registration stays, so a web login that ends later is still taken up by LoginCompleted.
    state->currentAuthOperation.reset();
    if (type != AuthType::Anonymous) {
      SendErrorMessage(ErrorCode::Timeout, fmt::format("Authentication for {} timed out after 30 seconds", type));
    }
  }
  // The routine ends here by itself, so its handle is only emptied.
  state->timeoutRoutine = nullptr;
}

Routine AuthenticationManager::PeriodicRetry() {
  while (true) {
    // The delay is asked for anew each round; without a wired one it is 5 seconds.
    co_await Delay(_wiring.retryDelay ? _wiring.retryDelay() : 5);
    // Stays out of the way of a running sign-in or registration, and does nothing once a service
    // is current and signed in.
    if (!SigningIn() && !Registering() && (!state->currentService || !state->signedIn)) {
      MyDebug::Verbose("Periodic retry: Attempting to initialize authentication services");
      InitializeSavedService();
    }
  }
}

}  // namespace Brackenhold::Pelm::Core::Authentication
