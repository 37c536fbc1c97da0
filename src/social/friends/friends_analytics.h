// How friend actions, nudges and invites are reported: each as (fields, steps) pairs under the friends' own steps,
// and a few also under the older steps.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/analytics/analytics_provider.h"
#include "foundation/analytics/custom_fields.h"
#include "social/friends/friends_state.h"

namespace Brackenhold::Social::Friends::FriendsAnalytics {

using Report = std::pair<CustomFields, EventSteps>;

inline constexpr std::string_view Root = "Friends";
inline constexpr std::string_view OldRoot = "UserInteraction";
inline constexpr std::string_view InvitePhases[] = {"Started", "Completed", "Error"};
/// The actions and statuses that are also reported under the older steps.
inline constexpr std::pair<FriendAction, std::string_view> LegacyActions[] = {
    {FriendAction::Send, "RequestSent"},
    {FriendAction::Send, "FriendshipCreated"},
    {FriendAction::Accept, "FriendshipCreated"}};

/// `status` is the name of the answer's status, or "Error". A success reports under its action, a failure under
/// "Failed" with the action as a field; sends and acceptances that made a request or a friendship also report
/// under the older steps.
std::vector<Report> ForAction(FriendAction action, std::string_view status, bool succeeded);
std::vector<Report> ForNudge(std::string_view source, std::string_view status);
/// A phase word other than "Started" and "Completed" reports as "Error".
std::vector<Report> ForInvite(std::string_view phase, const CustomFields& fields, const EventSteps& oldSteps);

/// Every list of steps that the reports above can carry.
std::vector<EventSteps> EventNames();
std::vector<EventSteps> LegacyNames();

}  // namespace Brackenhold::Social::Friends::FriendsAnalytics
