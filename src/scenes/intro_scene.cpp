#include "scenes/game_scenes.h"

namespace Brackenhold {

void BuildIntroScene(Node& root) { BuildPersistentRoot(root.AddChild("PersistentRoot").Stretch()); }

}  // namespace Brackenhold
