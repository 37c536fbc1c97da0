/*
 * Pins down the rules of the push protocol as plain function calls: how groups, muted lists and
 * received data are read, which bodies are sent, and when to register, unregister or report. The
 * decisions get the record, the token, the user and the time as arguments, so the tests can stand
 * exactly on either side of a limit. JSON and lists are compared as whole texts, which makes field
 * order and left-out fields part of what is checked. The groups in use are shared state that some
 * tests change.
 */
#include "backend/push/logic/push_protocol.h"

#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::Push::Logic;
namespace Protocol = Pelm::Push::Logic::PushProtocol;

using PushProtocolTest = EngineTest;

// Only the time and the confirmation vary. The other fields match the arguments used below, so
// that a check can change one thing and show that it alone causes the renewal.
PushRegistrationRecord Record(std::int64_t at, bool confirmed) {
  return {.token = "t1",
          .language = "en",
          .muted = "",
          .user = "u1",
          .groups = "friends,rewards,competition,news",
          .confirmed = confirmed,
          .at = at};
}

TEST_F(PushProtocolTest, TheGroupsInUseKeepTheirOrderAndTheDefaultsStay) {
  EXPECT_EQ(Protocol::KnownText(), "friends,rewards,competition,news");
  // The result tells whether the list changed: true the first time, false for a group already in
  // use. A new group goes to the end, so the order of the earlier ones stays.
  EXPECT_TRUE(Protocol::UseGroup(PushGroup::Matches));
  EXPECT_FALSE(Protocol::UseGroup(PushGroup::Matches));
  EXPECT_EQ(Protocol::KnownText(), "friends,rewards,competition,news,matches");
  // A default group cannot be taken out of use; only one that was added can.
  EXPECT_FALSE(Protocol::ForgetGroup(PushGroup::Friends));
  EXPECT_TRUE(Protocol::ForgetGroup(PushGroup::Matches));
  EXPECT_EQ(Protocol::Groups()->size(), 4U);
}

TEST_F(PushProtocolTest, MutedTextsReadOnlyTheExactNamesOfGroupsInUse) {
  // The result follows the order of the groups in use, not that of the text. The empty entry is
  // skipped, and so is "matches", which is not in use here.
  const auto parsed = Protocol::ParseMuted("news,friends,,matches");
  EXPECT_EQ(parsed, (std::vector<PushGroup>{PushGroup::Friends, PushGroup::News}));
  // Names are not trimmed, so a leading space makes this one unknown.
  EXPECT_TRUE(Protocol::ParseMuted(" friends").empty());
  EXPECT_TRUE(Protocol::AllMuted("news,competition,rewards,friends"));
  EXPECT_FALSE(Protocol::AllMuted("news,competition,rewards"));

  // A player who muted everything before a group existed has it muted too.
  EXPECT_EQ(Protocol::StoredMuted("friends,rewards", std::nullopt), "friends,rewards,competition,news");
  // With no list of known groups beside it, "friends,rewards" counts as everything muted and is
  // widened to all groups, whereas "friends" alone stays as it is.
  EXPECT_EQ(Protocol::StoredMuted("friends", std::nullopt), "friends");
  Protocol::UseGroup(PushGroup::Matches);
  // The muted list covers every group that was known when it was stored, so the group added since
  // then is muted too.
  EXPECT_EQ(Protocol::StoredMuted("friends,rewards,competition,news", "friends,rewards,competition,news"),
            "friends,rewards,competition,news,matches");
  // Back to the four defaults, so that in the next two checks "matches" is a group not in use.
  Protocol::ResetGroups();
  EXPECT_EQ(Protocol::SwitchesToStore("", std::nullopt, std::nullopt, true),
            (std::pair<std::string, std::string>{"matches", "friends,rewards,competition,news,matches"}));
  // The stored mute of a group not in use is carried over beside the muted "news"; writing only
  // the groups in use would lose it.
  EXPECT_EQ(Protocol::SwitchesToStore("news", "matches", "matches"),
            (std::pair<std::string, std::string>{"news,matches", "friends,rewards,competition,news,matches"}));
}

TEST_F(PushProtocolTest, AReceivedPushIsTheBackendsOnlyWithItsMark) {
  const std::map<std::string, std::string> data{{"pelm", "1"},          {"kind", "match_turn"},
                                                {"message_id", " m7 "}, {"group_key", "matches:42"},
                                                {"link", ""},           {"extra", "kept"}};
  // The id is trimmed, the empty link becomes no link at all, and fields the protocol does not
  // know stay in Data.
  const PushMessage message = Protocol::FromData(&data, "Your turn", "Play now", true);
  EXPECT_TRUE(message.IsPelm);
  EXPECT_EQ(message.Kind, PushKind::MatchTurn);
  EXPECT_EQ(message.Group, PushGroup::Matches);
  EXPECT_EQ(message.MessageId, "m7");
  EXPECT_EQ(message.GroupKey, "matches:42");
  EXPECT_EQ(message.Link, std::nullopt);
  EXPECT_EQ(message.Data.at("extra"), "kept");

  std::map<std::string, std::string> other = data;
  // The mark has to be exactly "1". Without it the kind and the message id are not read, although
  // the data still holds them, while the link is read all the same.
  other["pelm"] = "yes";
  other["link"] = "https://example.org";
  const PushMessage foreign = Protocol::FromData(&other, std::nullopt, std::nullopt, false);
  EXPECT_FALSE(foreign.IsPelm);
  EXPECT_EQ(foreign.Kind, PushKind::Unknown);
  EXPECT_EQ(foreign.MessageId, std::nullopt);
  EXPECT_EQ(foreign.Link, "https://example.org");
  // Kinds are matched by exact case, unlike the channel languages further down.
  EXPECT_EQ(Protocol::ParseKind("Match_Turn"), PushKind::Unknown);
  // A push without data is passed as a null pointer and must give a message with empty data.
  EXPECT_TRUE(Protocol::FromData(nullptr, std::nullopt, std::nullopt, false).Data.empty());
}

TEST_F(PushProtocolTest, TheRoutesBodiesAndAnswers) {
  // "nope" names no group and is left out of the muted list instead of being sent on.
  EXPECT_EQ(Protocol::RegisterJson("t1", "Android", "en", "rewards,nope", Protocol::KnownText()),
            R"({"token":"t1","platform":"Android","language":"en","muted":["rewards"],)"
            R"("groups":["friends","rewards","competition","news"]})");
  // An empty platform and absent values are left out of the body altogether, not sent as empty or
  // null.
  EXPECT_EQ(Protocol::RegisterJson("t1", "", std::nullopt, std::nullopt, std::nullopt), R"({"token":"t1"})");
  EXPECT_EQ(Protocol::UnregisterJson("t1"), R"({"token":"t1"})");
  EXPECT_EQ(Protocol::OpenedJson("m7"), R"({"message_id":"m7"})");

  EXPECT_EQ(Protocol::ParseRegister(400, R"({"detail":"Bad token"})"), std::nullopt);
  EXPECT_EQ(Protocol::ParseRegister(200, "not json"), std::nullopt);
  // The code inside the detail decides, not the HTTP status: code 0 means success even with a 500.
  // The groups the answer does not mention stay absent.
  const auto unconfirmed = Protocol::ParseRegister(500, R"({"detail":{"code":0,"message":"ok"},"push_enabled":false})");
  ASSERT_TRUE(unconfirmed);
  EXPECT_TRUE(unconfirmed->Succeeded());
  EXPECT_FALSE(unconfirmed->groups);

  // Three things must agree: status 403, a JSON content type, whatever its case or charset, and a
  // body that parses. An HTML page with the same status therefore does not count as the feature
  // being off.
  EXPECT_TRUE(Protocol::IsFeatureOff(403, "Application/JSON; charset=utf-8", R"({"detail":"off"})"));
  EXPECT_FALSE(Protocol::IsFeatureOff(403, "text/html", R"({"detail":"off"})"));
  EXPECT_FALSE(Protocol::IsFeatureOff(403, "application/json", "{oops"));

  // The status alone does not settle a report. A 404 does so with "User not found", spaces
  // trimmed, and not with "Gone"; a 400 does so with code 2 and not with an HTML page.
  const struct {
    std::int64_t status;
    const char* contentType;
    const char* body;
    bool settled;
  } cases[] = {{204, nullptr, nullptr, true},
               {404, "application/json", R"({"detail":" User not found "})", true},
               {404, "application/json", R"({"detail":"Gone"})", false},
               {400, "application/json", R"({"detail":{"code":2}})", true},
               {400, "text/html", "<html>", false},
               {429, "application/json", R"({"detail":"slow"})", false},
               {401, "application/json", "{}", false},
               {500, "application/json", "{}", false}};
  for (const auto& [status, contentType, body, settled] : cases) {
    // A null pointer has to become an absent value here, since building a std::string from null is
    // undefined.
    const auto type = contentType ? std::optional<std::string>(contentType) : std::nullopt;
    const auto text = body ? std::optional<std::string>(body) : std::nullopt;
    EXPECT_EQ(Protocol::OpenedSettled(status, type, text), settled) << status << " " << (body ? body : "");
  }
}

TEST_F(PushProtocolTest, TheBackendsPauseHoldsADayForOneVersion) {
  const std::string stored = Protocol::FeatureOffJson(1000, "1.2");
  // The pause lasts 86400 seconds from 1000: the last second inside it is 1000 + 86399. It is also
  // tied to the version that stored it, so "1.3" is free at once.
  EXPECT_TRUE(Protocol::FeatureStillOff(stored, 1000 + 86399, "1.2"));
  EXPECT_FALSE(Protocol::FeatureStillOff(stored, 1000 + 86400, "1.2"));
  EXPECT_FALSE(Protocol::FeatureStillOff(stored, 1001, "1.3"));
  EXPECT_FALSE(Protocol::FeatureStillOff(stored, 999, "1.2")) << "a clock set back ends it";
  EXPECT_FALSE(Protocol::FeatureStillOff("garbage", 1000, "1.2"));
}

TEST_F(PushProtocolTest, ARegistrationIsRenewedWhenAnythingChangesOrItAges) {
  const auto confirmed = std::optional(Record(0, true));
  const auto groups = std::optional<std::string>("friends,rewards,competition,news");
  // A confirmed registration is good for 604800 seconds, which is 7 * 86400 or seven days, and is
  // renewed from that second on. An unconfirmed one is tried again after a single day.
  EXPECT_FALSE(Protocol::ShouldRegister(confirmed, "t1", "en", "u1", 604799, "", groups));
  EXPECT_TRUE(Protocol::ShouldRegister(confirmed, "t1", "en", "u1", 604800, "", groups));
  EXPECT_TRUE(Protocol::ShouldRegister(Record(0, false), "t1", "en", "u1", 86400, "", groups));
  EXPECT_TRUE(Protocol::ShouldRegister(Record(10, true), "t1", "en", "u1", 9, "", groups)) << "dated in the future";
  EXPECT_TRUE(Protocol::ShouldRegister(confirmed, "t1", "fa", "u1", 1, "", groups));
  EXPECT_TRUE(Protocol::ShouldRegister(confirmed, "t1", "en", "u1", 1, "news", groups));
  // Without a token there is nothing to register, so an empty one overrides every other reason.
  EXPECT_FALSE(Protocol::ShouldRegister(confirmed, "", "en", "u1", 1, "", groups));

  PushRegistrationRecord noToken = Record(0, true);
  noToken.token = "";
  // Either flag alone is enough to prevent registering. An unregistration also needs a record with
  // a token in it, which is why this case gives None and the next one Unregister.
  EXPECT_EQ(Protocol::Decide(noToken, "t1", "en", "u1", 1, true, false, "", groups), PushAction::None);
  EXPECT_EQ(Protocol::Decide(confirmed, "t1", "en", "u1", 1, true, true, "", groups), PushAction::Unregister);
  EXPECT_EQ(Protocol::Decide(std::nullopt, "t1", "en", "u1", 1, false, true, "", groups), PushAction::None);
  EXPECT_EQ(Protocol::Decide(std::nullopt, "t1", "en", "u1", 1, false, false, "", groups), PushAction::Register);

  // With no token at hand the recorded one is used, but only for the same user: "u2" must not take
  // over the token of "u1".
  EXPECT_EQ(Protocol::TokenFor(std::nullopt, confirmed, "u1"), "t1");
  EXPECT_EQ(Protocol::TokenFor(std::nullopt, confirmed, "u2"), std::nullopt);
  // The absent muted list leaves an empty field between two bars, so the later fields keep their
  // places. An unregistration's key holds the token alone, so a changed language does not make it
  // a new attempt.
  EXPECT_EQ(Protocol::AttemptKey(PushAction::Register, "t1", "en", "u1", std::nullopt, "friends"),
            "Register|t1|en|u1||friends");
  EXPECT_EQ(Protocol::AttemptKey(PushAction::Unregister, "t1", "en", "u1", "", ""), "unregister|t1");
  // Skipping comes from the fourth argument. Otherwise a report is sent only when something is
  // pending and the second argument is true.
  EXPECT_EQ(Protocol::DecideOpened(2, true, "u1", true, false), PushOpenedAction::Skip);
  EXPECT_EQ(Protocol::DecideOpened(2, false, "u1", false, false), PushOpenedAction::None);
  EXPECT_EQ(Protocol::DecideOpened(0, true, "u1", false, false), PushOpenedAction::None);
  EXPECT_EQ(Protocol::DecideOpened(1, true, "u1", false, false), PushOpenedAction::Send);
}

TEST_F(PushProtocolTest, ChannelsSpeakThePlayersLanguage) {
  // The language is trimmed and its case ignored, and the region after the hyphen is dropped. With
  // no language the channels are in English.
  EXPECT_EQ(Protocol::ChannelLanguage("  FaRsI "), "fa");
  EXPECT_EQ(Protocol::ChannelLanguage("fa-IR"), "fa");
  EXPECT_EQ(Protocol::ChannelLanguage("en"), "en");
  EXPECT_EQ(Protocol::ChannelLanguage(std::nullopt), "en");
  const PushChannel rewards = Protocol::Channel(PushGroup::Rewards, "fa");
  // The zero-width non-joiners are written as escapes because they are invisible in the source;
  // leaving one out would make the comparison fail for no visible reason.
  EXPECT_EQ(rewards.Description, "جایزه\u200cها و پاداش\u200cها");
  EXPECT_EQ(rewards.Importance, Protocol::ImportanceHigh);
  EXPECT_EQ(Protocol::Channel(PushGroup::Matches, "en").Id, "pelm_matches");
  EXPECT_EQ(Protocol::Channel(PushGroup::News, "en").Importance, Protocol::ImportanceDefault);
}

}  // namespace
}  // namespace Brackenhold::Testing
