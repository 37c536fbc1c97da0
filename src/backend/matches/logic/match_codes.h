// The matches service's vocabulary: its answer codes, the wire names of every match enumeration and how a wire text
// is read into one. Reading never fails: an unlisted text is the enumeration's unknown value.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/enum_names.h"

namespace Brackenhold::Pelm::Matches::Logic {

/// The code in an answer's "detail". Ruleset codes from 1000 up read as Unknown here.
enum class MatchCode {
  Unknown = -1,
  Ok = 0,
  Created = 1,
  NotFound = 2,
  NotYourTurn = 3,
  VersionConflict = 4,
  InvalidMove = 5,
  MatchExists = 9,
  MaxActive = 10,
  Blocked = 11,
  NotFriends = 12,
  NudgeTooSoon = 13,
  NudgeSent = 14,
  RulesetUnavailable = 15,
  QuotaExceeded = 16,
  Throttled = 17,
  StateTooLarge = 19,
  MatchEnded = 20,
  IllegalSelf = 21,
  FriendRefused = 22,
  MatchError = 24,
  MatchFull = 25,
  SeatsUnavailable = 26,
  CodeExpired = 27,
  FriendCannotPlay = 28,
  MatchesOff = 29,
  MatchesBanned = 30,
  NotEnoughCurrency = 31,
};
LURBIN_ENUM_NAMES(MatchCode, Unknown, Ok, Created, NotFound, NotYourTurn, VersionConflict, InvalidMove, MatchExists,
                  MaxActive, Blocked, NotFriends, NudgeTooSoon, NudgeSent, RulesetUnavailable, QuotaExceeded, Throttled,
                  StateTooLarge, MatchEnded, IllegalSelf, FriendRefused, MatchError, MatchFull, SeatsUnavailable,
                  CodeExpired, FriendCannotPlay, MatchesOff, MatchesBanned, NotEnoughCurrency);

enum class MatchStatus { Unknown = 0, Invited = 1, Open = 2, Active = 3, Ended = 4, Expired = 5 };
LURBIN_ENUM_NAMES(MatchStatus, Unknown, Invited, Open, Active, Ended, Expired);

enum class MatchEndReason {
  None = 0,
  Unknown = 1,
  Finished = 2,
  Deleted = 3,
  Blocked = 4,
  Expired = 5,
  Declined = 6,
  Redundant = 7
};
LURBIN_ENUM_NAMES(MatchEndReason, None, Unknown, Finished, Deleted, Blocked, Expired, Declined, Redundant);

/// How a match was started.
enum class MatchFlow { None = 0, Unknown = 1, Random = 2, Challenge = 3, Room = 4, Code = 5, Link = 6 };
LURBIN_ENUM_NAMES(MatchFlow, None, Unknown, Random, Challenge, Room, Code, Link);

enum class MatchFeeStatus {
  None = 0,
  Unknown = 1,
  Due = 2,
  Paid = 3,
  RefundOwed = 4,
  Settled = 5,
  Waived = 6,
  Carried = 7
};
LURBIN_ENUM_NAMES(MatchFeeStatus, None, Unknown, Due, Paid, RefundOwed, Settled, Waived, Carried);

enum class MatchOrigin { Unknown = 0, Friend = 1, Random = 2 };
LURBIN_ENUM_NAMES(MatchOrigin, Unknown, Friend, Random);

/// The number is the rank: a higher one is livelier.
enum class MatchPresence { Unknown = 0, Offline = 1, Online = 2, Watching = 3, Playing = 4 };
LURBIN_ENUM_NAMES(MatchPresence, Unknown, Offline, Online, Watching, Playing);

enum class MatchReportReason { Name = 1, Behaviour = 2, Other = 3 };
LURBIN_ENUM_NAMES(MatchReportReason, Name, Behaviour, Other);

namespace MatchesNames {

MatchCode Code(int number);
MatchStatus Status(std::string_view text);
MatchEndReason EndReason(std::string_view text);
MatchFlow Flow(std::string_view text);
MatchFeeStatus FeeStatus(std::string_view text);
MatchOrigin Origin(std::string_view text);
MatchPresence Presence(std::string_view text);

/// The wire name of Offline to Playing; none for anything else.
std::optional<std::string> PresenceName(MatchPresence presence);
/// What a reader says of itself in a query: only watching and playing are worth sending.
std::optional<std::string> PresenceQuery(MatchPresence presence);
int PresenceRank(MatchPresence presence);
std::string ReportReasonName(MatchReportReason reason);

}  // namespace MatchesNames
}  // namespace Brackenhold::Pelm::Matches::Logic
