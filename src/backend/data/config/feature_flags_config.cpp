/*
 * Answers whether a feature is on from the cached flags, letting user-debug mode override a false
 * flag for three of the four.
 */
#include "backend/data/config/feature_flags_config.h"

#include "foundation/analytics/analytics_prefs.h"

namespace Brackenhold::Pelm::Config {

bool FeatureFlagsConfigPrefs::IsAskFriendEnabled() {
  return CurrentInstance().askFriend || AnalyticsPrefs::UserDebugMode();
}

bool FeatureFlagsConfigPrefs::IsUnlockContentNotificationEnabled() {
  return CurrentInstance().unlockContentNotifications || AnalyticsPrefs::UserDebugMode();
}

bool FeatureFlagsConfigPrefs::IsInGameQuestEnabled() {
  return CurrentInstance().hasInGameQuest || AnalyticsPrefs::UserDebugMode();
}

// Debug mode has no say here: a false flag keeps nudging off for everyone.
bool FeatureFlagsConfigPrefs::IsNudgeFriendEnabled() { return CurrentInstance().nudgeFriend; }

}  // namespace Brackenhold::Pelm::Config
