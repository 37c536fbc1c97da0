#include "backend/core/third_party/auth_platforms/google_other_platform_authentication.h"

#include "platform/device.h"

namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms {

Platform::OAuth::Browser GoogleOtherPlatformAuthentication::GetSuitableBrowsers() const {
  const bool phone = Platform::IsAndroid() || Platform::IsIPhone();
  return phone ? Platform::OAuth::Browser::DeepLink : Platform::OAuth::Browser::StandaloneWithListener;
}

}  // namespace Brackenhold::Pelm::Core::User::ThirdPartyAuthentication::AuthPlatforms
