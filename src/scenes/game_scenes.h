// What each scene is made of. Components meet their first hooks in the order of the tree.
#pragma once

#include "engine/scene/node.h"

namespace Brackenhold {

void BuildIntroScene(Node& root);
void BuildMenuScene(Node& root);
void BuildMainScene(Node& root);

/// The managers that the intro scene brings and that then outlive it.
void BuildPersistentRoot(Node& root);

}  // namespace Brackenhold
