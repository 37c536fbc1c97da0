/*
 * Posts feedback as a player and checks the code in the answer's detail, the HTTP status and what
 * the operator's commands list afterwards. The tests cover the order of the refusals, the
 * recognition of repeats, the daily limit and a channel that is switched off. Entries add up
 * within a test, so the counts at its end depend on every accepted request before them.
 */
#include "engine/core/text.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using FeedbackRoutesTest = BackendTest;

// An answer without an integer code gives -1, which no test expects, so a missing code fails the
// comparison instead of passing as 0.
int CodeOf(const HttpReply& reply) { return Json::Parse(reply.body)["detail"]["code"].AsInt().value_or(-1); }

TEST_F(FeedbackRoutesTest, RefusalsComeInTheOrderTheGameChecksThem) {
  const TestBackend::Player player = backend.RegisterPlayer();
  // Several bodies break more than one rule, and the code shows which check came first: the second
  // lacks its client_id and its message and gets 5, not 9. To add a case, keep everything that is
  // checked earlier valid, or the earlier code hides the one you want.
  const std::pair<std::string, int> cases[] = {
      {R"({"channel":"nope","client_id":"a"})", 4},
      {R"({"channel":"feedback"})", 5},
      {R"({"channel":"feedback","client_id":"a","targets":["x"]})", 5},
      {R"({"channel":"word_suggestion","client_id":"a","targets":["A","B","C","D","E","F"]})", 17},
      {R"({"channel":"word_suggestion","client_id":"a","targets":[]})", 16},
      {R"({"channel":"feedback","client_id":"a","message":"hi there"})", 16},
      {R"({"channel":"word_suggestion","client_id":"a","targets":[")" + std::string(101, 'A') + R"("]})", 11},
      {R"({"channel":"rate_app","client_id":"a","rating":6})", 8},
      {R"({"channel":"feedback","client_id":"a","target":"pause","rating":3,"message":"x"})", 7},
      {R"({"channel":"rate_app","client_id":"a"})", 6},
      {R"({"channel":"feedback","client_id":"a","target":"pause"})", 9},
      {R"({"channel":"feedback","client_id":"a","target":"pause","message":")" + std::string(501, 'x') + R"("})", 10},
      {R"({"channel":"rate_app","client_id":"a","rating":3,"data":{"x":")" + std::string(9000, 'x') + R"("}})", 12},
  };
  for (const auto& [body, code] : cases) {
    const HttpReply reply = backend.Ask(player, "POST", "/feedback/", Json::Parse(body));
    EXPECT_EQ(CodeOf(reply), code) << body;
    EXPECT_GE(reply.status, 400) << body;
  }
  // None of the refused bodies may leave an entry. That is also why the cases can share client_id
  // "a" without being answered as repeats.
  EXPECT_EQ(backend.Server().Run("list-feedback"), "");
}

TEST_F(FeedbackRoutesTest, RepeatsAreRecognisedByClientIdAndByTarget) {
  const TestBackend::Player player = backend.RegisterPlayer();
  const Json rating = Json::Parse(R"({"channel":"rate_app","client_id":"same","rating":5})");
  EXPECT_EQ(backend.Ask(player, "POST", "/feedback/", rating).status, 201);
  // The very same body again: the repeat succeeds with 200 instead of 201, and code 1 marks it.
  const HttpReply again = backend.Ask(player, "POST", "/feedback/", rating);
  EXPECT_EQ(again.status, 200);
  EXPECT_EQ(CodeOf(again), 1);

  backend.Ask(player, "POST", "/feedback/",
              Json::Parse(R"({"channel":"word_suggestion","client_id":"w1","targets":["QZXV, English"]})"));
  // The client_id is new, so the repeat has to be found by its target. Case and spacing don't
  // count in the comparison: "qzxv,  english" matches "QZXV, English". One new target is enough
  // for an overall code of 0, and each target has its own code beside it.
  const HttpReply mixed = backend.Ask(
      player, "POST", "/feedback/",
      Json::Parse(R"({"channel":"word_suggestion","client_id":"w2","targets":["qzxv,  english","ABCD, English"]})"));
  const Json answer = Json::Parse(mixed.body);
  EXPECT_EQ(answer["detail"]["code"].AsInt(), 0);
  // The target comes back as it was sent, not in the form used for comparing.
  EXPECT_EQ(answer["targets"][0]["target"].AsString(), "qzxv,  english");
  EXPECT_EQ(answer["targets"][0]["detail"]["code"].AsInt(), 1);
  EXPECT_EQ(answer["targets"][1]["detail"]["code"].AsInt(), 0);
  // Three entries remain: the rating, QZXV and ABCD. The two repeats added none.
  EXPECT_EQ(Text::Lines(backend.Server().Run("list-feedback")).size(), 3u);
}

TEST_F(FeedbackRoutesTest, DailyLimitsAndSwitchedOffChannels) {
  const TestBackend::Player player = backend.RegisterPlayer();
  // Each rating has its own client_id; with a shared one the second would be answered as a repeat
  // with 200 and the limit would not be reached.
  for (int i = 0; i < 5; ++i) {
    const Json body = Json::Object({{"channel", "rate_app"}, {"client_id", std::to_string(i)}, {"rating", 4}});
    EXPECT_EQ(backend.Ask(player, "POST", "/feedback/", body).status, 201);
  }
  const HttpReply limited = backend.Ask(player, "POST", "/feedback/",
                                        Json::Object({{"channel", "rate_app"}, {"client_id", "x"}, {"rating", 4}}));
  EXPECT_EQ(limited.status, 429);
  EXPECT_EQ(CodeOf(limited), 13);
  EXPECT_TRUE(limited.headers.Find("Retry-After"));

  backend.Server().Run("feedback-channel", {"feedback", "off"});
  const HttpReply off = backend.Ask(
      player, "POST", "/feedback/",
      Json::Object({{"channel", "feedback"}, {"client_id", "y"}, {"target", "settings"}, {"message", "hello"}}));
  // The body is complete and valid, so the code can come from the switch alone.
  EXPECT_EQ(CodeOf(off), 18);
  const Json channels = Json::Parse(backend.Ask(player, "GET", "/feedback/channels/").body);
  // The channel that was switched off is left out of the list, and the five ratings have used up
  // the day's allowance of the first one listed.
  EXPECT_EQ(channels["channels"].Size(), 2u);
  EXPECT_EQ(channels["channels"][0]["remaining_today"].AsInt(), 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
