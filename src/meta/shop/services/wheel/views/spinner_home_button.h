// The home's prize-wheel button, which the home layout finds by its name, "SpinnerHomeButton".
#pragma once

#include "engine/ui/button.h"
#include "meta/shop/services/wheel/spinner_home_button.h"

namespace Brackenhold::Meta::Shop {

struct SpinnerHomeButtonParts {
  Node& node;
  Button& button;
  SpinnerHomeButtonUnlockable& unlockable;
  SpinnerHomeButtonBadge& badge;
};

/// The caller binds the tap.
SpinnerHomeButtonParts BuildSpinnerHomeButton(Node& parent);

}  // namespace Brackenhold::Meta::Shop
