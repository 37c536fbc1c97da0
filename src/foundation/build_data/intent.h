// What an Android intent asks another app to do.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::inline Foundation {

enum class Intent { ActionView, ActionEdit };
LURBIN_ENUM_NAMES(Intent, ActionView, ActionEdit);

}  // namespace Brackenhold::inline Foundation
