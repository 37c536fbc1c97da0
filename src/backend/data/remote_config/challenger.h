// One arm of an experiment, and the draw among arms.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace Brackenhold::Pelm::RemoteConfig {

struct Challenger {
  /// Also the name of the cohort.
  std::string ChallengerId;
  double WeightInExperiment = 0;
  /// What replaces the config under `KeyToChallenge`.
  Json StringConfig;
  std::string KeyToChallenge;
  /// "session_start" or the name of a design event.
  std::string ActivationEvent;
  std::string ExperimentId;
  double ExperimentTargetPercent = 0;
  double PercentInExperiment = 0;
  /// The arm's share of all players, and the only figure that the draw uses.
  double PercentInWholeUsers = 0;

  LURBIN_JSON(ChallengerId, WeightInExperiment, StringConfig, KeyToChallenge, ActivationEvent, ExperimentId,
              ExperimentTargetPercent, PercentInExperiment, PercentInWholeUsers)
};

struct ABTestingConfig {
  std::vector<Challenger> Challengers;

  LURBIN_JSON(Challengers)
};

/// Some arm is picked with the sum of the shares as its chance, and each in proportion to its own.
std::optional<Challenger> PickAChallenger(std::vector<Challenger> challengers);

}  // namespace Brackenhold::Pelm::RemoteConfig
