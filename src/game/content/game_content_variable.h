// The features and the levels at which they open, for this run: the default list until remote configuration replaces
// it. The content manager fills it; the unlock events that screens use stand apart, among the game's records.
#pragma once

#include "backend/data/config/content_unlock_config.h"
#include "foundation/variables/variable.h"
#include "game/records/content_model.h"

namespace Brackenhold::Game {

using GameContentVariable = VariableGeneric<Contents>;

inline PerRun<GameContentVariable> gameContentVariable{
    [] { return GameContentVariable({Pelm::Config::ContentUnlockConfig::DefaultContent()}); }};

}  // namespace Brackenhold::Game
