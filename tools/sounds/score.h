// Every sound of the game, written as notes.
#pragma once

#include <map>
#include <string>

#include "sounds/track.h"

namespace Brackenhold::Sounds {

/// By the names that ui/kit/sounds.h gives them.
std::map<std::string, Track> ComposeSounds();

}  // namespace Brackenhold::Sounds
