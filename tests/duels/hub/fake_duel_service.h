// A duel service for tests: the lobby list answers when the test says so, everything else answers at once as set.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "duels/core/duel_service.h"

namespace Brackenhold::Testing {

// Calls that carry a match go through Match, which notes the call's name and asks the matches
// callback. Report does the same with reports. The rest hand back a default-constructed result
// through Done and leave no trace in calls. List is the call that hangs by default: its task stays
// open until the test completes the list source. Arguments are ignored throughout.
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
  // MatchChanged hands out a reference to this event, so what the test raises here reaches whoever
  // subscribed through the interface.
  Event<const DuelMatch&> changed;
  /// When set, what the calls that carry a match answer, by the call's name ("CreateRandom", "Get", ...); without
  /// it they answer at once with nothing.
  std::function<Task<Duels::Core::DuelMatchResult>(std::string_view call)> matches;
  /// When set, what a report answers.
  std::function<Task<Duels::Core::DuelResult>()> reports;
  /// The names of the calls made, in order.
  std::vector<std::string> calls;

  bool Ready() const override { return ready; }
  Event<const DuelMatch&>& MatchChanged() override { return changed; }
  Task<Duels::Core::DuelLobbyResult> List(std::string) override {
    ++lists;
    // Each call gets a fresh source, so the test has to answer after List has been called, not
    // before. Another List before the answer replaces the earlier source, and from then on the
    // field answers the newer call.
    list = {};
    return list.GetTask();
  }
  // Counted and nothing more: the fake goes on answering afterwards, and a test can check that it
  // was disposed of exactly once.
  void Dispose() override { ++disposed; }

  // A coroutine that finishes without waiting on anything. The value is taken by copy and so lives
  // in the coroutine's own frame; left out, it is a default-constructed T.
  template <class T>
  static Task<T> Done(T value = {}) {
    co_return value;
  }

  Task<Duels::Core::DuelSummaryResult> Summary(std::string) override { return Done<Duels::Core::DuelSummaryResult>(); }
  Task<Duels::Core::DuelMatchResult> CreateWithFriend(std::string, std::string) override {
    return Match("CreateWithFriend");
  }
  Task<Duels::Core::DuelMatchResult> CreateRandom(std::string) override { return Match("CreateRandom"); }
  Task<Duels::Core::DuelInviteLinkResult> CreateInviteLink(std::string) override {
    return Done<Duels::Core::DuelInviteLinkResult>();
  }
  Task<Duels::Core::DuelJoinCodeResult> CreateJoinCode(std::string) override {
    return Done<Duels::Core::DuelJoinCodeResult>();
  }
  Task<Duels::Core::DuelMatchResult> CreateRoom(std::string) override { return Match("CreateRoom"); }
  Task<Duels::Core::DuelJoinCodeResult> CreateRoomCode(std::string) override {
    return Done<Duels::Core::DuelJoinCodeResult>();
  }
  Task<Duels::Core::DuelJoinCodePreview> PreviewJoinCode(std::string) override {
    return Done<Duels::Core::DuelJoinCodePreview>();
  }
  Task<Duels::Core::DuelMatchResult> JoinByCode(std::string) override { return Match("JoinByCode"); }
  Task<Duels::Core::DuelMatchResult> AcceptInvite(std::string, std::string, std::string, std::string) override {
    return Match("AcceptInvite");
  }
  Task<Duels::Core::DuelMatchResult> Get(std::string, std::optional<int>,
                                         std::optional<Duels::Core::DuelPresence>) override {
    return Match("Get");
  }
  Task<Duels::Core::DuelOffersResult> Offers(std::string, int) override {
    return Done<Duels::Core::DuelOffersResult>();
  }
  Task<Duels::Core::DuelOffersResult> RefreshOffers(std::string, int) override {
    return Done<Duels::Core::DuelOffersResult>();
  }
  Task<Duels::Core::DuelMatchResult> SetWord(std::string, int, std::string, Duels::Core::DuelTier) override {
    return Match("SetWord");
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
  Task<Duels::Core::DuelMatchResult> Decline(std::string) override { return Match("Decline"); }
  Task<Duels::Core::DuelResult> Report(std::string, Duels::Core::DuelReportReason, std::string) override {
    // Noted here by hand, since a report answers with a DuelResult and cannot go through Match.
    calls.emplace_back("Report");
    return reports ? reports() : Done<Duels::Core::DuelResult>();
  }
  Task<Duels::Core::DuelMatchResult> Delete(std::string) override { return Match("Delete"); }
  Task<Duels::Core::DuelMatchResult> Resign(std::string) override { return Match("Resign"); }
  Task<Duels::Core::DuelMatchResult> Rematch(std::string) override { return Match("Rematch"); }
  void FeePaid(const std::string&) override {}
  void FeeSettled(const std::string&) override {}

 private:
  // The name is a string literal at each call site, so the view stays valid even if the callback
  // keeps it across a suspension.
  Task<Duels::Core::DuelMatchResult> Match(std::string_view call) {
    calls.emplace_back(call);
    // An empty std::function throws when called, so the callback is tested first. The name is
    // already noted by then, so a callback that looks at calls finds its own call last.
    return matches ? matches(call) : Done<Duels::Core::DuelMatchResult>();
  }
};

}  // namespace Brackenhold::Testing
