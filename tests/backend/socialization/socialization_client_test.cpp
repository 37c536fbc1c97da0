/*
 * Drives the socialization client against a test backend and checks what each call gives back. Two
 * players share that backend: the signed-in one acts through the client, while the other asks the
 * server directly, so each side of a friendship can be observed. A refusal that the server
 * explains with a code comes back as a record with a status, and an answer that can't be read so
 * becomes an exception. Injected faults replace the server's answer for a matching route, so they
 * must be set before the call that they should hit.
 */
#include "backend/socialization/socialization.h"
#include "backend/socialization/socialization_prefs.h"
#include "engine/storage/prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

namespace Socialization = Pelm::Socialization::Socialization;
using Pelm::Core::PelmExceptionErrorCode;
using Pelm::Socialization::Data::SocializationException;
using Pelm::Socialization::Data::SocializationOperation;
using Pelm::Socialization::Logic::FriendListKind;
using Pelm::Socialization::Logic::FriendStatus;

/// This device's player, and another player on the same backend.
class SocializationClientTest : public BackendTest {
 protected:
  // The base must set up first, since the backend has to exist before anyone signs in or registers
  // on it.
  void SetUp() override {
    BackendTest::SetUp();
    SignIn();
    other = backend.RegisterPlayer();
  }

  std::string Self() const { return Pelm::Core::PelmServices::UserInfo().uuid; }
  // Sends a request as the other player, past the client under test, and returns the number in
  // detail.code. An answer without such a number gives -1, so it can't pass for an expected code.
  int OtherCode(const std::string& method, const std::string& route, const Json& body = Json()) {
    return Json::Parse(
               backend.Ask(other, method, "/socialization/friend-requests/" + route, body).body)["detail"]["code"]
        .AsInt()
        .value_or(-1);
  }

  // Rethrows the stored exception so that the catch clause can select it by type and hand back its
  // fields. An exception of another type escapes and fails the test. Use it only for a task that
  // must fail, because std::rethrow_exception needs a non-null pointer.
  SocializationException AwaitSocializationFailure(const AnyTask& task) {
    try {
      std::rethrow_exception(Await(Pelm::Core::FailureOf(task)));
    } catch (const SocializationException& failure) {
      return failure;
    }
  }

  TestBackend::Player other;
};

TEST_F(SocializationClientTest, ARequestByCodeIsAcceptedAndBothListTheOther) {
  // The blanks around the code stand for careless pasting; the request must still reach the right
  // player.
  const auto sent = Await(Socialization::SendFriendRequestByCode("  " + other.publicId + " "));
  EXPECT_TRUE(sent.Succeeded());
  EXPECT_EQ(sent.Status(), FriendStatus::RequestSent);
  EXPECT_EQ(sent.user->uuid, other.uuid);

  const auto outgoing = Await(Socialization::GetFriendList(FriendListKind::Outgoing));
  ASSERT_EQ(outgoing.users.size(), 1u);
  EXPECT_EQ(outgoing.counts->outgoing, 1);
  // The other player accepts by naming the requester, so the uuid sent here is this device's own.
  EXPECT_EQ(OtherCode("POST", "accept/", Json::Object({{"uuid", Self()}})), 1);

  const auto friends = Await(Socialization::GetFriendList(FriendListKind::Friends));
  ASSERT_EQ(friends.users.size(), 1u);
  EXPECT_EQ(friends.users[0].uuid, other.uuid);
  EXPECT_TRUE(friends.users[0].online) << "the other player asked for something just now";
  // With value_or(true), a missing field fails the check just as a true one does: the server has
  // to say false outright.
  EXPECT_FALSE(friends.users[0].can_play_matches.value_or(true));
  EXPECT_EQ(friends.counts->friends, 1);
  // Accepting moves the request over to the friends and leaves no pending copy behind.
  EXPECT_EQ(friends.counts->outgoing, 0);
  EXPECT_TRUE(Pelm::Socialization::Logic::FriendsProtocol::ParseTime(friends.users[0].since));
  EXPECT_EQ(Await(Socialization::SendFriendRequest(other.uuid)).Status(), FriendStatus::FriendshipExists);
}

TEST_F(SocializationClientTest, RefusalsAreRecordsAndOnlyUnreadableAnswersFail) {
  const auto own = Await(Socialization::SendFriendRequestByCode(Pelm::Core::PelmServices::UserInfo().public_id));
  EXPECT_EQ(own.Status(), FriendStatus::FriendshipIllegalSelf);
  EXPECT_FALSE(own.Succeeded());
  EXPECT_EQ(Await(Socialization::SendFriendRequestByCode("ZZZZZZZZ")).Status(), FriendStatus::FriendNotFound);
  EXPECT_EQ(Await(Socialization::AcceptFriendRequest(other.uuid)).Status(), FriendStatus::RequestNotFound);

  // A 403 with an empty body has no code to turn into a status, so it must fail. The same 403 with
  // a detail code, injected a few lines below, is an ordinary refusal and comes back as a record.
  backend.Inject("/request/", Faults::Answer(403, ""));
  const SocializationException forbidden = AwaitSocializationFailure(Socialization::SendFriendRequest(other.uuid));
  EXPECT_EQ(forbidden.ErrorCode, PelmExceptionErrorCode::Forbidden);
  EXPECT_EQ(forbidden.Operation, SocializationOperation::FriendAction);
  backend.Inject("/request/", Faults::Answer(403, R"({"detail":{"code":19}})"));
  EXPECT_EQ(Await(Socialization::SendFriendRequest(other.uuid)).Status(), FriendStatus::SocializationRestricted);

  backend.Inject("?list=", Faults::Answer(500, R"({"error":"down"})"));
  const SocializationException down = AwaitSocializationFailure(Socialization::GetFriendList(FriendListKind::Friends));
  EXPECT_EQ(down.ErrorCode, PelmExceptionErrorCode::TransportError);
  // The message keeps both the HTTP status and the raw body, so a log line alone shows what the
  // server said.
  EXPECT_EQ(std::string(down.what()), R"(Friends request failed (500): {"error":"down"})");
  // A 200 isn't enough by itself: an object without the expected content is an invalid response,
  // not an empty friend list.
  backend.Inject("?list=", Faults::Answer(200, "{}"));
  EXPECT_EQ(AwaitSocializationFailure(Socialization::GetFriendList(FriendListKind::Friends)).ErrorCode,
            PelmExceptionErrorCode::InvalidResponse);

  // The wait arrives in a header rather than in the body, and must still reach the caller as a
  // number of seconds.
  backend.Inject("/redeem/", Faults::Answer(429, "", {{"Retry-After", "60"}}));
  const SocializationException busy = AwaitSocializationFailure(Socialization::RedeemReferralCode(other.publicId));
  EXPECT_EQ(busy.ErrorCode, PelmExceptionErrorCode::TooManyRequests);
  EXPECT_EQ(busy.RetryAfterSeconds, 60);
  EXPECT_TRUE(std::string(busy.what()).starts_with("Referrals request failed (429)"));
}

TEST_F(SocializationClientTest, ABlankArgumentIsRefusedBeforeReadiness) {
  const SocializationException blank = AwaitSocializationFailure(Socialization::Nudge("  "));
  EXPECT_EQ(blank.ErrorCode, PelmExceptionErrorCode::InvalidRequest);
  EXPECT_EQ(std::string(blank.what()), "publicId cannot be null or empty");
  // The count proves that the refusal is made on the device and costs no request.
  EXPECT_EQ(backend.Count("/nudge/"), 0);
}

TEST_F(SocializationClientTest, NudgesWaitOutTheirCooldownAndBlocksEndEverything) {
  EXPECT_EQ(Await(Socialization::Nudge(other.publicId)).Status(), FriendStatus::NotFriends);
  // Makes the friendship on the server directly, which spares this test the request and its
  // acceptance.
  backend.Server().Run("befriend", {Self(), other.uuid});
  const auto nudged = Await(Socialization::Nudge(other.publicId));
  EXPECT_TRUE(nudged.Succeeded());
  EXPECT_TRUE(nudged.playing) << "the other player asked for something in the last two minutes";
  ASSERT_TRUE(nudged.NextAt());
  // The tolerance of 0.1 minutes allows six seconds between the server's answer and this line.
  EXPECT_NEAR((*nudged.NextAt() - DateTime::UtcNow()).TotalMinutes(), 15, 0.1);
  const auto again = Await(Socialization::Nudge(other.publicId));
  EXPECT_EQ(again.Status(), FriendStatus::Throttled);
  // Fifteen minutes are 900 seconds, so a bound of 800 leaves 100 seconds for a slow run. A
  // missing value reads as 0 and fails.
  EXPECT_GT(again.RetryAfterSeconds.value_or(0), 800);
  // The friend list must give the same next time as the nudge did, or the two would disagree about
  // when to nudge again.
  EXPECT_EQ(Await(Socialization::GetFriendList(FriendListKind::Friends)).users.at(0).nudge_at, nudged.next_at);

  EXPECT_EQ(Await(Socialization::BlockPlayer(other.uuid)).Status(), FriendStatus::UserBlocked);
  const auto blocked = Await(Socialization::GetFriendList(FriendListKind::Blocked));
  EXPECT_EQ(blocked.counts->friends, 0);
  EXPECT_EQ(blocked.users.size(), 1u);
  EXPECT_EQ(OtherCode("POST", "request/", Json::Object({{"uuid", Self()}})), 7) << "a blocked player never knows";
  // The blocked player's request was answered just above, yet it must not appear among the
  // incoming ones here.
  EXPECT_EQ(Await(Socialization::GetFriendList(FriendListKind::Incoming)).users.size(), 0u);
  EXPECT_EQ(Await(Socialization::UnblockPlayer(other.uuid)).Status(), FriendStatus::UserUnblocked);
  // A second unblock finds no block to lift and says so, rather than repeating the success.
  EXPECT_EQ(Await(Socialization::UnblockPlayer(other.uuid)).Status(), FriendStatus::FriendNotFound);
}

TEST_F(SocializationClientTest, TheOlderApiNeverBefriendsWithoutConsentAndPresenceCanBeHidden) {
  const auto added = Await(Socialization::AddFriendWithUUID(other.uuid));
  EXPECT_EQ(added.detail->code, Pelm::Socialization::Models::FriendshipStatus::FriendshipError);
  EXPECT_EQ(OtherCode("GET", "?list=incoming"), 17);
  // FailureOf gives an empty pointer when the task succeeds, so false here means that no exception
  // was thrown.
  EXPECT_FALSE(Await(Pelm::Core::FailureOf(Socialization::GetFriends())))
      << "no friends reads as code 3 with an empty list, which is an answer";

  const auto hidden = Await(Socialization::SetPresenceHidden(true));
  EXPECT_TRUE(hidden.Succeeded());
  EXPECT_TRUE(hidden.hidden);
  // The friendship is made after hiding, so the other player is entitled to see this one in the
  // list and only the presence is withheld.
  backend.Server().Run("befriend", {Self(), other.uuid});
  const Json seen = Json::Parse(backend.Ask(other, "GET", "/socialization/friend-requests/?list=friends").body);
  EXPECT_EQ(seen["users"].Items().at(0)["online"], false) << "a hidden player is never online for others";
  EXPECT_TRUE(Await(Socialization::GetPresence()).hidden);
}

TEST_F(SocializationClientTest, TheFriendsBoardIsKeptPerBoardAndOlderCachesStillRead) {
  const std::string page = R"({"user_scores":[{"name":"Mina","uuid":"u1","rank":1}],"iteration":3})";
  // The count of 2 covers both fetches below, the relative board and the absolute one.
  backend.Inject("/getfriendleaderboard/", Faults::Answer(200, page), 2);
  const auto board = Await(Socialization::GetFriendsLeaderboard("Global", 10, true));
  EXPECT_EQ(board.user_scores->at(0).name, "Mina");
  // The body is compared as text, so the order of its fields counts as well as their values.
  EXPECT_EQ(backend.Seen("/getfriendleaderboard/").at(0).request.body,
            R"({"leaderboard_identifier":"Global","count":10,"relative":true})");
  namespace Prefs_ = Pelm::Socialization::SocializationPrefs;
  EXPECT_TRUE(Prefs_::CacheKey("Global", true).ends_with("friends_Global_relative"));
  // The cache holds the answer's text exactly as received, under a key that differs for the
  // relative board.
  EXPECT_EQ(Prefs::GetString(Prefs_::CacheKey("Global", true)), page);
  Await(Socialization::GetFriendsLeaderboard("Global", 10, false));
  EXPECT_EQ(Prefs::GetString(Prefs_::CacheKey("Global", false)), page);

  // The older cache is a bare array of scores without the object around it. Reading it must still
  // find the scores, while the iteration and the next reset, which it never held, read as 0.
  Prefs::SetString(Prefs_::CacheKey("Weekly", false), R"([{"name":"Old","uuid":"u2","rank":4}])");
  const auto cached = Prefs_::CachedLeaderboardData("Weekly", false);
  ASSERT_TRUE(cached);
  EXPECT_EQ(cached->user_scores->at(0).name, "Old");
  EXPECT_EQ(cached->iteration, 0);
  EXPECT_EQ(cached->next_reset, 0);
  EXPECT_FALSE(Prefs_::CachedLeaderboardData("Missing", false));

  EXPECT_EQ(AwaitFailure(Socialization::GetFriendsLeaderboard("", 10, false)).ErrorCode,
            PelmExceptionErrorCode::InvalidRequest);
  // Code 0 with an empty list is a failure for the older call, unlike the code 3 that the previous
  // test accepts as an answer.
  backend.Inject("/friends/", Faults::Answer(200, R"({"detail":{"code":0},"friends":[]})"));
  EXPECT_EQ(std::string(AwaitFailure(Socialization::GetFriends()).what()),
            "Problem with getting friends. No friends found");
}

}  // namespace
}  // namespace Brackenhold::Testing
