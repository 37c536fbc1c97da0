// How invites to friends are reported: under the friends' own steps, then under the steps of whoever asked.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/analytics/analytics_provider.h"
#include "foundation/analytics/custom_fields.h"

namespace Brackenhold::Social::Friends::FriendsAnalytics {

using Report = std::pair<CustomFields, EventSteps>;

/// A phase word other than "Started" and "Completed" reports as "Error".
inline std::vector<Report> ForInvite(std::string_view phase, const CustomFields& fields, const EventSteps& steps) {
  const std::string word(phase == "Started" || phase == "Completed" || phase == "Error" ? phase : "Error");
  std::vector<Report> reports{{fields, {"Friends", "Invite", word}}};
  if (!steps.empty()) reports.emplace_back(fields, steps);
  return reports;
}

}  // namespace Brackenhold::Social::Friends::FriendsAnalytics
