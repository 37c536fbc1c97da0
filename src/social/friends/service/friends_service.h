// The game's one entry to friends: it keeps the signed-in player's lists, fetches them, runs friend actions and
// requests by code, applies each answer at once, says what to tell the player, and announces requests received and
// accepted. `Changed` follows every change of the lists, counts or busy marks.
//
//   const FriendActionOutcome outcome = co_await FriendsService::Act(FriendAction::Accept, entry);
//   if (outcome.MessageTerm) FriendsToast::Show(*outcome.MessageTerm);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "foundation/analytics/analytics_provider.h"
#include "foundation/analytics/custom_fields.h"
#include "social/friends/friends_state.h"
#include "social/friends/service/friends_api.h"

namespace Brackenhold::Social::Friends::FriendsService {

/// A loaded list fetched more lately than this is not fetched again unless forced.
inline constexpr double MinRefreshSeconds = 15;
/// A request younger than this is announced on a device that never saw the account's requests.
inline constexpr double FreshRequestSeconds = 600;
/// More acceptances found at once announce none.
inline constexpr int MaxAcceptedAnnouncements = 3;
inline constexpr std::size_t MaxRequesters = 500;
inline constexpr std::string_view PendingRequestsKeyPrefix = "Friends.PendingOutgoing.";
inline constexpr std::string_view RequestersKeyPrefix = "Friends.Requesters.";
inline constexpr std::string_view SeenIncomingKeyPrefix = "Friends.SeenIncoming.";
inline constexpr std::string_view NewestFriendshipKeyPrefix = "Friends.NewestFriendship.";

// What tests replace; the game keeps the defaults.
std::shared_ptr<IFriendsApi>& Api();
/// Real seconds since the start, whatever the game's time scale.
std::function<double()>& Clock();
std::function<DateTime()>& UtcNow();
std::function<void(const CustomFields&, const EventSteps&)>& TrackEvent();

/// Not refused by the backend, and the backend can be called.
bool Ready();
/// The backend refused friends to this player: until the next start, nothing is asked of it.
bool Unavailable();
/// The Retry-After of the last failed list fetch; none after a successful one.
std::optional<int> RetryAfterSeconds();
/// The lists of the signed-in player; another player's replace them first.
const FriendsState& State();
std::string SelfUuid();
std::string SelfCode();
int IncomingCount();
FriendRelation RelationOf(const std::string& uuid);
bool IsBusy(const std::string& uuid);
std::string UnreadyMessage();

/// True when every fetch of the kinds succeeded.
Task<bool> Refresh(bool force, std::vector<FriendListKind> kinds);
Task<bool> RefreshAll(bool force);
/// A fetch of a kind already running is shared.
Task<bool> Fetch(FriendListKind kind, bool force);
/// Never fails: every failure is an outcome with its term. A second action on a player already busy does nothing.
Task<FriendActionOutcome> Act(FriendAction action, FriendEntry target);
/// Sends a request by a typed or pasted code.
Task<FriendActionOutcome> SendByCode(std::string rawCode);

Event<>& Changed();
/// Another player has sent this player a request.
Event<FriendProfile>& RequestReceived();
/// Another player has accepted this player's request.
Event<FriendProfile>& RequestAccepted();

/// At load: a change of signed-in player replaces the lists and fetches the new player's.
void ListenForAccountChanges();
/// Back to the start: no account, nothing loaded, available.
void Reset();

}  // namespace Brackenhold::Social::Friends::FriendsService

namespace Brackenhold::Social::Friends::FriendActionMessages {

inline constexpr std::string_view InvalidCodeTerm = "Friends/Msg/InvalidCode";
inline constexpr std::string_view OwnCodeTerm = "Friends/Msg/OwnCode";

/// What to tell the player of an answer; none tells nothing.
std::optional<std::string> For(FriendAction action, FriendStatus status);

}  // namespace Brackenhold::Social::Friends::FriendActionMessages
