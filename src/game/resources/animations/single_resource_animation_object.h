// A flying token: a resource's icon with an amount.
#pragma once

#include <string_view>

#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Game {

struct SingleResourceAnimationObject {
  Node& node;
  Picture& resourceIcon;
  Label& resourceAmount;
};

/// Builds a token in the middle of `root`.
using TokenTemplate = SingleResourceAnimationObject (*)(Node& root, const Sprite& icon, std::string_view amount);

}  // namespace Brackenhold::Game
