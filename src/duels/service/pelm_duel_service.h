// The duel service over the matches facade, always with the word-duel ruleset: its answers become duel records and its
// failures duel codes, so nothing above ever sees a matches record or an exception of the backend.
#pragma once

#include <memory>
#include <string>

#include "backend/matches/matches.h"
#include "duels/core/duel_service.h"

namespace Brackenhold::Duels {

// Answers duel requests as coroutines where the result has to be awaited, and at once for
// readiness, pending move ids and the two fee notices. The one matches type in its signatures is
// the parameter of a private handler, while listeners get a DuelMatch through the event. No member
// holds a match, so a caller names the match by its id in each move, and next to it the version it
// expects.
class PelmDuelService final : public Core::IDuelService, public Object {
 public:
  PelmDuelService();
  ~PelmDuelService() override;

  /// The duels' share root, under which invite and join-code links are built.
  static std::string InviteLinkBase();

  bool Ready() const override;
  // The reference is to a member, so it is valid only as long as the service lives.
  Event<const Core::DuelMatch&>& MatchChanged() override { return _matchChanged; }
  Task<Core::DuelLobbyResult> List(std::string etag) override;
  Task<Core::DuelSummaryResult> Summary(std::string language) override;
  Task<Core::DuelMatchResult> CreateWithFriend(std::string friendId, std::string language) override;
  Task<Core::DuelMatchResult> CreateRandom(std::string language) override;
  Task<Core::DuelInviteLinkResult> CreateInviteLink(std::string matchId) override;
  Task<Core::DuelJoinCodeResult> CreateJoinCode(std::string language) override;
  // A room and its code are two steps: DuelFlow opens the room here, then passes the id of the
  // match it got to CreateRoomCode for the link to share.
  Task<Core::DuelMatchResult> CreateRoom(std::string language) override;
  Task<Core::DuelJoinCodeResult> CreateRoomCode(std::string matchId) override;
  // DuelFlow asks this before JoinByCode: the preview tells whether joining starts a duel or makes
  // a friend, which the player has to confirm first.
  Task<Core::DuelJoinCodePreview> PreviewJoinCode(std::string code) override;
  Task<Core::DuelMatchResult> JoinByCode(std::string code) override;
  Task<Core::DuelMatchResult> AcceptInvite(std::string inviterPublicId, std::string language, std::string token,
                                           std::string matchId) override;
  // Both optionals may be empty, as they are when DuelFlow follows a route to a match.
  Task<Core::DuelMatchResult> Get(std::string matchId, std::optional<int> knownVersion,
                                  std::optional<Core::DuelPresence> presence) override;
  Task<Core::DuelOffersResult> Offers(std::string matchId, int expectedVersion) override;
  Task<Core::DuelOffersResult> RefreshOffers(std::string matchId, int expectedVersion) override;
  Task<Core::DuelMatchResult> SetWord(std::string matchId, int expectedVersion, std::string word,
                                      Core::DuelTier tier) override;
  Task<Core::DuelGuessResult> Guess(std::string matchId, int expectedVersion, std::string word,
                                    std::string clientGuessId) override;
  Task<Core::DuelHintResult> Hint(std::string matchId, int expectedVersion) override;
  Task<Core::DuelDartResult> Dart(std::string matchId, int expectedVersion) override;
  std::optional<std::string> PendingMoveId(const std::string& matchId, Core::DuelMoveKind move, const std::string& word,
                                           Core::DuelTier tier) override;
  Task<Core::DuelResult> Seen(std::string matchId, int version) override;
  Task<Core::DuelNudgeResult> Nudge(std::string matchId) override;
  Task<Core::DuelMatchResult> Decline(std::string matchId) override;
  Task<Core::DuelResult> Report(std::string matchId, Core::DuelReportReason reason, std::string note) override;
  Task<Core::DuelMatchResult> Delete(std::string matchId) override;
  Task<Core::DuelMatchResult> Resign(std::string matchId) override;
  Task<Core::DuelMatchResult> Rematch(std::string finishedMatchId) override;
  void FeePaid(const std::string& matchId) override;
  void FeeSettled(const std::string& matchId) override;
  void Dispose() override;

 private:
  void Attach();
  void OnSdkMatchChanged(const std::shared_ptr<Pelm::Matches::Logic::Match>& match);

  Event<const Core::DuelMatch&> _matchChanged;
  bool _attached = false;
  bool _disposed = false;
};

namespace DuelServiceChoice {
// The pointer shares ownership, so a coroutine that keeps its own copy keeps the service alive
// across its awaits.
std::shared_ptr<Core::IDuelService> Create();
/// There is no second implementation.
inline bool UseFake() { return false; }
}  // namespace DuelServiceChoice

}  // namespace Brackenhold::Duels
