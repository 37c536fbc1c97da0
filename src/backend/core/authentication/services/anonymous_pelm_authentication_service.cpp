/*
 * Presents the backend client's own player through the common service interface. Initialization
 * subscribes to the client's ready and failure events; whichever comes first ends both
 * subscriptions and is passed on as this service's own event. Signing in runs the anonymous flow
 * of the base class and uses the player's uuid as both session and external token.
 */
#include "backend/core/authentication/services/anonymous_pelm_authentication_service.h"

#include "backend/core/authentication/pelm_tools.h"
#include "backend/core/pelm_services.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Pelm::Core::Authentication::Services {
namespace {

namespace PelmServices = Pelm::Core::PelmServices;

/// Only whether the anonymous token is empty counts anywhere.
constexpr const char* kWebLoginPlaceholder = "anonymous";

}  // namespace

bool AnonymousPelmAuthenticationService::Initialized() const { return PelmServices::Ready(); }

Task<> AnonymousPelmAuthenticationService::Initialize() {
  // Both handlers are added before the client is started, so an answer raised within that call is
  // still heard.
  PelmServices::OnServicesReady->Add({this, &AnonymousPelmAuthenticationService::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Add({this, &AnonymousPelmAuthenticationService::OnPelmInitializationFailed});
  PelmServices::InitializeAsync();
  co_return;
}

void AnonymousPelmAuthenticationService::Unlisten() {
  PelmServices::OnServicesReady->Remove({this, &AnonymousPelmAuthenticationService::OnPelmServicesReady});
  PelmServices::OnInitializationFailed->Remove({this, &AnonymousPelmAuthenticationService::OnPelmInitializationFailed});
}

void AnonymousPelmAuthenticationService::OnPelmServicesReady() {
  // Ends the subscriptions before raising: a listener that calls Initialize again from the event
  // would otherwise have its new subscription removed here.
  Unlisten();
  OnInitialized->Raise(this);
}

void AnonymousPelmAuthenticationService::OnPelmInitializationFailed(const Pelm::Core::PelmException& error) {
  Unlisten();
  MyDebug::Info("Initialization failed: {}", error.what());
  OnInitializationFailed->Raise(this, PelmTools::ConvertPelmExceptionToKnownErrorCode(error.ErrorCode));
}

Task<> AnonymousPelmAuthenticationService::SignInToSpecificService() {
  const std::string& uuid = PelmServices::UserInfo().uuid;
  if (uuid.empty()) {
    MyDebug::LogWarning("Anonymous sign-in failed: UserInfo is null (PelmServices not ready)");
    SignInFailed->Raise(this, ErrorCode::ServiceUnavailable);
    co_return;
  }
  // The base class's flow raises OnSignedIn or SignInFailed; this method itself reports only the
  // missing uuid.
  UnprotectedSignInAnonymously();
  SetSessionToken(uuid);
  SetExternalToken(uuid);
}

void AnonymousPelmAuthenticationService::LoginWithWeb() {
  MyDebug::Verbose("Login with web is not supported for anonymous authentication.");
  // Makes the stored token non-empty until SignInToSpecificService writes the uuid over it.
  SetExternalToken(kWebLoginPlaceholder);
  OnWebLoginCompleted->Raise(this);
}

UserInfo AnonymousPelmAuthenticationService::GetUserInfo() const { return PelmTools::GetUserInfoFromPelm(); }

void AnonymousPelmAuthenticationService::UnLink() { OnException->Raise(ErrorCode::InvalidRequest); }

}  // namespace Brackenhold::Pelm::Core::Authentication::Services
