/*
 * Checks how answers about friends and referrals are read and how request paths and bodies are
 * written, using plain functions without the engine or a backend. Parsing gives nothing when a
 * body has the wrong shape. When it gives an answer, Status and Succeeded weigh the code in the
 * detail against the HTTP status. Questions about time take the current moment as an argument, so
 * the results do not depend on when the tests run.
 */
#include "backend/socialization/logic/friends_protocol.h"

#include <gtest/gtest.h>

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::Socialization::Logic;

TEST(FriendsProtocolTest, OnlyAnObjectWithADetailObjectIsAnAnswer) {
  // Each body fails in its own way although the status is 200: a detail that is text or null, an
  // array, blank text, broken JSON, and a code that is not a number.
  for (const char* body :
       {R"({"detail":"ok"})", R"({"detail":null})", "[1]", "", "   ", "{", R"({"detail":{"code":"x"}})"}) {
    EXPECT_FALSE(FriendsProtocol::ParseAction(200, body, std::nullopt)) << body;
  }
  EXPECT_FALSE(FriendsProtocol::ParseAction(200, std::nullopt, std::nullopt));

  const auto list = FriendsProtocol::ParseList(200, R"({"detail":{"code":17}})");
  ASSERT_TRUE(list);
  // The lists are missing from this body, which gives no users and zero counts rather than a
  // failed parse.
  EXPECT_TRUE(list->users.empty());
  EXPECT_EQ(list->counts, FriendCounts{});
  EXPECT_FALSE(FriendsProtocol::ParseList(500, R"({"detail":{"code":17}})")) << "a list needs a 2xx answer";
  EXPECT_EQ(FriendsProtocol::ParseList(200, R"({"detail":{},"counts":null})")->counts, FriendCounts{});
}

TEST(FriendsProtocolTest, StatusAndSuccessFollowTheAnswer) {
  const auto throttled = FriendsProtocol::ParseAction(429, R"({"detail":{"code":6}})", "120");
  ASSERT_TRUE(throttled);
  EXPECT_EQ(throttled->HttpStatus, 429);
  EXPECT_FALSE(throttled->Succeeded());
  EXPECT_EQ(throttled->Status(), FriendStatus::Throttled);
  EXPECT_EQ(throttled->RetryAfterSeconds, 120);

  // A 200 is not enough for success: code 7 fails while 21 succeeds for a nudge and 23 for
  // presence.
  EXPECT_FALSE(FriendsProtocol::ParseNudge(200, R"({"detail":{"code":7}})", std::nullopt)->Succeeded());
  EXPECT_TRUE(FriendsProtocol::ParseNudge(201, R"({"detail":{"code":21}})", std::nullopt)->Succeeded());
  EXPECT_TRUE(FriendsProtocol::ParsePresence(200, R"({"detail":{"code":23}})", std::nullopt)->Succeeded());

  // With a 2xx status a missing code is read like code 0, which stands for FriendshipExists.
  EXPECT_EQ(FriendsProtocol::ParseAction(200, R"({"detail":{}})", std::nullopt)->Status(),
            FriendStatus::FriendshipExists);
  EXPECT_TRUE(ReferralsProtocol::ParseRedeem(400, R"({"detail":{"code":0}})", std::nullopt)->Succeeded())
      << "a redemption with code 0 succeeds whatever its status";
}

// A failed answer whose detail has no code is a failure, never "already friends" nor "invited".
TEST(FriendsProtocolTest, AFailedAnswerWithoutACodeIsAnError) {
  // The same gap in the detail as in the 2xx case above; here the 500 turns it into an error.
  // Without that distinction a server failure would be shown as an existing friendship.
  const auto action = FriendsProtocol::ParseAction(500, R"({"detail":{"message":"down"}})", std::nullopt);
  EXPECT_EQ(action->Status(), FriendStatus::FriendshipError);
  EXPECT_EQ(FriendsProtocol::ParseNudge(403, R"({"detail":{}})", std::nullopt)->Status(),
            FriendStatus::FriendshipError);
  EXPECT_EQ(FriendsProtocol::ParsePresence(400, R"({"detail":{}})", std::nullopt)->Status(),
            FriendStatus::FriendshipError);
  const auto redeemed = ReferralsProtocol::ParseRedeem(502, R"({"detail":{}})", std::nullopt);
  EXPECT_EQ(redeemed->Status(), ReferralStatus::ReferralError);
  EXPECT_FALSE(redeemed->Succeeded());
  EXPECT_EQ(FriendsProtocol::ParseAction(409, R"({"detail":{"code":0}})", std::nullopt)->Status(),
            FriendStatus::FriendshipExists)
      << "a code that is there still decides";
}

TEST(FriendsProtocolTest, RetryAfterIsPlainWholeSeconds) {
  // Surrounding spaces are allowed, and zero is a real value, distinct from an absent header.
  EXPECT_EQ(FriendsProtocol::RetryAfter(" 30 "), 30);
  EXPECT_EQ(FriendsProtocol::RetryAfter("0"), 0);
  // Signs, fractions, separators and dates are refused. 2147483648 is one more than a signed
  // 32-bit integer can hold, so it has to be turned down instead of wrapping to a negative wait.
  for (const char* bad : {"+5", "-5", "1.5", "1,000", "2147483648", "Wed, 21 Oct 2026 07:28:00 GMT", ""}) {
    EXPECT_FALSE(FriendsProtocol::RetryAfter(bad)) << bad;
  }
}

TEST(FriendsProtocolTest, TimesAreReadAsUtcAndDecideNudgesAndPlaying) {
  // A time without an offset is taken as UTC. One with an offset is converted: 03:30 at +03:30 is
  // midnight UTC, the same moment.
  EXPECT_EQ(FriendsProtocol::ParseTime("2026-10-05T00:00:00"), DateTime(2026, 10, 5, 0, 0, 0, TimeKind::Utc));
  EXPECT_EQ(FriendsProtocol::ParseTime("2026-10-05T03:30:00+03:30"), DateTime(2026, 10, 5, 0, 0, 0, TimeKind::Utc));
  EXPECT_FALSE(FriendsProtocol::ParseTime("soon"));

  const DateTime now(2026, 10, 5, 12, 0, 0, TimeKind::Utc);
  // `playing` stays true for the whole test while only the nudge time changes: absent, ten minutes
  // ahead of `now`, then unreadable. An unreadable time counts as none, so nudging is allowed
  // again.
  FriendEntry entry;
  entry.playing = true;
  EXPECT_TRUE(entry.CanNudge(now));
  EXPECT_FALSE(entry.IsPlaying(now)) << "playing counts only while the nudge time lies ahead";
  entry.nudge_at = "2026-10-05T12:10:00Z";
  EXPECT_FALSE(entry.CanNudge(now));
  EXPECT_TRUE(entry.IsPlaying(now));
  entry.nudge_at = "no date";
  EXPECT_TRUE(entry.CanNudge(now));

  // A negative number means that the time is not known, whereas zero is a valid answer and gives
  // an empty span.
  entry.last_seen_seconds = -1;
  EXPECT_FALSE(entry.LastSeen());
  entry.last_seen_seconds = 0;
  EXPECT_EQ(entry.LastSeen(), TimeSpan());
}

TEST(FriendsProtocolTest, PathsAndBodies) {
  // The cast makes a kind that the enumeration does not name; it falls back to the friends list.
  EXPECT_EQ(FriendsProtocol::ListQuery(static_cast<FriendListKind>(7)), "friends");
  EXPECT_EQ(FriendsProtocol::ListPath(FriendListKind::Blocked), "socialization/friend-requests/?list=blocked");
  EXPECT_EQ(FriendsProtocol::ActionPath(FriendsProtocol::Unblock), "socialization/friend-requests/unblock/");
  // The quote is escaped for JSON, and the spaces are kept, since the id is passed on exactly as
  // given.
  EXPECT_EQ(FriendsProtocol::ByPublicId(" a\"b "), R"({"public_id":" a\"b "})");
  EXPECT_EQ(FriendsProtocol::Hidden(true), R"({"hidden":true})");
  EXPECT_EQ(ReferralsProtocol::RedeemBody("AB12CD34"), R"({"code":"AB12CD34"})");
}

}  // namespace
}  // namespace Brackenhold::Testing
