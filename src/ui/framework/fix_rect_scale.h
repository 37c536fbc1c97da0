// A marker for nodes whose scale is meant to stay as authored. It has no behaviour.
#pragma once

#include "engine/scene/component.h"

namespace Brackenhold::Ui {

class FixRectScale final : public Component {};

}  // namespace Brackenhold::Ui
