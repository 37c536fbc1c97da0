// The matches service's own rules, apart from its routes: answer codes, how a match is stored and shown to each of
// its readers, and what happens between requests (random seats paired, bots filling and playing, idle matches
// expiring).
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "local_backend/call.h"
#include "local_backend/matches/duel_match.h"

namespace Brackenhold::LocalBackend::Matches {

enum Code {
  kOk = 0,
  kCreated = 1,
  kNotFound = 2,
  kNotYourTurn = 3,
  kVersionConflict = 4,
  kInvalidMove = 5,
  kMatchExists = 9,
  kMaxActive = 10,
  kBlocked = 11,
  kNotFriends = 12,
  kNudgeTooSoon = 13,
  kNudgeSent = 14,
  kRulesetUnavailable = 15,
  kStateTooLarge = 19,
  kMatchEnded = 20,
  kIllegalSelf = 21,
  kMatchFull = 25,
  kCodeExpired = 27,
  kFriendCannotPlay = 28,
  kMatchesBanned = 30,
  kNotAWord = 1000,
  kWordNotOffered = 1001,
  kNotUnlocked = 1002,
  kNothingToReveal = 1003,
  kAlreadyGuessed = 1004,
};

/// A reader's "watching" or "playing" lasts this long after the read that said so.
inline constexpr std::int64_t kPresenceSeconds = 10;

/// The HTTP status that goes with a code.
int StatusOf(int code);
/// {"detail": {"code", "message"}} and the members of `more`.
HttpReply Answer(int code, const std::string& message, const Json& more = Json());

/// Ends the request with a code; what the request wrote is undone. A refusal about a match carries it.
class MatchRefusal : public std::runtime_error {
 public:
  MatchRefusal(int code, const std::string& message, Json more = Json())
      : std::runtime_error(message), code(code), more(std::move(more)) {}

  int code;
  Json more;
};

/// Players' marks that the service keeps: who has called it, and who may not.
namespace Callers {
void Mark(const Context& context, const std::string& player);
bool HasCalled(const Context& context, const std::string& player);
bool IsBanned(const Context& context, const std::string& player);
void SetBanned(const Context& context, const std::string& player, bool banned);
}  // namespace Callers

std::optional<DuelMatch> Load(const Context& context, const std::string& id);
/// Stores the match, its seats' index and when it was changed.
void Save(const Context& context, DuelMatch& match);
/// Raises the version: every change but the ones that readers keep at the same version.
void Changed(const Context& context, DuelMatch& match);
/// The ids of every match in which the player holds a seat.
std::vector<std::string> MatchesOf(const Context& context, const std::string& player);

/// The match as that player reads it.
Json Render(const Context& context, const DuelMatch& match, const std::string& reader);
/// The seat's presence as others see it.
std::string PresenceOf(const Context& context, const DuelMatch& match, int seat);
/// Finished rounds of every match that the two players shared, bot matches aside.
int RoundsTogether(const Context& context, const std::string& first, const std::string& second);

/// Starts the match's first round with the seat that started the duel as its setter.
void StartFirstRound(DuelMatch& match, std::int64_t now);
/// Tells a seat's player that a match changed, or sends another kind of match push.
void PushTo(const Context& context, const DuelMatch& match, int seat, std::string_view kind);
void PushChange(const Context& context, const DuelMatch& match, int seat);
/// When the seat may nudge its opponent next.
std::int64_t NextNudgeAt(const DuelMatch& match, int sender);

/// Ends the match; before its first guess a fee is given back or let off, and a player who won gets the duel coins.
void End(const Context& context, DuelMatch& match, const std::string& status, const std::string& reason);
/// Ends the match given up by that seat, which the other seat wins.
void Forfeit(const Context& context, DuelMatch& match, int seat, const std::string& status, const std::string& reason);
/// Applies the fee flags that ride on seen and move; they never raise the version.
void ApplyFeeFlags(DuelMatch& match, int seat, const Json& body);

/// What happens with time rather than at a player's request, run before each request.
void Settle(const Context& context);

}  // namespace Brackenhold::LocalBackend::Matches
