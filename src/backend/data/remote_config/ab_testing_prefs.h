// What the device remembers of experiments: the player's cohort, and the arms they were already offered.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::Pelm::RemoteConfig {

/// The cohort of players who are in no arm.
inline constexpr std::string_view NoCohortName = "Default";

namespace ABTestingPrefs {

std::string GetLastExperimentId();
void SetLastExperimentId(std::string_view id);

std::vector<std::string> GetSeenChallengers();
/// An empty list changes nothing.
void SetSeenChallengers(const std::vector<std::string>& ids);

}  // namespace ABTestingPrefs
}  // namespace Brackenhold::Pelm::RemoteConfig
