// Whether players are asked for feedback and words, and the coins they get for it.
#pragma once

#include "backend/data/config/config_cache.h"
#include "engine/core/json.h"

namespace Brackenhold::Pelm::Config {

struct FeedbackConfig {
  bool isEnabled = true;
  bool isWordSuggestionEnabled = true;
  int wordRewardAmount = 0;
  int feedbackRewardAmount = 0;
  int rateUsRewardAmount = 0;

  LURBIN_JSON(isEnabled, isWordSuggestionEnabled, wordRewardAmount, feedbackRewardAmount, rateUsRewardAmount)
};

inline constexpr ConfigKey FeedbackConfigRemoteConfigKey{.name = "feedback_config", .label = "FeedbackConfig"};
using FeedbackConfigPrefs = ConfigCache<FeedbackConfig, FeedbackConfigRemoteConfigKey>;

}  // namespace Brackenhold::Pelm::Config
