/*
 * Drives the push routes through a test backend. A player registers devices by token, the
 * backend's "push" command queues a message for each of that player's devices that takes its
 * group, and the messaging outbox hands the messages over by token. The tests share one helper
 * that builds a registration body and another that empties a device's outbox. What one step stores
 * the next one reads, so the order of registrations, pushes and outbox calls within a test
 * matters.
 */
#include "engine/core/text.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using PushRoutesTest = BackendTest;

// A reply whose detail holds no integer code gives -1, which no test expects, so it fails the
// comparison instead of passing for the 0 of a success.
int CodeOf(const HttpReply& reply) { return Json::Parse(reply.body)["detail"]["code"].AsInt().value_or(-1); }

// The groups leave out the one a match_turn push belongs to, so that push reaches no device built
// here.
Json Device(std::string token, std::string language = "en", Json muted = Json::Array()) {
  return Json::Object({{"token", std::move(token)},
                       {"platform", "Android"},
                       {"language", std::move(language)},
                       {"muted", std::move(muted)},
                       {"groups", Json::Array({"friends", "rewards", "competition", "news"})}});
}

/// What the device's messaging service takes from the outbox.
Json Outbox(TestBackend& backend, const std::string& token) {
  // The request carries no player's access token: the device token in the body alone picks the
  // messages. Reading also removes them, so a test must keep the answer if it needs it twice.
  const HttpReply reply = backend.Server().Handle({.method = "POST",
                                                   .url = "https://elsewhere.test/messaging/outbox/",
                                                   .body = Json::Object({{"token", token}}).Dump()});
  return Json::Parse(reply.body)["messages"];
}

TEST_F(PushRoutesTest, ADeviceRegistersItsGroupsAndABadBodyIsRefusedInThePushForm) {
  const TestBackend::Player player = backend.RegisterPlayer();
  const HttpReply registered = backend.Ask(player, "POST", "/push/devices/", Device("t1"));
  EXPECT_EQ(registered.status, 200);
  const Json answer = Json::Parse(registered.body);
  EXPECT_EQ(CodeOf(registered), 0);
  EXPECT_EQ(answer["push_enabled"].AsBool(), true);
  EXPECT_EQ(answer["groups"].Size(), 4U);

  // Each body breaks one rule: token missing, empty or too long, a group that does not exist,
  // muted not an array, language not a string. The last three carry a usable token, so the other
  // field must be what is refused.
  const Json bad[] = {Json::Object(),
                      Json::Object({{"token", ""}}),
                      Json::Object({{"token", std::string(4097, 'x')}}),
                      Json::Object({{"token", "t"}, {"groups", Json::Array({"toys"})}}),
                      Json::Object({{"token", "t"}, {"muted", "friends"}}),
                      Json::Object({{"token", "t"}, {"language", 7}})};
  for (const Json& body : bad) {
    const HttpReply refused = backend.Ask(player, "POST", "/push/devices/", body);
    EXPECT_EQ(refused.status, 400) << body.Dump();
    EXPECT_EQ(CodeOf(refused), 2) << body.Dump();
  }
  // The body is a good one, so the 401 comes from the missing access token alone.
  EXPECT_EQ(backend.Ask({}, "POST", "/push/devices/", Device("t1")).status, 401);
}

TEST_F(PushRoutesTest, PushesReachTheDevicesWhoseGroupsHoldThemOnceAndInTheirLanguage) {
  const TestBackend::Player player = backend.RegisterPlayer();
  backend.Ask(player, "POST", "/push/devices/", Device("english"));
  backend.Ask(player, "POST", "/push/devices/", Device("persian", "fa", Json::Array({"news"})));
  // The command prints a line for each device it reaches, so two registered devices give two
  // lines. The player may be named by public id, as here, or by uuid, as below.
  const auto sent = Text::Lines(backend.Server().Run("push", {player.publicId, "friend_request"}));
  EXPECT_EQ(sent.size(), 2U);
  EXPECT_TRUE(Text::Lines(backend.Server().Run("push", {player.uuid, "broadcast"})).size() == 1) << "news is muted";
  EXPECT_TRUE(backend.Server().Run("push", {player.uuid, "match_turn", "m1"}).empty()) << "no device uses matches";

  const Json english = Outbox(backend, "english");
  // The friend request and the broadcast, in the order they were sent; match_turn left nothing
  // behind.
  ASSERT_EQ(english.Size(), 2U);
  EXPECT_EQ(english[0]["title"].AsString(), "Friend request");
  EXPECT_EQ(english[0]["data"]["kind"].AsString(), "friend_request");
  EXPECT_EQ(english[0]["data"]["pelm"].AsString(), "1");
  EXPECT_EQ(Outbox(backend, "english").Size(), 0U) << "each push is handed over once";
  // The title follows the language registered with the device, so one push reads differently on
  // the player's two devices.
  EXPECT_EQ(Outbox(backend, "persian")[0]["title"].AsString(), "درخواست دوستی");

  // An opened push is recorded once however often it comes; another player's or an unknown id is refused.
  const std::string id = english[0]["message_id"].ToString();
  const Json opened = Json::Object({{"message_id", id}});
  EXPECT_EQ(backend.Ask(player, "POST", "/push/opened/", opened).status, 200);
  EXPECT_EQ(backend.Ask(player, "POST", "/push/opened/", opened).status, 200);
  const TestBackend::Player other = backend.RegisterPlayer();
  EXPECT_EQ(backend.Ask(other, "POST", "/push/opened/", opened).status, 400);
  EXPECT_EQ(backend.Ask(player, "POST", "/push/opened/", Json::Object({{"message_id", "nope"}})).status, 400);
}

TEST_F(PushRoutesTest, ATokenMovesToItsLatestPlayerAndOnlyItsOwnerUnregistersIt) {
  const TestBackend::Player first = backend.RegisterPlayer();
  const TestBackend::Player second = backend.RegisterPlayer();
  backend.Ask(first, "POST", "/push/devices/", Device("shared"));
  backend.Ask(second, "POST", "/push/devices/", Device("shared"));
  EXPECT_TRUE(backend.Server().Run("push", {first.uuid, "test"}).empty());

  // The reply is code 1 here and for the owner's own request further down, so it does not tell
  // whether a device was removed. Only the pushes sent afterwards show that.
  const HttpReply foreign = backend.Ask(first, "DELETE", "/push/devices/", Json::Object({{"token", "shared"}}));
  EXPECT_EQ(CodeOf(foreign), 1);
  EXPECT_FALSE(backend.Server().Run("push", {second.uuid, "test"}).empty()) << "another player's device stays";
  EXPECT_EQ(CodeOf(backend.Ask(second, "DELETE", "/push/devices/", Json::Object({{"token", "shared"}}))), 1);
  EXPECT_TRUE(backend.Server().Run("push", {second.uuid, "test"}).empty());
}

TEST_F(PushRoutesTest, RegistrationsAreThrottledAndTheFeatureSwitchRefusesEveryRoute) {
  const TestBackend::Player player = backend.RegisterPlayer();
  // Thirty registrations pass even though they repeat one token, so repeats count towards the
  // limit; the thirty-first is refused.
  for (int attempt = 0; attempt < 30; ++attempt) {
    ASSERT_EQ(backend.Ask(player, "POST", "/push/devices/", Device("t1")).status, 200) << attempt;
  }
  const HttpReply throttled = backend.Ask(player, "POST", "/push/devices/", Device("t1"));
  EXPECT_EQ(throttled.status, 429);
  EXPECT_EQ(CodeOf(throttled), 3);
  // Moves the clock 61 seconds on, by which time registering is allowed again.
  clock->MoveWallClock(61);
  EXPECT_EQ(backend.Ask(player, "POST", "/push/devices/", Device("t1")).status, 200);

  backend.Server().Run("push-feature", {"off"});
  for (const auto& [method, route] :
       {std::pair{"POST", "/push/devices/"}, {"DELETE", "/push/devices/"}, {"POST", "/push/opened/"}}) {
    // The same device body goes to every route, even the one that reads a message_id: with the
    // feature off the answer is 403 whatever the body holds.
    const HttpReply off = backend.Ask(player, method, route, Device("t1"));
    EXPECT_EQ(off.status, 403) << route;
    // The detail is a plain string here, not the object with a code that the other push refusals
    // carry.
    EXPECT_TRUE(Json::Parse(off.body)["detail"].IsString());
  }
  backend.Server().Run("push-feature", {"on"});
  EXPECT_EQ(backend.Ask(player, "POST", "/push/devices/", Device("t2")).status, 200);
}

}  // namespace
}  // namespace Brackenhold::Testing
