// The coins promised for feedback, word suggestions and the rate-us rating. Only the rate-us reward is ever paid, and
// not here: it is queued on the device for the prize queue, which listens to `RewardQueued`.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "backend/data/config/feedback_config.h"
#include "engine/core/event.h"

namespace Brackenhold::App {

enum class FeedbackRewardKind { Feedback = 0, WordSuggestion = 1, RateUs = 2 };

class FeedbackRewards {
 public:
  static constexpr std::string_view RateUsPaidKey = "Feedback.RateUsRewardPaid";
  static constexpr std::string_view RateUsQueueKey = "RateUsRewardQueuedAmount";

  struct Seams {
    std::function<std::optional<Pelm::Config::FeedbackConfig>()> Config;
    /// 0 for a missing key, and -1 for one that holds no whole number.
    std::function<int(std::string_view)> GetInt;
    std::function<void(std::string_view, int)> SetInt;
    std::function<bool()> FeedbackEnabled;
    std::function<bool()> WordSuggestionEnabled;
  };
  /// Starts with the defaults each run.
  static Seams& Use();

  static int AmountFor(FeedbackRewardKind kind);
  static bool RateUsPaid();
  /// The coins queued now; 0 once queued before or when none are configured.
  static int QueueRateUsReward();
  static void ShowQueued();
  static Event<>& RewardQueued();
};

}  // namespace Brackenhold::App
