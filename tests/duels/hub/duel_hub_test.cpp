/*
 * Drives the hub with a fake service and checks which copy of a match wins, when listeners are
 * told, and what becomes of a waiting route when the account changes. Matches reach the cache
 * singly through Apply or together through a lobby read, which a test starts, leaves open and
 * answers later. Whatever happens between those two steps stands for news that overtook the list.
 * The hub is shared by the whole process, so the fixture installs its service and takes it away
 * again.
 */
#include "duels/hub/duel_hub.h"

#include "duels/core/duel_gate.h"
#include "fake_duel_service.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using Duels::Core::DuelMatch;
using Duels::Core::DuelStatus;
namespace DuelHub = Duels::DuelHub;
namespace DuelGate = Duels::Core::DuelGate;

DuelMatch At(std::string id, int version) {
  return {.Id = std::move(id), .Language = "en", .Status = DuelStatus::Active, .Version = version};
}

class DuelHubTest : public EngineTest {
 protected:
  DuelHubTest() {
    // Both gate conditions are forced on, so that what the tests see depends on the hub and not on
    // the settings of the run.
    DuelGate::SwitchedOnOverride() = true;
    DuelGate::UnlockedOverride() = true;
    DuelHub::SetService(service);
    DuelHub::Changed().Add({this, [this] { ++changes; }});
    DuelHub::MatchUpdated().Add({this, [this](const DuelMatch&) { ++updates; }});
  }
  // The service, the waiting route and the overrides live outside the fixture. Left in place, they
  // would leak into the next test.
  ~DuelHubTest() override {
    DuelHub::SetService(nullptr);
    DuelHub::TakeRoute();
    DuelGate::SwitchedOnOverride().reset();
    DuelGate::UnlockedOverride().reset();
  }

  /// Starts a lobby read, which waits for `Answer`.
  Task<bool> StartRead() { return DuelHub::ReadShared(); }
  // Completes the list read that StartRead left open. A notModified answer carries no matches and
  // means that the cached ones still hold.
  void Answer(std::vector<DuelMatch> matches, bool notModified = false) {
    service->list.SetResult(Duels::Core::DuelLobbyResult{.Matches = std::move(matches), .NotModified = notModified});
  }

  std::shared_ptr<FakeDuelService> service = std::make_shared<FakeDuelService>();
  int changes = 0;
  int updates = 0;
};

TEST_F(DuelHubTest, AnOlderMatchNeverOverwritesANewerOneAndTheSameVersionOnlyByWhatChangesAtIt) {
  DuelHub::Apply(At("a", 8));
  DuelHub::Apply(At("a", 7));
  EXPECT_EQ(DuelHub::Get("a")->Version, 8);
  EXPECT_EQ(updates, 1);
  DuelHub::Apply(At("a", 8));
  EXPECT_EQ(updates, 1) << "nothing of what changes at one version changed";
  DuelMatch seen = At("a", 8);
  // Unseen can change without a new version, so a copy at the same version still gets through when
  // this field differs.
  seen.Unseen = true;
  DuelHub::Apply(seen);
  EXPECT_EQ(updates, 2);
  EXPECT_TRUE(DuelHub::Get("a")->Unseen);

  // Marking a match gone ends it at its present version 8. A late copy at 8 cannot revive it, but
  // version 9 proves that it is still alive.
  DuelHub::MarkGone("a");
  EXPECT_EQ(DuelHub::Get("a")->Status, DuelStatus::Ended);
  DuelHub::Apply(At("a", 8));
  EXPECT_EQ(DuelHub::Get("a")->Status, DuelStatus::Ended) << "gone at its version";
  DuelHub::Apply(At("a", 9));
  EXPECT_EQ(DuelHub::Get("a")->Status, DuelStatus::Active);
}

TEST_F(DuelHubTest, AListReadKeepsWhatArrivedWhileItWasOnItsWayAndLeavesForgottenMatchesOut) {
  // Stored before the read begins, so that the list can try to bring it back after Forget.
  DuelHub::Apply(At("gone", 1));
  const Task<bool> read = StartRead();
  EXPECT_TRUE(DuelHub::IsReadingLobby());
  const Task<bool> joined = StartRead();
  EXPECT_EQ(service->lists, 1) << "a second read joins the first";

  // This copy has the same version 3 as the one in the list, so the version cannot decide. What
  // counts is that it was stored after the read began, which keeps Unseen from being overwritten.
  DuelMatch stored = At("a", 3);
  stored.Unseen = true;
  DuelHub::Apply(stored);
  DuelHub::Apply(At("late", 1));
  DuelHub::Forget("gone");
  Answer({At("a", 3), At("gone", 1), At("b", 2)});
  EXPECT_TRUE(Await(read));
  // One answer completes both callers, since the second never sent a request of its own.
  EXPECT_TRUE(Await(joined));

  EXPECT_TRUE(DuelHub::Get("a")->Unseen) << "stored after the read began, at the same version";
  EXPECT_TRUE(DuelHub::Get("late")) << "missing from the list, stored meanwhile";
  EXPECT_FALSE(DuelHub::Get("gone")) << "forgotten after the read began";
  EXPECT_TRUE(DuelHub::Get("b"));
  EXPECT_FALSE(DuelHub::IsReadingLobby());
}

TEST_F(DuelHubTest, AnUnchangedLobbyIsAnnouncedOnlyAfterAFailure) {
  Task<bool> read = StartRead();
  Answer({At("a", 1)});
  EXPECT_TRUE(Await(read));
  // Filling the cache announces changes too, so the counter restarts here to measure the unchanged
  // read alone.
  changes = 0;
  read = StartRead();
  Answer({}, true);
  EXPECT_TRUE(Await(read));
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(DuelHub::Get("a")) << "an unchanged list keeps the cache";

  read = StartRead();
  service->list.SetResult(Duels::Core::DuelLobbyResult{{.Code = Duels::Core::DuelCode::Offline}});
  EXPECT_FALSE(Await(read));
  EXPECT_TRUE(DuelHub::LastReadFailed());
  // Reset after the failure, so the single change counted below comes from the recovery: the list
  // is the same, but listeners must learn that the failure is over.
  changes = 0;
  read = StartRead();
  Answer({}, true);
  EXPECT_TRUE(Await(read));
  EXPECT_EQ(changes, 1);
  EXPECT_FALSE(DuelHub::LastReadFailed());
}

TEST_F(DuelHubTest, ALobbyRouteNeverTakesTheMatchRoutesPlace) {
  using Duels::DuelRoute;
  using Duels::DuelRouteKind;
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Lobby, .Source = "push"});
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Match, .MatchId = "m", .Source = "push"});
  // The match route has replaced the lobby route by now, and this second lobby route must not
  // displace it in turn.
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Lobby, .Source = "push"});
  EXPECT_EQ(DuelHub::PeekRoute().Kind, DuelRouteKind::Match);
  EXPECT_TRUE(DuelGate::RouteMayOpen());
  // A route is put back only when none is waiting. The match route is, so the join code is
  // dropped, and nothing is left once the match route is taken.
  DuelHub::RequeueRoute({.Kind = DuelRouteKind::JoinCode, .JoinCode = "ABCD"});
  EXPECT_EQ(DuelHub::TakeRoute().MatchId, "m");
  EXPECT_FALSE(DuelHub::HasRoute());

  // A new account drops a route to a match of the old one and starts a fresh service.
  DuelHub::SyncAccount("one", nullptr);
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Match, .MatchId = "m"});
  const auto fresh = std::make_shared<FakeDuelService>();
  EXPECT_TRUE(DuelHub::SyncAccount("two", [&] { return fresh; }));
  EXPECT_FALSE(DuelHub::HasRoute());
  EXPECT_EQ(DuelHub::Service(), fresh);
  // The replaced service is disposed exactly once.
  EXPECT_EQ(service->disposed, 1);

  // The account is replaced by a registration whose id comes later: a fresh service at once, and none again when
  // the new account's id arrives.
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Match, .MatchId = "m"});
  const auto registered = std::make_shared<FakeDuelService>();
  EXPECT_TRUE(DuelHub::ForgetAccount([&] { return registered; }));
  EXPECT_FALSE(DuelHub::HasRoute());
  EXPECT_EQ(DuelHub::Service(), registered);
  EXPECT_EQ(fresh->disposed, 1);
  EXPECT_FALSE(DuelHub::SyncAccount("three", [&] { return fresh; }));
  EXPECT_EQ(DuelHub::Service(), registered);
  // The id "three" was adopted above, so there is an account to forget again. The call after it
  // finds none and leaves the service as it is.
  EXPECT_TRUE(DuelHub::ForgetAccount([&] { return fresh; }));
  EXPECT_FALSE(DuelHub::ForgetAccount([&] { return fresh; })) << "no account is held now";
}

}  // namespace
}  // namespace Brackenhold::Testing
