#include "scenes/game_scenes.h"

namespace Brackenhold {

void BuildMenuScene([[maybe_unused]] Node& root) {}

}  // namespace Brackenhold
