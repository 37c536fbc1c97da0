/*
 * Sends feedback, ratings and word suggestions through the real services to a test backend and
 * compares what the player is told with what the backend received. Posts counts requests and
 * Entries counts what the server stored, so a test can tell a send that was skipped from one that
 * was refused. Faults injected on the path stand for throttling, refusals and lost connections,
 * and Restart begins a new run to show what outlives the old one. Readiness listening is set up at
 * the start of each run, and the tests sign in before sending.
 */
#include "app/feedback/feedback_service.h"

#include "app/feedback/feedback.h"
#include "app/feedback/word_suggestion_service.h"
#include "engine/core/text.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace App;

class FeedbackServiceTest : public BackendTest {
 protected:
  void OnRunStarted() override {
    // The base run has to be up before the service begins to listen for readiness.
    BackendTest::OnRunStarted();
    FeedbackService::ListenForReadiness();
  }

  FeedbackOutcome SendText(std::string_view text) {
    // Shared ownership lets the asynchronous send keep the submission alive by itself.
    auto owned = std::make_shared<OwnedSubmission>(FeedbackService::Create(FeedbackSource::Settings, text, {}, {}));
    return Await(FeedbackService::Send(owned, FeedbackSource::Settings));
  }

  int Posts() { return backend.Count("/api/feedback/"); }
  int Entries() { return static_cast<int>(Text::Lines(backend.Server().Run("list-feedback")).size()); }
};

TEST_F(FeedbackServiceTest, ARepeatWithinADayThanksWithoutARequest) {
  SignIn();
  EXPECT_EQ(SendText("Great game"), (FeedbackOutcome{true, false, false, "Feedback/Msg/Thanks"}));
  // Same text apart from case and spacing, so it matches the first message and is thanked without
  // a second request.
  EXPECT_EQ(SendText("great  GAME"), (FeedbackOutcome{true, false, false, "Feedback/Msg/Thanks"}));
  EXPECT_EQ(Posts(), 1);
  EXPECT_TRUE(SendText("Another thought").Succeeded);
  EXPECT_EQ(Posts(), 2);
}

TEST_F(FeedbackServiceTest, WaitsAsTheBackendAsksAndOffersARetry) {
  SignIn();
  // Injected without a repeat count, the fault is used up by one request; the last send succeeds
  // without clearing it.
  backend.Inject("/api/feedback/", Faults::Answer(429, R"({"detail":{"code":14,"message":"slow"}})",
                                                  {{"Content-Type", "application/json"}, {"Retry-After", "90"}}));
  EXPECT_EQ(SendText("first try"), (FeedbackOutcome{false, true, true, "Feedback/Msg/Throttled"}));
  // Held back on the device: the 90 seconds are still running, so the request count stays at 1.
  EXPECT_EQ(SendText("second try"), (FeedbackOutcome{false, true, true, "Feedback/Msg/Throttled"}));
  EXPECT_EQ(Posts(), 1);
  // One second past the 90 that Retry-After asked for.
  clock->Advance(91);
  EXPECT_TRUE(SendText("second try").Succeeded);
}

TEST_F(FeedbackServiceTest, ARefusalWhoseDetailHasNoCodeIsAFailureNotThanks) {
  SignIn();
  backend.Inject("/api/feedback/", Faults::Answer(400, R"({"detail":{"message":"no"}})"));
  const FeedbackOutcome outcome = SendText("is this read");
  EXPECT_FALSE(outcome.Succeeded);
  // The player gets the general connection message, since the reply could not be read as the
  // service's own refusal.
  EXPECT_EQ(outcome.MessageTerm, "General/Message/CheckInternet");
  EXPECT_EQ(Entries(), 0);
}

TEST_F(FeedbackServiceTest, AForbiddenAnswerTurnsFeedbackOffForTheRun) {
  SignIn();
  int changes = 0;
  const Object owner;
  FeedbackService::AvailabilityChanged().Add({&owner, [&] { ++changes; }});
  // A plain text body is enough: the status 403 decides, not a code in the reply.
  backend.Inject("/api/feedback/", Faults::Answer(403, "forbidden", {}));
  EXPECT_EQ(SendText("anyone there").MessageTerm, "Feedback/Msg/Unavailable");
  EXPECT_FALSE(FeedbackService::Enabled());
  // Raised once for the change from available to unavailable.
  EXPECT_EQ(changes, 1);
}

TEST_F(FeedbackServiceTest, ARatingGivenOfflineArrivesOnceAfterARestart) {
  SignIn();
  // Repeats without end, so retries within the five seconds fail too and the rating stays pending.
  backend.Inject("/api/feedback/", Faults::Refuse(), TestBackend::kAlways);
  FeedbackService::SendRatingInBackground(2, {});
  FeedbackService::SendRatingInBackground(2, {});
  RunFor(5);
  EXPECT_TRUE(FeedbackService::HasPendingRating());
  EXPECT_EQ(Entries(), 0);

  backend.ClearFaults();
  // The pending rating has to survive into the new run, where it is sent after the sign-in.
  Restart();
  SignIn();
  RunFor(2);
  EXPECT_FALSE(FeedbackService::HasPendingRating());
  EXPECT_EQ(Entries(), 1) << "the newer rating replaced the older one";
  // A second restart shows that the delivered rating was really removed and is not sent again.
  Restart();
  SignIn();
  RunFor(2);
  EXPECT_EQ(Entries(), 1);
}

TEST_F(FeedbackServiceTest, TwoCallersOfOneRatingShareOneSend) {
  SignIn();
  auto owned = std::make_shared<OwnedSubmission>(FeedbackService::Create(FeedbackSource::RateUs, "", 5, {}));
  const Task<FeedbackOutcome> first = FeedbackService::SendRating(owned, FeedbackSource::RateUs);
  // Called with the same submission before the first task is awaited, so it joins the send under
  // way; one request gives both callers the same outcome.
  const Task<FeedbackOutcome> second = FeedbackService::SendRating(owned, FeedbackSource::RateUs);
  EXPECT_EQ(Await(first), Await(second));
  EXPECT_TRUE(first.Result().Succeeded);
  EXPECT_EQ(Posts(), 1);
}

TEST_F(FeedbackServiceTest, OnlyNewWordsAreSuggestedAndOnlyOnce) {
  SignIn();
  // APPLE is already a known word and the repeated QZXV counts once, which leaves a single target
  // in the body.
  const std::vector<std::string> words = {"APPLE", "QZXV", "QZXV"};
  const FeedbackOutcome outcome =
      Await(WordSuggestionService::Send(words, Game::LanguageType::English, FeedbackSource::Settings, std::nullopt));
  EXPECT_EQ(outcome, (FeedbackOutcome{true, false, false, "Feedback/Msg/Thanks"}));
  ASSERT_EQ(Posts(), 1);
  EXPECT_EQ(Json::Parse(backend.Seen("/api/feedback/")[0].request.body)["targets"].Dump(), R"(["QZXV, English"])");
  EXPECT_TRUE(
      Await(WordSuggestionService::Send(words, Game::LanguageType::English, FeedbackSource::Settings, std::nullopt))
          .Succeeded);
  // The second call is thanked like the first but has nothing new to send.
  EXPECT_EQ(Posts(), 1);
}

TEST_F(FeedbackServiceTest, AFailingTrackerIsLoggedAndTheSendsGoOn) {
  SignIn();
  std::vector<std::string> tracked;
  const auto failing = [&tracked](const FeedbackService::Fields&, const std::vector<std::string>& steps) {
    // Notes the event before throwing, so the list proves that both trackers were reached.
    tracked.push_back(steps.back());
    throw std::runtime_error("no analytics");
  };
  FeedbackService::Use().TrackEvent = failing;
  WordSuggestionService::Use().TrackEvent = failing;
  EXPECT_TRUE(SendText("Great game").Succeeded);
  EXPECT_TRUE(
      Await(WordSuggestionService::Send({"QZXV"}, Game::LanguageType::English, FeedbackSource::Settings, std::nullopt))
          .Succeeded);
  EXPECT_THAT(tracked, testing::ElementsAre("feedbackSent", "wordSuggestionSent"));
  // The exception is caught inside the service: one log line for each, and the player's outcome is
  // still a success.
  EXPECT_EQ(CountLogged("[Feedback] Analytics failed: no analytics"), 1);
  EXPECT_EQ(CountLogged("[WordSuggestion] Analytics failed: no analytics"), 1);
}

TEST_F(FeedbackServiceTest, ThePlayerCanListTheChannelsAndWhatTheySent) {
  SignIn();
  EXPECT_TRUE(SendText("A fine puzzle").Succeeded);
  const FeedbackChannelList channels = Await(Feedback::GetChannels());
  // An ASSERT, because the next line follows the pointer.
  ASSERT_NE(channels.Find("word_suggestion"), nullptr);
  EXPECT_TRUE(channels.Find("word_suggestion")->group_by_target);
  EXPECT_EQ(channels.Find("rate_app")->Rating(), RatingMode::Required);
  // What is left for the day after the one message sent above.
  EXPECT_EQ(channels.Find("feedback")->remaining_today, 9);
  const FeedbackList mine = Await(Feedback::GetMyFeedback("feedback"));
  ASSERT_EQ(mine.feedback.size(), 1u);
  EXPECT_EQ(mine.feedback[0].message, "A fine puzzle");
  EXPECT_EQ(mine.feedback[0].ReviewStatus(), FeedbackReviewStatus::New);
  // The list is filtered by channel, so the message sent as "feedback" does not appear here.
  EXPECT_TRUE(Await(Feedback::GetMyFeedback("rate_app")).feedback.empty());
}

TEST(WordSuggestionRulesTest, TypedWordsAreCleanedAndChecked) {
  using Game::LanguageType;
  // Filled by CanAdd with the cleaned, upper-case form of the word.
  std::string normalised;
  EXPECT_EQ(WordSuggestionRules::CanAdd("  apple ", LanguageType::English, nullptr, normalised), WordProblem::None);
  EXPECT_EQ(normalised, "APPLE");
  EXPECT_EQ(WordSuggestionRules::CanAdd("ab", LanguageType::English, nullptr, normalised), WordProblem::Length);
  // Three characters are also too few, yet Letters is reported: the alphabet is checked before the
  // length.
  EXPECT_EQ(WordSuggestionRules::CanAdd("ab1", LanguageType::English, nullptr, normalised), WordProblem::Letters);
  EXPECT_EQ(WordSuggestionRules::CanAdd("  ", LanguageType::English, nullptr, normalised), WordProblem::Empty);
  EXPECT_EQ(WordSuggestionRules::CanAdd("سلام", LanguageType::English, nullptr, normalised), WordProblem::Letters);
  // The word ends in the Arabic letter U+0649, which is accepted as Persian.
  EXPECT_EQ(WordSuggestionRules::CanAdd("ماهی\u0649", LanguageType::Persian, nullptr, normalised), WordProblem::None);
  const std::vector<std::string> full = {"AAAA", "BBBB", "CCCC", "DDDD", "EEEE"};
  // The list is full as well, but a repeat is named first; ListFull is for a word that would be
  // new.
  EXPECT_EQ(WordSuggestionRules::CanAdd("bbbb", LanguageType::English, &full, normalised), WordProblem::Duplicate);
  EXPECT_EQ(WordSuggestionRules::CanAdd("ffff", LanguageType::English, &full, normalised), WordProblem::ListFull);
  EXPECT_EQ(WordSuggestionRules::TargetOf("APPLE", LanguageType::English), "APPLE, English");
  // Language and word length make up the key, here five letters.
  EXPECT_EQ(WordSuggestionRules::ListKey("APPLE", LanguageType::English), "English_5");
  // The byte order mark, the carriage returns and the empty line all disappear. The literal is
  // split because a hex escape would otherwise swallow the A of APPLE as another digit.
  EXPECT_EQ(ShippedWordList::ParseLines("\xEF\xBB\xBF"
                                        "APPLE\r\nPEAR\r\n\r\n"),
            (std::set<std::string>{"APPLE", "PEAR"}));
}

}  // namespace
}  // namespace Brackenhold::Testing
