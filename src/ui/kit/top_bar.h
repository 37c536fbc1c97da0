// Marks a screen's top bar: its title and the buttons beside it.
#pragma once

#include "engine/scene/component.h"

namespace Brackenhold::Ui::Kit {

/// The messages that slide down from the top of the screen rest below it, so that what it holds stays in sight and in
/// reach while they show.
class TopBar final : public Component {};

}  // namespace Brackenhold::Ui::Kit
