/*
 * Turns friend actions, nudges and invites into lists of reports, each a pair of fields and event
 * steps, and sends nothing itself. The current steps come first in each list and the older ones
 * after. EventNames and LegacyNames build lists of step names apart from the reports, so a step
 * changed in a reporting function has to be changed there too.
 */
#include "social/friends/friends_analytics.h"

#include <algorithm>

#include "engine/core/date_time.h"

namespace Brackenhold::Social::Friends::FriendsAnalytics {
namespace {

std::string NameOf(FriendAction action) { return std::string(EnumName(action)); }

}  // namespace

std::vector<Report> ForAction(FriendAction action, std::string_view status, bool succeeded) {
  // Taken once, so that the current report and an older one for the same action carry the same
  // time.
  const std::string timestamp = DateTime::UtcNow().ToString();
  CustomFields fields{{"status", std::string(status)}, {"Timestamp", timestamp}};
  if (!succeeded) fields.Set("action", NameOf(action));
  std::vector<Report> reports{{fields, {std::string(Root), succeeded ? NameOf(action) : std::string("Failed")}}};
  // Action and status must both match. Send with "FriendshipCreated" adds an older report, while
  // Accept with "RequestSent" adds none.
  for (const auto& [legacyAction, legacyStatus] : LegacyActions) {
    if (legacyAction == action && legacyStatus == status) {
      reports.emplace_back(CustomFields{{"Timestamp", timestamp}},
                           EventSteps{std::string(OldRoot), std::string(Root), NameOf(action), std::string(status)});
    }
  }
  return reports;
}

std::vector<Report> ForNudge(std::string_view source, std::string_view status) {
  const CustomFields fields{{"source", std::string(source)}, {"status", std::string(status)}};
  return {{fields, {std::string(Root), "Nudge"}}, {fields, {std::string(OldRoot), "nudgeFriend"}}};
}

std::vector<Report> ForInvite(std::string_view phase, const CustomFields& fields, const EventSteps& oldSteps) {
  // The comparison is exact, so "started" in lower case reports as "Error".
  const bool known = std::ranges::find(InvitePhases, phase) != std::end(InvitePhases);
  const std::string word(known ? phase : "Error");
  std::vector<Report> reports{{fields, {std::string(Root), "Invite", word}}};
  // The older steps come from the caller here, not from LegacyActions; an empty list means a
  // single report.
  if (!oldSteps.empty()) reports.emplace_back(fields, oldSteps);
  return reports;
}

std::vector<EventSteps> EventNames() {
  std::vector<EventSteps> names;
  // Walks the enum, so a new FriendAction gets its name here without an edit.
  for (const FriendAction action : EnumValues<FriendAction>()) names.push_back({std::string(Root), NameOf(action)});
  for (const char* last : {"Failed", "Nudge"}) names.push_back({std::string(Root), last});
  for (const std::string_view phase : InvitePhases) names.push_back({std::string(Root), "Invite", std::string(phase)});
  return names;
}

std::vector<EventSteps> LegacyNames() {
  std::vector<EventSteps> names;
  for (const auto& [action, status] : LegacyActions) {
    names.push_back({std::string(OldRoot), std::string(Root), NameOf(action), std::string(status)});
  }
  names.push_back({std::string(OldRoot), "nudgeFriend"});
  return names;
}

}  // namespace Brackenhold::Social::Friends::FriendsAnalytics
