// A returning English player whom no lesson, question of language or day's reward stops between the counts of a
// benchmark that plays the whole game.
#pragma once

#include <fmt/format.h>

#include <cstdint>

#include "engine/core/date_time.h"
#include "engine/storage/prefs.h"
#include "meta/tutorial/core/tutorial_save_service.h"

namespace Brackenhold::Bench {

/// To be called before the first frame, with the device's time.
inline void PrepareReturningPlayer(std::int64_t nowTicks) {
  for (const Meta::Tutorial::TutorialId id : EnumValues<Meta::Tutorial::TutorialId>()) {
    Prefs::SetInt(Meta::Tutorial::TutorialSaveService::StateKey(id),
                  static_cast<int>(Meta::Tutorial::TutorialState::Completed));
  }
  Prefs::SetString("BH_Language_Current", R"({"name":1,"isRTL":false})");
  Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
  // The day's reward taken for the week, so that its panel does not open by itself.
  Prefs::SetString("Daily_Reward", fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{0},)"
                                               R"("nextClaimedTimestamp":{1},"lastOpenedTimestamp":{0},)"
                                               R"("isRewardReady":false}})",
                                               nowTicks, nowTicks + 7 * TimeSpan::kTicksPerDay));
}

}  // namespace Brackenhold::Bench
