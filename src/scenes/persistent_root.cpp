#include "scenes/game_scenes.h"

namespace Brackenhold {

void BuildPersistentRoot([[maybe_unused]] Node& root) {}

}  // namespace Brackenhold
