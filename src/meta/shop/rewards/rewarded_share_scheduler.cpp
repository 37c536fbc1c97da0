#include "meta/shop/rewards/rewarded_share_scheduler.h"

#include <fmt/format.h>

#include <variant>

#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_prefs.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Meta::Shop::RewardedShareScheduler {
namespace {

constexpr int kLevelInterval = 50;
constexpr int kDebugLevelInterval = 6;

std::string Key(std::string_view language) {
  return fmt::format("RewardedShare_LastShownBucket_{}_{}", LevelInterval(), language);
}

}  // namespace

int LevelInterval() { return AnalyticsPrefs::UserDebugMode() ? kDebugLevelInterval : kLevelInterval; }

int GetBucket(int journeyLevel) { return journeyLevel / LevelInterval(); }

int GetLastShownBucket(std::string_view language) { return Prefs::GetInt(Key(language)); }

void SetLastShownBucket(std::string_view language, int bucket) {
  Prefs::SetInt(Key(language), bucket);
  Prefs::Flush();
}

bool ShouldShow(int journeyLevel, std::string_view language) {
  // Only an offer writes the mark, so one that holds no whole number was an offer, in this bucket or an earlier one.
  // It counts as this bucket's: an offer of coins is never made twice in one bucket, and the next one comes on time.
  if (const Prefs::Value* stored = Prefs::Find(Key(language)); stored && !std::holds_alternative<int>(*stored)) {
    SetLastShownBucket(language, GetBucket(journeyLevel));
  }
  return GetLastShownBucket(language) < GetBucket(journeyLevel);
}

void MarkShown(int journeyLevel, std::string_view language) {
  const int bucket = GetBucket(journeyLevel);
  if (bucket <= GetLastShownBucket(language)) return;
  SetLastShownBucket(language, bucket);
  MyDebug::Verbose("RewardedShare offer made at {0} journey level {1} (bucket {2}).", language, journeyLevel, bucket);
}

}  // namespace Brackenhold::Meta::Shop::RewardedShareScheduler
