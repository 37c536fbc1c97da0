// The one door through which duels talk to the backend. Everything above it holds the service that the hub gives out
// and never reaches the matches client itself. Every call answers a result; a failure is a code in it, never thrown.
#pragma once

#include <optional>
#include <string>

#include "duels/core/duel_records.h"
#include "engine/core/event.h"
#include "engine/core/task.h"

namespace Brackenhold::Duels::Core {

/// The moves that cost coins, whose payments are kept while they wait for an answer.
enum class DuelMoveKind { Refresh = 0, SetWord = 1, Hint = 2, Dart = 3 };
LURBIN_ENUM_NAMES(DuelMoveKind, Refresh, SetWord, Hint, Dart);

class IDuelService {
 public:
  virtual ~IDuelService() = default;

  /// The backend client can be called now.
  virtual bool Ready() const = 0;
  /// Raised with a fresh copy whenever the client learns a newer state of a match: an answer, a poll or a push.
  virtual Event<const DuelMatch&>& MatchChanged() = 0;

  virtual Task<DuelLobbyResult> List(std::string etag) = 0;
  virtual Task<DuelSummaryResult> Summary(std::string language) = 0;
  virtual Task<DuelMatchResult> CreateWithFriend(std::string friendId, std::string language) = 0;
  virtual Task<DuelMatchResult> CreateRandom(std::string language) = 0;
  virtual Task<DuelInviteLinkResult> CreateInviteLink(std::string matchId) = 0;
  virtual Task<DuelJoinCodeResult> CreateJoinCode(std::string language) = 0;
  virtual Task<DuelMatchResult> CreateRoom(std::string language) = 0;
  virtual Task<DuelJoinCodeResult> CreateRoomCode(std::string matchId) = 0;
  virtual Task<DuelJoinCodePreview> PreviewJoinCode(std::string code) = 0;
  virtual Task<DuelMatchResult> JoinByCode(std::string code) = 0;
  virtual Task<DuelMatchResult> AcceptInvite(std::string inviterPublicId, std::string language, std::string token,
                                             std::string matchId) = 0;
  virtual Task<DuelMatchResult> Get(std::string matchId, std::optional<int> knownVersion,
                                    std::optional<DuelPresence> presence) = 0;
  virtual Task<DuelOffersResult> Offers(std::string matchId, int expectedVersion) = 0;
  virtual Task<DuelOffersResult> RefreshOffers(std::string matchId, int expectedVersion) = 0;
  virtual Task<DuelMatchResult> SetWord(std::string matchId, int expectedVersion, std::string word, DuelTier tier) = 0;
  virtual Task<DuelGuessResult> Guess(std::string matchId, int expectedVersion, std::string word,
                                      std::string clientGuessId) = 0;
  virtual Task<DuelHintResult> Hint(std::string matchId, int expectedVersion) = 0;
  virtual Task<DuelDartResult> Dart(std::string matchId, int expectedVersion) = 0;
  /// At once: the id of a move of that kind still waiting for an answer in the match's round. For SetWord the word and
  /// tier must be the pending move's; the other kinds ignore them.
  virtual std::optional<std::string> PendingMoveId(const std::string& matchId, DuelMoveKind move,
                                                   const std::string& word, DuelTier tier) = 0;
  virtual Task<DuelResult> Seen(std::string matchId, int version) = 0;
  virtual Task<DuelNudgeResult> Nudge(std::string matchId) = 0;
  virtual Task<DuelMatchResult> Decline(std::string matchId) = 0;
  virtual Task<DuelResult> Report(std::string matchId, DuelReportReason reason, std::string note) = 0;
  virtual Task<DuelMatchResult> Delete(std::string matchId) = 0;
  virtual Task<DuelMatchResult> Resign(std::string matchId) = 0;
  virtual Task<DuelMatchResult> Rematch(std::string finishedMatchId) = 0;
  /// At once: tell the backend client that the match's entry fee was paid, or settled.
  virtual void FeePaid(const std::string& matchId) = 0;
  virtual void FeeSettled(const std::string& matchId) = 0;
  /// The hub calls it when another service takes this one's place; it never listens again.
  virtual void Dispose() {}
};

}  // namespace Brackenhold::Duels::Core
