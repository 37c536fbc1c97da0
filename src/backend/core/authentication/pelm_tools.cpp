/*
 * Translates the backend client's error codes and player record into the authentication layer's
 * own types, keeping no state.
 */
#include "backend/core/authentication/pelm_tools.h"

#include "backend/core/pelm_services.h"

namespace Brackenhold::Pelm::Core::Authentication::PelmTools {

using Known = KnownExceptions::AuthenticationKnownErrorCode;
using Pelm::Core::PelmExceptionErrorCode;

Known ConvertPelmExceptionToKnownErrorCode(PelmExceptionErrorCode code) {
  const int value = static_cast<int>(code);
  // The cast relies on both enums using the same numbers in these two ranges, so 51 becomes
  // InvalidToken. Canceled and NotReady are matched by name below instead.
  if ((value >= 0 && value <= 5) || (value >= 50 && value <= 59)) return static_cast<Known>(value);
  if (code == PelmExceptionErrorCode::Canceled) return Known::Canceled;
  if (code == PelmExceptionErrorCode::NotReady) return Known::NotReady;
  return Known::Unknown;
}

UserInfo GetUserInfoFromPelm() {
  const Pelm::Core::UserInfo& player = Pelm::Core::PelmServices::UserInfo();
  // Properties that are no object become an empty one, so callers may look up keys without
  // checking the kind first.
  return {.name = player.name,
          .username = player.username,
          .uuid = player.uuid,
          .custom_properties = player.custom_properties.IsObject() ? player.custom_properties : Json::Object()};
}

}  // namespace Brackenhold::Pelm::Core::Authentication::PelmTools
