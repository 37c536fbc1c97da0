// A duel service for posing the duel screens: it draws sample words and answers everything else as unavailable.
#pragma once

#include <memory>
#include <string>

#include "duels/core/duel_service.h"

namespace Brackenhold::Gallery {

// Holds one set of offers, given at construction, and no match. A call that draws words succeeds
// with that set; calls that would create, change or fetch something answer with a failed result
// rather than an exception, so a screen under pose gets a reply to each request. Arguments are
// ignored throughout.
class ExhibitDuelService final : public Duels::Core::IDuelService {
 public:
  using DuelMatch = Duels::Core::DuelMatch;

  explicit ExhibitDuelService(Duels::Core::DuelOffers offers) : _offers(std::move(offers)) {}

  // Ready from the start, although nearly every request is then refused.
  bool Ready() const override { return true; }
  // Gives out the service's own event, which this class does not raise. Subscribers can attach as
  // usual, but must not use the reference after the service is gone.
  Event<const DuelMatch&>& MatchChanged() override { return _changed; }

  Task<Duels::Core::DuelOffersResult> Offers(std::string, int) override { return Drawn(_offers); }
  // A refresh brings the same words as the first draw, so the picture stays the same however often
  // it is asked for.
  Task<Duels::Core::DuelOffersResult> RefreshOffers(std::string, int) override { return Drawn(_offers); }

  Task<Duels::Core::DuelLobbyResult> List(std::string) override { return No<Duels::Core::DuelLobbyResult>(); }
  Task<Duels::Core::DuelSummaryResult> Summary(std::string) override { return No<Duels::Core::DuelSummaryResult>(); }
  Task<Duels::Core::DuelMatchResult> CreateWithFriend(std::string, std::string) override { return NoMatch(); }
  Task<Duels::Core::DuelMatchResult> CreateRandom(std::string) override { return NoMatch(); }
  Task<Duels::Core::DuelInviteLinkResult> CreateInviteLink(std::string) override {
    return No<Duels::Core::DuelInviteLinkResult>();
  }
  Task<Duels::Core::DuelJoinCodeResult> CreateJoinCode(std::string) override {
    return No<Duels::Core::DuelJoinCodeResult>();
  }
  Task<Duels::Core::DuelMatchResult> CreateRoom(std::string) override { return NoMatch(); }
  Task<Duels::Core::DuelJoinCodeResult> CreateRoomCode(std::string) override {
    return No<Duels::Core::DuelJoinCodeResult>();
  }
  Task<Duels::Core::DuelJoinCodePreview> PreviewJoinCode(std::string) override {
    return No<Duels::Core::DuelJoinCodePreview>();
  }
  Task<Duels::Core::DuelMatchResult> JoinByCode(std::string) override { return NoMatch(); }
  Task<Duels::Core::DuelMatchResult> AcceptInvite(std::string, std::string, std::string, std::string) override {
    return NoMatch();
  }
  Task<Duels::Core::DuelMatchResult> Get(std::string, std::optional<int>,
                                         std::optional<Duels::Core::DuelPresence>) override {
    return NoMatch();
  }
  Task<Duels::Core::DuelMatchResult> SetWord(std::string, int, std::string, Duels::Core::DuelTier) override {
    return NoMatch();
  }
  Task<Duels::Core::DuelGuessResult> Guess(std::string, int, std::string, std::string) override {
    return No<Duels::Core::DuelGuessResult>();
  }
  Task<Duels::Core::DuelHintResult> Hint(std::string, int) override { return No<Duels::Core::DuelHintResult>(); }
  Task<Duels::Core::DuelDartResult> Dart(std::string, int) override { return No<Duels::Core::DuelDartResult>(); }
  // Answers directly, not through a task: no move is ever waiting to be sent again.
  std::optional<std::string> PendingMoveId(const std::string&, Duels::Core::DuelMoveKind, const std::string&,
                                           Duels::Core::DuelTier) override {
    return std::nullopt;
  }
  Task<Duels::Core::DuelResult> Seen(std::string, int) override { return No<Duels::Core::DuelResult>(); }
  Task<Duels::Core::DuelNudgeResult> Nudge(std::string) override { return No<Duels::Core::DuelNudgeResult>(); }
  Task<Duels::Core::DuelMatchResult> Decline(std::string) override { return NoMatch(); }
  Task<Duels::Core::DuelResult> Report(std::string, Duels::Core::DuelReportReason, std::string) override {
    return No<Duels::Core::DuelResult>();
  }
  Task<Duels::Core::DuelMatchResult> Delete(std::string) override { return NoMatch(); }
  Task<Duels::Core::DuelMatchResult> Resign(std::string) override { return NoMatch(); }
  Task<Duels::Core::DuelMatchResult> Rematch(std::string) override { return NoMatch(); }
  // Fees are not tracked, so both notices about them do nothing.
  void FeePaid(const std::string&) override {}
  void FeeSettled(const std::string&) override {}

 private:
  // The one place where refusals are made. The caller names the result type, and Fail builds that
  // type with the Unavailable code. Being static, the coroutine holds no pointer to the service.
  template <class Result>
  static Task<Result> No() {
    co_return Duels::Core::DuelResult::Fail<Result>(Duels::Core::DuelCode::Unavailable);
  }
  // Not a coroutine itself: it passes on the task from No, for the result type used most.
  static Task<Duels::Core::DuelMatchResult> NoMatch() { return No<Duels::Core::DuelMatchResult>(); }
  // The offers come by value, so the coroutine owns its copy and the task does not depend on the
  // service's field or on the caller's variable. Moving them into the result therefore leaves the
  // stored set whole for the next draw.
  static Task<Duels::Core::DuelOffersResult> Drawn(Duels::Core::DuelOffers offers) {
    Duels::Core::DuelOffersResult result;
    result.Offers = std::move(offers);
    co_return result;
  }

  // Copied for each draw and not changed after construction.
  Duels::Core::DuelOffers _offers;
  Event<const DuelMatch&> _changed;
};

}  // namespace Brackenhold::Gallery
