// Keeps a bubble on the screen.
#pragma once

#include "engine/scene/node.h"

namespace Brackenhold::Ui {

/// The shift along one axis that brings the content inside the container, or centres it where it is too large.
float CalculateClampOffset(float contentMin, float contentMax, float containerMin, float containerMax);

/// Moves `block` so that at full scale it lies inside its parent, less `margin`.
void KeepInsideParent(Node& block, Insets margin);

}  // namespace Brackenhold::Ui
