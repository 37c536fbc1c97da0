/*
 * Works out the coins for each kind of feedback and queues the rate-us reward once in the
 * preferences. Settings, storage and feature switches are reached through the replaceable `Seams`
 * in the per-run state. `QueueRateUsReward` only stores the amount; listeners hear of it when
 * `ShowQueued` is called.
 */
#include "app/feedback/feedback_rewards.h"

#include <algorithm>
#include <climits>

#include "app/feedback/feedback_service.h"
#include "app/feedback/word_suggestion_service.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::App {
namespace {

struct State {
  FeedbackRewards::Seams seams{
      .Config = [] { return std::optional(Pelm::Config::FeedbackConfigPrefs::CurrentInstance()); },
      .GetInt = [](std::string_view key) { return Prefs::HasKey(key) ? Prefs::GetInt(key, -1) : 0; },
      .SetInt =
          [](std::string_view key, int value) {
            Prefs::SetInt(key, value);
            Prefs::Flush();
          },
      .FeedbackEnabled = &FeedbackService::Enabled,
      .WordSuggestionEnabled = &WordSuggestionService::Enabled};
  Event<> rewardQueued;
};

PerRun<State> state;

}  // namespace

// Replacements act from the next call on. Only `Config` may be left empty; the others are called
// without a test.
FeedbackRewards::Seams& FeedbackRewards::Use() { return state->seams; }

// A missing configuration or a negative amount gives 0. The rate-us reward depends on the paid
// mark instead of a feature switch.
int FeedbackRewards::AmountFor(FeedbackRewardKind kind) {
  const Seams& seams = state->seams;
  const std::optional<Pelm::Config::FeedbackConfig> config = seams.Config ? seams.Config() : std::nullopt;
  if (!config) return 0;
  switch (kind) {
    case FeedbackRewardKind::WordSuggestion:
      return seams.WordSuggestionEnabled() ? std::max(0, config->wordRewardAmount) : 0;
    case FeedbackRewardKind::Feedback: return seams.FeedbackEnabled() ? std::max(0, config->feedbackRewardAmount) : 0;
    case FeedbackRewardKind::RateUs: return RateUsPaid() ? 0 : std::max(0, config->rateUsRewardAmount);
  }
  return 0;
}

// Only the queueing writes the mark, so a mark that cannot be read was written by it: the reward is not queued twice.
bool FeedbackRewards::RateUsPaid() { return state->seams.GetInt(RateUsPaidKey) != 0; }

int FeedbackRewards::QueueRateUsReward() {
  const int amount = AmountFor(FeedbackRewardKind::RateUs);
  if (amount < 1) return 0;
  // The mark goes first: if the run ends between the two writes, the reward is lost rather than
  // queued twice.
  state->seams.SetInt(RateUsPaidKey, 1);
  // An unreadable queue value of -1 counts as 0, and the 64-bit sum is capped at `INT_MAX` instead
  // of overflowing.
  const int64_t queued = static_cast<int64_t>(amount) + std::max(0, state->seams.GetInt(RateUsQueueKey));
  state->seams.SetInt(RateUsQueueKey, static_cast<int>(std::min<int64_t>(INT_MAX, queued)));
  return amount;
}

void FeedbackRewards::ShowQueued() {
  // Without a subscriber nothing is raised, and the stored amount stays as it is.
  if (state->rewardQueued.HasSubscribers()) state->rewardQueued.Raise();
}

Event<>& FeedbackRewards::RewardQueued() { return state->rewardQueued; }

}  // namespace Brackenhold::App
