// Signs the player in with one outside party on the running platform, and describes the account for a link.
#pragma once

#include "backend/core/errors/pelm_exception.h"
#include "backend/core/third_party/linking_data.h"
#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms {

/// A handler reports only through these events, and never throws to the caller of `Authenticate`.
class IPlatformAuthentication : public Object {
 public:
  static inline PerRun<Event<Data::LinkAccountInfo, Data::ThirdPartySettings>> OnSignInSuccessCallback;
  static inline PerRun<Event<Data::ThirdParty, PelmException>> OnSignInFailureCallback;
  /// The platform says that a stored account may no longer sign in.
  static inline PerRun<Event<Data::ThirdPartySettings>> OnAccessRevoked;

  virtual const Data::ThirdPartySettings& ThirdPartySettings() const = 0;
  virtual void Authenticate() = 0;
  /// Every frame.
  virtual void Update() = 0;
};

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms
