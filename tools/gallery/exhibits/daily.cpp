// The daily challenge: its calendar, in a month with a few days won, and the views after a daily word.
#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "gallery/exhibit.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/records/game_mode.h"
#include "meta/daily/daily_challenge_calendar_open_source.h"
#include "meta/daily/progress/daily_challenge_progress_storage.h"
#include "meta/daily/results/daily_challenge_result_data.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "meta/shop/rewards/reward_events.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Meta::Daily;

/// The 17th of November 2026, with the 3rd to the 5th won and the 4th's Plus word too.
void PrepareDays(Studio& studio) {
  // Fixes today, so the picture does not change with the date of the run. Day numbers count on
  // from 227 for the 3rd, which makes the 17th day 241.
  studio.device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks());
  DailyChallengeProgress progress;
  for (const int day : {227, 228, 229}) progress.GetOrCreateDay(day).normalCompleted = true;
  // The 4th already has its normal word from the loop above, so this day ends with both marks.
  progress.GetOrCreateDay(228).plusCompleted = true;
  // The badge belongs to the month before the one shown, and its key follows the calendar of the
  // language: Mehr 1405 or October 2026.
  progress.GetOrCreateMonthlyCollectibles(Game::languageVariable->Value().isRTL ? "fa_1405-07" : "en_2026-10")
      .bronzeBadgeEarned = true;
  // Ten days, 198 to 207, are the 5th to the 14th of October. They also fall inside Mehr, so the
  // same numbers suit both month keys.
  for (int day = 198; day < 208; ++day) progress.GetOrCreateDay(day).normalCompleted = true;
  // Saved under the current language's name, and before the service is initialized, so that the
  // days are already stored when it starts.
  DailyChallengeProgressStorage::Save(&progress, Game::languageVariable->Value().name);
  DailyChallengeService::Initialize({.progress = *dailyChallengeProgressVariable,
                                     .selection = *dailyChallengeSelectionVariable,
                                     .gameMode = *Game::gameModeVariable,
                                     .language = *Game::languageVariable,
                                     .words = DailyWordsDatabase::Shipped(),
                                     .collectibles = DailyChallengeCollectibleDatabase::Shipped(),
                                     .claimReward = *Meta::Shop::claimRewardGameEvent,
                                     .rewardTemplates = {}});
}

// The days must be prepared before the panel opens, since it shows them.
void Calendar(Studio& studio) {
  PrepareDays(studio);
  studio.ShowPanel(LurbinPanelIds::DAILYCHALLENGECALENDARVIEW, DailyChallengeCalendarOpenSource::FromMenu);
}

void CalendarPastDay(Studio& studio) {
  Calendar(studio);
  // Both labels name the same day, the 2nd of November, which is 11 Aban. It is day 226, just
  // before the first won day, and so not won itself.
  studio.Tap(studio.IsPersian() ? "11" : "2");
  studio.Wait(0.5);
}

void Badges(Studio& studio) {
  Calendar(studio);
  studio.Tap("BadgeTabButton");
  studio.Wait(1);
}

// Publishes the day's word without building a board; the result panels are opened after this.
void LoadWord(Studio& studio) {
  const std::u16string word = studio.IsPersian() ? u"پنجره" : u"PLANT";
  Game::loadLevelVariable->SetValue({.CurrentWord = word, .MaxAttempts = 6, .WordLength = 5});
  studio.Wait(0);
}

// The two flags choose the offer of a Plus word: free, for 150, or none. The date texts are the
// same day in both calendars, 17 November and 26 Aban, and must stay in step with the clock set in
// PrepareDays.
void Win(Studio& studio, bool hasPlus, bool isFree) {
  PrepareDays(studio);
  LoadWord(studio);
  studio.ShowPanel(LurbinPanelIds::DAILYCHALLENGEWINVIEW,
                   DailyChallengeWinViewData{.level = 242,
                                             .attempts = 3,
                                             .maxAttempts = 6,
                                             .coinsEarned = 13,
                                             .xpEarned = 13,
                                             .baseXpEarned = 10,
                                             .baseCoinsEarned = 10,
                                             .hasPlusMode = hasPlus,
                                             .isPlusModeFree = isFree,
                                             .cost = 150,
                                             .month = studio.IsPersian() ? "آبان" : "Nov",
                                             .day = studio.IsPersian() ? "26" : "17th",
                                             .monthKey = studio.IsPersian() ? "fa_1405-08" : "en_2026-11"});
  studio.Wait(2);
}

void WinFreePlus(Studio& studio) { Win(studio, true, true); }
void WinPaidPlus(Studio& studio) { Win(studio, true, false); }
// With no further Plus word to offer, the free flag is false as well.
void WinPlus(Studio& studio) { Win(studio, false, false); }

// Unlike the win, this leaves the clock and the saved days as they are.
void Failed(Studio& studio) {
  LoadWord(studio);
  studio.ShowPanel(LurbinPanelIds::DAILYCHALLENGEFAILEDVIEW, DailyChallengeLoseViewData{.cost = 150});
}

// Building this object is what registers the views. Names must be unique across all exhibits,
// because inserting a name that the map already holds is ignored.
const Exhibits kDaily{
    {"DailyChallengeCalendarView", Calendar},       {"DailyChallengeCalendarViewPastDay", CalendarPastDay},
    {"DailyChallengeCalendarViewBadges", Badges},   {"DailyChallengeWinView", WinFreePlus},
    {"DailyChallengeWinViewPaidPlus", WinPaidPlus}, {"DailyChallengeWinViewPlus", WinPlus},
    {"DailyChallengeFailedView", Failed},
};

}  // namespace
}  // namespace Brackenhold::Gallery
