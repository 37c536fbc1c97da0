/*
 * Opens the word suggestion and settings panels on a real screen and checks how they react to late
 * answers, bad words and changed configuration, then tests the reward amounts without a screen.
 * The fixture swaps the service's backend and word list for fakes, so a test decides when a send
 * is answered and no word counts as known. Panels are driven through their named nodes, with
 * frames run after each step so that the change shows.
 */
#include "app/feedback/feedback_rewards.h"
#include "app/feedback/feedback_service.h"
#include "app/feedback/views/word_suggestion_view.h"
#include "app/feedback/word_suggestion_service.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/ui/text_field.h"
#include "support/screen_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {
namespace {

using namespace App;

/// A backend whose answers the test gives when it likes.
class HeldApi final : public IFeedbackApi {
 public:
  bool Ready() override { return true; }
  std::optional<std::string> SelfUuid() override { return "me"; }
  // Hands out the task of one shared source, so a single SetResult answers each send made so far
  // and a send stays open until then.
  Task<FeedbackSendResult> Send(FeedbackSubmission submission) override {
    sent.push_back(std::move(submission));
    return answer.GetTask();
  }

  std::vector<FeedbackSubmission> sent;
  TaskSource<FeedbackSendResult> answer;
};

// Finds no word in any list, so a suggestion is never turned down as already known.
class NoWords final : public IWordList {
 public:
  Task<bool> Contains(std::string /*listKey*/, std::string /*normalised*/) override { co_return false; }
  void Release() override {}
};

class FeedbackPanelsTest : public ScreenTest {
 protected:
  void OnRunStarted() override {
    // The base setup comes first, so the assignments below have the last word on the service's
    // hooks.
    ScreenTest::OnRunStarted();
    WordSuggestionService::Use().Api = api;
    WordSuggestionService::Use().Words = std::make_shared<NoWords>();
    WordSuggestionService::Use().RemoteEnabled = [] { return true; };
  }

  // A refused word makes no chip and is not reported here; tests see it through Chips or the texts
  // on screen.
  void AddWord(std::string_view word) {
    Named("WordInput").Get<TextField>()->SetText(word);
    Tap("AddWordButton");
    RunFrames();
  }

  static int Chips() { return static_cast<int>(Scenes::FindAll<WordChip>().size()); }

  std::shared_ptr<HeldApi> api = std::make_shared<HeldApi>();
};

TEST_F(FeedbackPanelsTest, ASuggestionSendTouchesOnlyTheShowingItWasStartedFor) {
  ShowPanel(Ui::LurbinPanelIds::WORDSUGGESTIONVIEW);
  AddWord("qzxv");
  Tap("SendButton");
  // Gives the send time to reach the backend, where it then hangs unanswered.
  RunFor(0.2);
  ASSERT_EQ(api->sent.size(), 1u);

  // Closes the panel with the send still out; the later ShowPanel is a second showing with its own
  // word.
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::WORDSUGGESTIONVIEW});
  RunFor(0.6);
  ShowPanel(Ui::LurbinPanelIds::WORDSUGGESTIONVIEW, WordSuggestionRequest{FeedbackSource::Pause});
  AddWord("brisk");
  // Answers the send of the first showing. A panel that took it for its own could close or drop
  // "brisk", so one open panel and one chip are expected two seconds later.
  api->answer.SetResult(FeedbackSendResult{.detail = FeedbackStatusDetail{.code = 0}, .HttpStatus = 201});
  RunFor(2);
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"WordSuggestionView"});
  EXPECT_EQ(Chips(), 1);
}

TEST_F(FeedbackPanelsTest, AWrongWordExplainsItselfAndFiveChipsCloseTheInput) {
  ShowPanel(Ui::LurbinPanelIds::WORDSUGGESTIONVIEW);
  AddWord("ab");
  EXPECT_THAT(Texts(), testing::Contains("A word needs 4 to 6 letters"));
  // "ab" left no chip behind, so these five make exactly five and reach the limit.
  for (const char* word : {"aaaa", "bbbb", "cccc", "dddd", "eeee"}) AddWord(word);
  EXPECT_EQ(Chips(), 5);
  EXPECT_FALSE(Named("WordInput").Get<TextField>()->IsInteractable());
  // Taking one chip away brings the list under the limit, which opens the input again.
  Tap("RemoveWordButton");
  RunFrames();
  EXPECT_EQ(Chips(), 4);
  EXPECT_TRUE(Named("WordInput").Get<TextField>()->IsInteractable());
}

TEST_F(FeedbackPanelsTest, TheSettingsRowsFollowEachFillOfTheConfigurationWhileOpen) {
  bool feedbackOn = true;
  bool wordsOn = true;
  FeedbackService::Use().RemoteEnabled = [&] { return feedbackOn; };
  WordSuggestionService::Use().RemoteEnabled = [&] { return wordsOn; };
  ShowPanel(Ui::LurbinPanelIds::SETTINGVIEW);
  const auto shown = [](const char* row) { return Named(row).IsActiveInHierarchy(); };
  ASSERT_TRUE(shown("FeedbackButton"));
  ASSERT_TRUE(shown("WordSuggestionButton"));

  // Changing the flag does not move the rows by itself; they read it again when OnDataFill is
  // raised.
  feedbackOn = false;
  Pelm::Config::RemoteConfigController::OnDataFill->Raise();
  RunFrames();
  EXPECT_FALSE(shown("FeedbackButton"));
  EXPECT_TRUE(shown("WordSuggestionButton"));

  feedbackOn = true;
  wordsOn = false;
  Pelm::Config::RemoteConfigController::OnDataFill->Raise();
  RunFrames();
  EXPECT_TRUE(shown("FeedbackButton"));
  EXPECT_FALSE(shown("WordSuggestionButton"));
}

TEST(FeedbackRewardsTest, TheRateUsRewardIsQueuedOnceAndPromisesFollowTheServices) {
  // Starts with 20 already queued, to show that the reward is added and does not overwrite: 20 +
  // 50 = 70.
  std::map<std::string, int, std::less<>> ints{{"RateUsRewardQueuedAmount", 20}};
  Pelm::Config::FeedbackConfig config{.wordRewardAmount = -3, .feedbackRewardAmount = 30, .rateUsRewardAmount = 50};
  bool feedbackOn = true;
  // The hooks read the locals by reference, so later changes to config, ints and feedbackOn take
  // effect without wiring them again.
  FeedbackRewards::Use() = {.Config = [&] { return std::optional(config); },
                            .GetInt = [&](std::string_view key) { return ints[std::string(key)]; },
                            .SetInt = [&](std::string_view key, int value) { ints[std::string(key)] = value; },
                            .FeedbackEnabled = [&] { return feedbackOn; },
                            .WordSuggestionEnabled = [] { return true; }};
  EXPECT_EQ(FeedbackRewards::AmountFor(FeedbackRewardKind::Feedback), 30);
  // The configured amount is -3; a negative amount promises nothing.
  EXPECT_EQ(FeedbackRewards::AmountFor(FeedbackRewardKind::WordSuggestion), 0);
  feedbackOn = false;
  EXPECT_EQ(FeedbackRewards::AmountFor(FeedbackRewardKind::Feedback), 0);

  EXPECT_EQ(FeedbackRewards::QueueRateUsReward(), 50);
  EXPECT_EQ(ints["RateUsRewardQueuedAmount"], 70);
  EXPECT_TRUE(FeedbackRewards::RateUsPaid());
  // Already paid, so a second call returns 0 and leaves the queue at 70.
  EXPECT_EQ(FeedbackRewards::QueueRateUsReward(), 0);
  EXPECT_EQ(ints["RateUsRewardQueuedAmount"], 70);

  // Forgets the earlier payment as well as the queue. With an amount of 0 nothing is queued and
  // the reward is not marked as paid.
  ints.clear();
  config.rateUsRewardAmount = 0;
  EXPECT_EQ(FeedbackRewards::QueueRateUsReward(), 0);
  EXPECT_FALSE(FeedbackRewards::RateUsPaid());
}

}  // namespace
}  // namespace Brackenhold::Testing
