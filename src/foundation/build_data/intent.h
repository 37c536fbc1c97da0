// What an Android intent asks another app to do.
#pragma once

#include <string_view>
#include <utility>

#include "engine/core/enum_names.h"

namespace Brackenhold::inline Foundation {

enum class Intent { ActionView, ActionEdit };
LURBIN_ENUM_NAMES(Intent, ActionView, ActionEdit);

/// The name of each action's constant in Android's intent class.
inline constexpr std::pair<Intent, std::string_view> IntentActions[] = {{Intent::ActionView, "ACTION_VIEW"},
                                                                        {Intent::ActionEdit, "ACTION_EDIT"}};

}  // namespace Brackenhold::inline Foundation
