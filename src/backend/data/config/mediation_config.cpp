/*
 * Turns the preferred networks into a plain list of names, sorting a copy so that the config
 * itself keeps its listed order.
 */
#include "backend/data/config/mediation_config.h"

#include <algorithm>

namespace Brackenhold::Pelm::Config {

std::vector<std::string> MediationConfig::GetSortedPreferredMediations() const {
  std::vector<MediationWidOrder> sorted = preferredMediations;
  std::ranges::stable_sort(sorted, {}, &MediationWidOrder::order);
  std::vector<std::string> names;
  for (const MediationWidOrder& mediation : sorted) names.push_back(mediation.name);
  return names;
}

}  // namespace Brackenhold::Pelm::Config
