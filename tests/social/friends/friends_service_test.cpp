/*
 * Runs FriendsService against a fake backend, covering shared fetches, actions, errors and the
 * announcements of new requests and friendships. The fixture resets the service, plugs in the fake
 * and the test clock, and collects what the events report. A test writes the server's lists, calls
 * Poll or Act, then reads the service's state and the collected events. Announcements depend on
 * what earlier polls and actions left behind, partly in Prefs, so the order of polls, actions and
 * restarts matters.
 */
#include "social/friends/service/friends_service.h"

#include "backend/core/errors/pelm_exception.h"
#include "backend/socialization/socialization_exception.h"
#include "engine/storage/prefs.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;
using Pelm::Core::PelmException;
using Pelm::Core::PelmExceptionErrorCode;
using Pelm::Socialization::Logic::FriendStatusDetail;

FriendEntry Player(std::string uuid, std::string since = "2026-10-05T11:00:00Z") {
  FriendEntry entry;
  entry.uuid = std::move(uuid);
  entry.public_id = "CODE" + entry.uuid;
  entry.since = std::move(since);
  return entry;
}

/// A backend whose lists the test writes and whose answers it may hold back.
class FakeApi final : public IFriendsApi {
 public:
  bool Ready() const override { return ready; }
  std::string SelfUuid() const override { return self; }
  std::string SelfCode() const override { return "SELF1234"; }

  Task<FriendList> GetList(FriendListKind kind) override {
    // Counted before the failure and hold checks, so listCalls includes requests that fail or are
    // still open.
    ++listCalls[kind];
    if (failure) std::rethrow_exception(failure);
    // Each held request gets its own source, which the test completes later through held.
    if (hold) co_return co_await held.emplace_back().GetTask();
    FriendList list;
    list.detail = FriendStatusDetail{.code = 17};
    list.users = lists[kind];
    // The counts cover three lists whichever one was asked for, so one answer can reveal that
    // another list has changed.
    list.counts = FriendCounts{.friends = static_cast<int>(lists[FriendListKind::Friends].size()),
                               .incoming = static_cast<int>(lists[FriendListKind::Incoming].size()),
                               .outgoing = static_cast<int>(lists[FriendListKind::Outgoing].size())};
    co_return list;
  }

  Task<FriendActionResult> Act(FriendAction, std::string uuid) override {
    ++actCalls;
    co_return Answer(uuid);
  }

  Task<FriendActionResult> SendByCode(std::string code) override {
    ++actCalls;
    // The uuid carries the code as it arrived, so a test can see what the service made of the
    // typed text.
    co_return Answer("by-" + code);
  }

  FriendActionResult Answer(const std::string& uuid) const {
    FriendActionResult result;
    // The enum value doubles as the server's status code, so a test picks the outcome through
    // answer.
    result.detail = FriendStatusDetail{.code = static_cast<int>(answer)};
    result.user = Player(uuid, "");
    result.HttpStatus = 200;
    return result;
  }

  bool ready = true;
  std::string self = "me";
  std::map<FriendListKind, std::vector<FriendEntry>> lists;
  std::map<FriendListKind, int> listCalls;
  int actCalls = 0;
  FriendStatus answer = FriendStatus::RequestSent;
  std::exception_ptr failure;
  bool hold = false;
  std::vector<TaskSource<FriendList>> held;
};

class FriendsServiceTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    // The service's state is static, so it is reset before the hooks and handlers are attached.
    FriendsService::Reset();
    FriendsService::Api() = api;
    FriendsService::Clock() = [this] { return clock->MonotonicSeconds(); };
    FriendsService::UtcNow() = [this] { return DateTime::FromTicks(clock->UtcTicks(), TimeKind::Utc); };
    FriendsService::TrackEvent() = [this](const CustomFields&, const EventSteps& steps) { tracked.push_back(steps); };
    FriendsService::Changed().Add({this, [this] { ++changes; }});
    FriendsService::RequestReceived().Add(
        {this, [this](const FriendProfile& profile) { received.push_back(profile.uuid); }});
    FriendsService::RequestAccepted().Add(
        {this, [this](const FriendProfile& profile) { accepted.push_back(profile.uuid); }});
  }

  bool Poll() {
    // Forced, so that a second poll right after the first asks the server again despite the
    // fifteen-second limit.
    return Await(
        FriendsService::Refresh(true, {FriendListKind::Incoming, FriendListKind::Friends, FriendListKind::Outgoing}));
  }

  std::shared_ptr<FakeApi> api = std::make_shared<FakeApi>();
  int changes = 0;
  std::vector<std::string> received;
  std::vector<std::string> accepted;
  std::vector<EventSteps> tracked;
};

TEST_F(FriendsServiceTest, FetchesAreSharedAndNotRepeatedWithinFifteenSeconds) {
  api->hold = true;
  const Task<bool> first = FriendsService::Fetch(FriendListKind::Friends, false);
  // The fake still holds the first answer, so this asks for a list already on its way and joins
  // that request. One SetResult then completes both tasks.
  const Task<bool> second = FriendsService::Refresh(false, {FriendListKind::Friends});
  EXPECT_EQ(api->listCalls[FriendListKind::Friends], 1);
  api->held.at(0).SetResult(FriendList{.detail = FriendStatusDetail{.code = 17}});
  EXPECT_TRUE(Await(first));
  EXPECT_TRUE(Await(second));

  api->hold = false;
  // Ten seconds on, the list is still fresh: an unforced fetch succeeds without a call, and a
  // forced one asks again.
  RunFor(10);
  EXPECT_TRUE(Await(FriendsService::Fetch(FriendListKind::Friends, false)));
  EXPECT_EQ(api->listCalls[FriendListKind::Friends], 1);
  EXPECT_TRUE(Await(FriendsService::Fetch(FriendListKind::Friends, true)));
  EXPECT_EQ(api->listCalls[FriendListKind::Friends], 2);
}

TEST_F(FriendsServiceTest, AnActionChangesTheListsAtOnceAndSaysWhatHappened) {
  api->lists[FriendListKind::Incoming] = {Player("b")};
  ASSERT_TRUE(Poll());
  // Cleared after the poll, whose own changes would otherwise be counted below.
  changes = 0;
  api->answer = FriendStatus::FriendshipCreated;
  const FriendActionOutcome outcome = Await(FriendsService::Act(FriendAction::Accept, Player("b")));
  EXPECT_EQ(outcome, (FriendActionOutcome{FriendStatus::FriendshipCreated, true, "Friends/Msg/NowFriends"}));
  EXPECT_EQ(FriendsService::RelationOf("b"), FriendRelation::Friend);
  EXPECT_EQ(changes, 3) << "busy, applied, no longer busy";
  EXPECT_TRUE(accepted.empty()) << "accepting their request is no acceptance of mine";
  EXPECT_EQ(tracked.back(), (EventSteps{"UserInteraction", "Friends", "Accept", "FriendshipCreated"}));

  api->answer = FriendStatus::FriendshipExists;
  // The message depends on the action as well as the status: a sender learns that they are friends
  // already, while an accept has nothing to add.
  EXPECT_EQ(Await(FriendsService::Act(FriendAction::Send, Player("b"))).MessageTerm, "Friends/Msg/AlreadyFriends");
  EXPECT_EQ(Await(FriendsService::Act(FriendAction::Accept, Player("b"))).MessageTerm, std::nullopt);
}

TEST_F(FriendsServiceTest, ACodeIsCheckedBeforeAnythingIsAsked) {
  // With the backend not ready, own and malformed codes still get their own messages, and only a
  // valid code of another player gets as far as the connection check.
  api->ready = false;
  // Code folding turns L into 1, so "self-1234" reads as SE1F1234 and matches only if the
  // account's SELF1234 is folded as well.
  EXPECT_EQ(Await(FriendsService::SendByCode("self-1234")),
            (FriendActionOutcome{FriendStatus::FriendshipIllegalSelf, false, "Friends/Msg/OwnCode"}));
  EXPECT_EQ(Await(FriendsService::SendByCode("no")).MessageTerm, "Friends/Msg/InvalidCode");
  EXPECT_EQ(Await(FriendsService::SendByCode("AB12CD34")).MessageTerm, "General/Message/CheckInternet");
  EXPECT_EQ(api->actCalls, 0);
  api->ready = true;
  EXPECT_EQ(Await(FriendsService::SendByCode("ab12-cd34")).MessageTerm, "Friends/Msg/RequestSent");
  EXPECT_EQ(FriendsService::RelationOf("by-AB12CD34"), FriendRelation::Outgoing);
}

TEST_F(FriendsServiceTest, AListAnswerOlderThanAnActionIsDroppedButCountsAsSuccess) {
  api->hold = true;
  // This request goes out before the action and is answered after it, with an empty list that
  // lacks "c". Storing that list would erase the request just sent, so Outgoing stays unloaded
  // while the relation holds.
  const Task<bool> fetch = FriendsService::Fetch(FriendListKind::Outgoing, true);
  api->answer = FriendStatus::RequestSent;
  Await(FriendsService::Act(FriendAction::Send, Player("c")));
  api->held.at(0).SetResult(FriendList{.detail = FriendStatusDetail{.code = 17}});
  EXPECT_TRUE(Await(fetch));
  EXPECT_FALSE(FriendsService::State().HasList(FriendListKind::Outgoing));
  EXPECT_EQ(FriendsService::RelationOf("c"), FriendRelation::Outgoing);
}

TEST_F(FriendsServiceTest, AForbiddenAnswerTurnsFriendsOffOnceAndARetryAfterIsKept) {
  Pelm::Socialization::Data::SocializationException busy("busy", {}, PelmExceptionErrorCode::TooManyRequests);
  busy.RetryAfterSeconds = 120;
  // The pointer keeps the full exception type, and with it RetryAfterSeconds, until GetList
  // rethrows it.
  api->failure = std::make_exception_ptr(busy);
  EXPECT_FALSE(Await(FriendsService::Fetch(FriendListKind::Incoming, true)));
  EXPECT_EQ(FriendsService::RetryAfterSeconds(), 120);

  api->failure = std::make_exception_ptr(PelmException("no", PelmExceptionErrorCode::Forbidden));
  changes = 0;
  EXPECT_FALSE(Await(FriendsService::Fetch(FriendListKind::Incoming, true)));
  EXPECT_FALSE(Await(FriendsService::Fetch(FriendListKind::Friends, true)));
  EXPECT_TRUE(FriendsService::Unavailable());
  // The first forbidden answer turns friends off and raises the change; the second fetch finds
  // them off already and raises none.
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Await(FriendsService::Act(FriendAction::Remove, Player("b"))).MessageTerm, "Friends/Msg/Unavailable");
}

TEST_F(FriendsServiceTest, AnIncomingRequestIsAnnouncedOnceAcrossPollsAndRestarts) {
  // The test clock starts near 12:00, so this request is about two minutes old and the one added
  // below about an hour.
  api->lists[FriendListKind::Incoming] = {Player("b", "2026-10-05T11:58:00Z")};
  // A first use of the account announces only what is younger than ten minutes.
  api->lists[FriendListKind::Incoming].push_back(Player("old", "2026-10-05T11:00:00Z"));
  ASSERT_TRUE(Poll());
  ASSERT_TRUE(Poll());
  EXPECT_EQ(received, std::vector<std::string>{"b"});
  // The received vector belongs to the fixture and keeps its contents over the restart, so a
  // repeated announcement would show as a second "b".
  Restart();
  ASSERT_TRUE(Poll());
  EXPECT_EQ(received, std::vector<std::string>{"b"}) << "the request's key was stored";

  // Withdrawn and sent again, it is new.
  api->lists[FriendListKind::Incoming] = {Player("b", "2026-10-05T12:30:00Z")};
  // The uuid is the same but since differs, which is enough to make it another request.
  ASSERT_TRUE(Poll());
  EXPECT_EQ(received, (std::vector<std::string>{"b", "b"}));
}

TEST_F(FriendsServiceTest, AnAcceptedRequestIsAnnouncedOnceAndFourAtOnceNone) {
  ASSERT_TRUE(Poll());
  // Five requests go out: "c" is accepted alone first, the other four together later.
  for (const char* uuid : {"c", "d", "e", "f", "g"}) Await(FriendsService::Act(FriendAction::Send, Player(uuid)));
  api->lists[FriendListKind::Friends] = {Player("c", "2026-10-05T12:01:00Z")};
  ASSERT_TRUE(Poll());
  ASSERT_TRUE(Poll());
  EXPECT_EQ(accepted, std::vector<std::string>{"c"});

  for (const char* uuid : {"d", "e", "f", "g"})
    api->lists[FriendListKind::Friends].push_back(Player(uuid, "2026-10-05T12:02:00Z"));
  // The list still holds "c", which was announced before. The other four are new in the same poll,
  // and at that number the service stays silent about all of them.
  ASSERT_TRUE(Poll());
  EXPECT_EQ(accepted, std::vector<std::string>{"c"}) << "four at once announce none";
  Restart();
  ASSERT_TRUE(Poll());
  EXPECT_EQ(accepted, std::vector<std::string>{"c"});
  // The stored time is the newest of the five, 12:02, although the four friendships from that time
  // were never announced. It is written with seven decimals and a numeric offset, so as text it
  // differs from the form the server sent.
  EXPECT_EQ(Prefs::GetString("Friends.NewestFriendship.me"), "2026-10-05T12:02:00.0000000+00:00");
}

}  // namespace
}  // namespace Brackenhold::Testing
