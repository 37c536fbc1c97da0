// The app's identity front: which identity the player uses (the anonymous backend player, or a Google or Apple
// account linked to it), kept across runs. It signs in with that identity at start, retries in the background, and
// links or unlinks an external identity when the profile asks.
//
// All its state is class-level; the one component brings it to life, ticks the services and runs its two routines.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "backend/core/authentication/known_exceptions.h"
#include "backend/core/authentication/services/authentication_service.h"
#include "backend/core/authentication/user_info.h"
#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace Brackenhold::Pelm::Core::Authentication {

class AuthenticationManager final : public Component {
 public:
  using AuthType = Services::AuthType;
  using ErrorCode = KnownExceptions::AuthenticationKnownErrorCode;
  using Service = std::shared_ptr<Services::AuthenticationService>;

  struct Wiring {
    /// Seconds between the background retries, read anew for each.
    double (*retryDelay)() = nullptr;
  };

  static inline PerRun<Event<UserInfo>> OnSignedIn;
  static inline PerRun<Event<AuthType>> OnSignedOut;
  /// Before a linked account makes another player the local one.
  static inline PerRun<Event<>> OnPlayerChanging;
  static inline PerRun<Event<ErrorCode>> OnError;

  /// The sign-in services' events are pumped in the frames that run: those that a platform's sign-in answers come
  /// with wake the loop.
  explicit AuthenticationManager(Wiring wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  static AuthenticationManager* Instance();
  static const std::optional<UserInfo>& CurrentPlayerInfo();
  static AuthType IdentityType();
  static void SetIdentityType(AuthType type);

  /// The player chose an external identity, and linking has not shown that it lost its link.
  static bool UserKnowinglyAuthenticated();
  static bool SignedInWithToken();
  static bool Registering();
  static bool SigningInOrHasNonAnonymousService();
  static std::string CurrentExternalToken();

  /// Links and signs in with an external identity; errors come as `OnError`.
  static void RegisterNewService(AuthType type);
  /// Unlinks the stored external identity.
  static void UnRegisterService();

  /// The first service of that kind, or null.
  static Service GetAuthenticationServiceForAuthType(AuthType type);

  /// Ends a sign-in that has not answered in 30 s; run by the manager on itself.
  Routine SignInTimeout(AuthType type);

 private:
  void OnCreated() override;
  void Tick() override;
  void OnDestroyed() override;

  Routine PeriodicRetry();

  Wiring _wiring;
  std::vector<Service> _authenticationServices;
};

}  // namespace Brackenhold::Pelm::Core::Authentication
