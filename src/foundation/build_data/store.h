// The places from which the app is installed.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::inline Foundation {

enum class Store { Unknown, BetaChannel, Postman, GooglePlay, AppStore, CafeBazaar, Myket, Github, LandingPage };
LURBIN_ENUM_NAMES(Store, Unknown, BetaChannel, Postman, GooglePlay, AppStore, CafeBazaar, Myket, Github, LandingPage);

}  // namespace Brackenhold::inline Foundation
