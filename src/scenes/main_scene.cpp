#include "scenes/game_scenes.h"

namespace Brackenhold {

void BuildMainScene([[maybe_unused]] Node& root) {}

}  // namespace Brackenhold
