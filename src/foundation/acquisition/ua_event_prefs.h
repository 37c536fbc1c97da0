// What the acquisition milestones keep in the preference store, under keys that begin with "BH_Ua_": their counters
// and which milestones were sent.
#pragma once

#include <string_view>

namespace Brackenhold::inline Foundation::UaEventPrefs {

/// No install day was recorded yet.
inline constexpr int UnrecordedInstallDay = 0;
/// The milestones came to this installation after its first session, so its install day is not known.
inline constexpr int UnknownInstallDay = -1;

bool HasFired(std::string_view eventName);
/// Writes the mark to disk at once.
void MarkFired(std::string_view eventName);

/// A day number, or one of the two above.
int InstallDayUtc();
void SetInstallDayUtc(int day);

int JourneyLevelsCompleted();
void SetJourneyLevelsCompleted(int count);
int DailyChallengesCompleted();
void SetDailyChallengesCompleted(int count);
int MarathonLevelsCompleted();
void SetMarathonLevelsCompleted(int count);
int RewardedAdsCompleted();
void SetRewardedAdsCompleted(int count);

/// The installation's total, in the base currency.
float AdRevenue();
void SetAdRevenue(float total);

}  // namespace Brackenhold::inline Foundation::UaEventPrefs
