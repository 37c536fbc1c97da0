// Google in the system browser, off iPhone: the redirect comes back as a deep link, or to a local listener.
#pragma once

#include "backend/core/third_party/auth_platforms/google_ios_authentication.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms {

class GoogleOtherPlatformAuthentication final : public GoogleIOSAuthentication {
 public:
  using GoogleIOSAuthentication::GoogleIOSAuthentication;

 protected:
  Platform::OAuth::Browser GetSuitableBrowsers() const override;
};

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms
