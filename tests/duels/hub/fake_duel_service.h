// A duel service for tests: the lobby list answers when the test says so, everything else answers at once as set.
#pragma once

#include "duels/core/duel_service.h"

namespace Brackenhold::Testing {

class FakeDuelService : public Duels::Core::IDuelService {
 public:
  using DuelMatch = Duels::Core::DuelMatch;
  template <class T>
  using Answer = Task<T>;

  /// The list waits here until the test answers it.
  TaskSource<Duels::Core::DuelLobbyResult> list;
  int lists = 0;
  int disposed = 0;
  bool ready = true;
  /// The id of the move that waits for an answer, whatever move is asked about.
  std::optional<std::string> pending;
  Event<const DuelMatch&> changed;

  bool Ready() const override { return ready; }
  Event<const DuelMatch&>& MatchChanged() override { return changed; }
  Task<Duels::Core::DuelLobbyResult> List(std::string) override {
    ++lists;
    list = {};
    return list.GetTask();
  }
  void Dispose() override { ++disposed; }

  template <class T>
  static Task<T> Done(T value = {}) {
    co_return value;
  }

  Task<Duels::Core::DuelSummaryResult> Summary(std::string) override { return Done<Duels::Core::DuelSummaryResult>(); }
  Task<Duels::Core::DuelMatchResult> CreateWithFriend(std::string, std::string) override { return Match(); }
  Task<Duels::Core::DuelMatchResult> CreateRandom(std::string) override { return Match(); }
  Task<Duels::Core::DuelInviteLinkResult> CreateInviteLink(std::string) override {
    return Done<Duels::Core::DuelInviteLinkResult>();
  }
  Task<Duels::Core::DuelJoinCodeResult> CreateJoinCode(std::string) override {
    return Done<Duels::Core::DuelJoinCodeResult>();
  }
  Task<Duels::Core::DuelMatchResult> CreateRoom(std::string) override { return Match(); }
  Task<Duels::Core::DuelJoinCodeResult> CreateRoomCode(std::string) override {
    return Done<Duels::Core::DuelJoinCodeResult>();
  }
  Task<Duels::Core::DuelJoinCodePreview> PreviewJoinCode(std::string) override {
    return Done<Duels::Core::DuelJoinCodePreview>();
  }
  Task<Duels::Core::DuelMatchResult> JoinByCode(std::string) override { return Match(); }
  Task<Duels::Core::DuelMatchResult> AcceptInvite(std::string, std::string, std::string, std::string) override {
    return Match();
  }
  Task<Duels::Core::DuelMatchResult> Get(std::string, std::optional<int>,
                                         std::optional<Duels::Core::DuelPresence>) override {
    return Match();
  }
  Task<Duels::Core::DuelOffersResult> Offers(std::string, int) override {
    return Done<Duels::Core::DuelOffersResult>();
  }
  Task<Duels::Core::DuelOffersResult> RefreshOffers(std::string, int) override {
    return Done<Duels::Core::DuelOffersResult>();
  }
  Task<Duels::Core::DuelMatchResult> SetWord(std::string, int, std::string, Duels::Core::DuelTier) override {
    return Match();
  }
  Task<Duels::Core::DuelGuessResult> Guess(std::string, int, std::string, std::string) override {
    return Done<Duels::Core::DuelGuessResult>();
  }
  Task<Duels::Core::DuelHintResult> Hint(std::string, int) override { return Done<Duels::Core::DuelHintResult>(); }
  Task<Duels::Core::DuelDartResult> Dart(std::string, int) override { return Done<Duels::Core::DuelDartResult>(); }
  std::optional<std::string> PendingMoveId(const std::string&, Duels::Core::DuelMoveKind, const std::string&,
                                           Duels::Core::DuelTier) override {
    return pending;
  }
  Task<Duels::Core::DuelResult> Seen(std::string, int) override { return Done<Duels::Core::DuelResult>(); }
  Task<Duels::Core::DuelNudgeResult> Nudge(std::string) override { return Done<Duels::Core::DuelNudgeResult>(); }
  Task<Duels::Core::DuelMatchResult> Decline(std::string) override { return Match(); }
  Task<Duels::Core::DuelResult> Report(std::string, Duels::Core::DuelReportReason, std::string) override {
    return Done<Duels::Core::DuelResult>();
  }
  Task<Duels::Core::DuelMatchResult> Delete(std::string) override { return Match(); }
  Task<Duels::Core::DuelMatchResult> Resign(std::string) override { return Match(); }
  Task<Duels::Core::DuelMatchResult> Rematch(std::string) override { return Match(); }
  void FeePaid(const std::string&) override {}
  void FeeSettled(const std::string&) override {}

 private:
  static Task<Duels::Core::DuelMatchResult> Match() { return Done<Duels::Core::DuelMatchResult>(); }
};

}  // namespace Brackenhold::Testing
