/*
 * Maps the install day, the counters and the ad revenue total to fixed preference keys, and each
 * event name to a key of its own. Getters and setters pass straight through to Prefs, so counting
 * and adding are the caller's work.
 */
#include "foundation/acquisition/ua_event_prefs.h"

#include <string>

#include "engine/storage/prefs.h"

namespace Brackenhold::inline Foundation::UaEventPrefs {
namespace {

// Installations hold their values under these strings, so a renamed key loses what was stored
// under the old one.
constexpr std::string_view kInstallDayUtc = "BH_Ua_InstallDayUtc";
constexpr std::string_view kJourneyLevelsCompleted = "BH_Ua_JourneyLevelsCompleted";
constexpr std::string_view kDailyChallengesCompleted = "BH_Ua_DailyChallengesCompleted";
constexpr std::string_view kMarathonLevelsCompleted = "BH_Ua_MarathonLevelsCompleted";
constexpr std::string_view kRewardedAdsCompleted = "BH_Ua_RewardedAdsCompleted";
constexpr std::string_view kAdRevenue = "BH_Ua_AdRevenue";

// The event "ua_journey_5" is kept under "BH_Ua_Fired_ua_journey_5".
std::string FiredKey(std::string_view eventName) { return std::string("BH_Ua_Fired_").append(eventName); }

}  // namespace

bool HasFired(std::string_view eventName) { return Prefs::GetInt(FiredKey(eventName)) == 1; }

void MarkFired(std::string_view eventName) {
  Prefs::SetInt(FiredKey(eventName), 1);
  // The other setters here do not flush; this one does, so that a mark outlives a sudden end of
  // the app and the event is not sent again.
  Prefs::Flush();
}

int InstallDayUtc() { return Prefs::GetInt(kInstallDayUtc); }
void SetInstallDayUtc(int day) { Prefs::SetInt(kInstallDayUtc, day); }

int JourneyLevelsCompleted() { return Prefs::GetInt(kJourneyLevelsCompleted); }
void SetJourneyLevelsCompleted(int count) { Prefs::SetInt(kJourneyLevelsCompleted, count); }
int DailyChallengesCompleted() { return Prefs::GetInt(kDailyChallengesCompleted); }
void SetDailyChallengesCompleted(int count) { Prefs::SetInt(kDailyChallengesCompleted, count); }
int MarathonLevelsCompleted() { return Prefs::GetInt(kMarathonLevelsCompleted); }
void SetMarathonLevelsCompleted(int count) { Prefs::SetInt(kMarathonLevelsCompleted, count); }
int RewardedAdsCompleted() { return Prefs::GetInt(kRewardedAdsCompleted); }
void SetRewardedAdsCompleted(int count) { Prefs::SetInt(kRewardedAdsCompleted, count); }

float AdRevenue() { return Prefs::GetFloat(kAdRevenue); }
// Takes the new total, not an amount to add.
void SetAdRevenue(float total) { Prefs::SetFloat(kAdRevenue, total); }

}  // namespace Brackenhold::inline Foundation::UaEventPrefs
