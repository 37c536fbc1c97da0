// Turns the backend's answer into the config models and stores every one of them.
#pragma once

#include "engine/core/json_tree.h"

namespace Brackenhold::Pelm::Config {

/// Takes the answer's two objects, null where it has none. A model whose entry is missing or unreadable gets its
/// defaults, and without the remote configs all do.
void FillModels(const Json* remoteConfigs, const Json* exchangeRates);

/// Reads every model's stored copy that no one has read yet.
void LoadStoredModels();

}  // namespace Brackenhold::Pelm::Config
