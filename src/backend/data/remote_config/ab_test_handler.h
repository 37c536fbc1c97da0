// The client's side of A/B tests: it draws at most one arm for the player, writes the arm's value into the cached
// configs for as long as the backend offers it, and reports the cohort.
#pragma once

#include <string>

#include "engine/core/json_tree.h"

namespace Brackenhold::Pelm::RemoteConfig::ABTestHandler {

/// Runs after every fetch, on the answer's configs or the cached ones; null for none.
void InitializeAbTesting(const Json& remoteConfigData);

/// Draws among the arms that wait for this event, unless the player is in one. Every design event comes here.
void ActivateAbTestingExperiment(const std::string& activationEvent);

}  // namespace Brackenhold::Pelm::RemoteConfig::ABTestHandler
