/*
 * Decides what a daily challenge offers the player, records what was won, spent and claimed, and
 * counts wins towards monthly badges. The methods share one state for the run, and Initialize must
 * fill it first, loading the record and then settling today's date. Days are addressed by their
 * index from the start date, which is also their place in the word table. Changes go into the
 * shared progress record, are saved under the bound language, and reach listeners when the
 * progress variable is published. Lookup by day and the monthly counts are caches over that
 * record, so replacing the record or adding a day makes them stale.
 */
#include "meta/daily/service/daily_challenge_service.h"

#include <fmt/format.h>

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/logging/my_debug.h"
#include "meta/daily/progress/daily_challenge_progress_storage.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Tier = DailyChallengeCollectibleTier;

/// What the service binds and keeps for the whole run.
struct State {
  // Empty until Initialize has run; an empty value is what IsInitialized reports as false.
  std::optional<DailyChallengeService::Bindings> bound;
  // The date the clock gave at the last refresh. It is earlier than trustedToday when the clock
  // was turned back.
  DateTime lastObservedChallengeDate;
  DateTime trustedToday;
  bool isDeviceTimeSuspicious = false;
  // The pointers lead into the record's own list of days, so they die when that list grows or the
  // record is replaced. RebuildProgressCache must follow either change.
  std::map<int, DailyChallengeDayProgress*> progressByDayIndex;
  /// The record that the map was built from; compared by identity.
  std::shared_ptr<DailyChallengeProgress> cachedProgressRoot;
  // Months with a newly recorded win, waiting for ProcessDeferredUpdates to count them again.
  std::set<std::string> pendingCollectibleMonthKeys;
  std::map<std::string, DailyChallengeMonthlyCollectibleStatus> monthlyStatusCache;
  // Stays true until a count has really run, so a refresh that came too early is tried again by a
  // later call.
  bool monthlyCollectiblesRefreshRequired = true;
};
PerRun<State> state;

// Day index 0. DayIndexOf and DateOfDay both measure from here, so moving it would shift the
// meaning of every saved day index.
const DateTime kStartDateUtc(DailyChallengeService::StartYear, DailyChallengeService::StartMonth,
                             DailyChallengeService::StartDay, 0, 0, 0, TimeKind::Utc);

/// The days from the date to the end of its month, the date included, in the calendar of the month keys.
int DaysLeftInMonth(DateTime date) {
  // The day itself counts: the 30th of a 31-day month gives 31 - 30 + 1 = 2. The result is at
  // least 1, which keeps the month walk in CalculateMonthlyCollectibleStatuses moving forward.
  if (DailyChallengeService::IsPersianLanguage()) {
    const SolarHijriDate persian = SolarHijriDate::From(date.WithKind(TimeKind::Unspecified));
    return SolarHijriDate::DaysInMonth(persian.year, persian.month) - persian.day + 1;
  }
  return DateTime::DaysInMonth(date.Year(), date.Month()) - date.Day() + 1;
}

Game::LanguageType BoundLanguage() {
  return state->bound ? state->bound->language.Value().name : Game::LanguageType::None;
}

// Writes the wins a tier needs and returns false when the tier cannot be earned. Bronze and Silver
// are fixed, while Gold asks for every challenge of the month that the table holds.
bool Requirement(const DailyChallengeMonthlyCollectibleStatus& status, Tier tier, bool isPlus, int& required) {
  switch (tier) {
    case Tier::Bronze: required = DailyChallengeService::BronzeWinRequirement; return true;
    case Tier::Silver: required = DailyChallengeService::SilverWinRequirement; return true;
    // A month without challenges would need 0 wins, which a player with 0 wins would already meet,
    // so it is refused here.
    case Tier::Gold: required = isPlus ? status.plusChallengeCount : status.normalChallengeCount; return required > 0;
  }
  return false;
}

}  // namespace

// The caches are emptied because they describe the former record. ReloadProgress comes before
// RefreshTrustedToday, since the latter works out the free challenge from the loaded record.
void DailyChallengeService::Initialize(Bindings bindings) {
  State& s = *state;
  s.bound.reset();
  s.bound.emplace(std::move(bindings));
  s.progressByDayIndex.clear();
  s.cachedProgressRoot.reset();
  s.monthlyStatusCache.clear();
  ReloadProgress();
  RefreshTrustedToday();
}

bool DailyChallengeService::IsInitialized() { return state->bound.has_value(); }

DateTime DailyChallengeService::StartDateUtc() { return kStartDateUtc; }

DateTime DailyChallengeService::TrustedToday() { return state->trustedToday; }

bool DailyChallengeService::IsDeviceTimeSuspicious() { return state->isDeviceTimeSuspicious; }

// Decided by the language's right-to-left flag alone, and false before binding. It selects the
// calendar, the month key prefix and the trusted date key together.
bool DailyChallengeService::IsPersianLanguage() { return state->bound && state->bound->language.Value().isRTL; }

// A borrowed pointer: the progress variable holds the record, and setting a new value there can
// end its life. Fetch it again after a reload instead of keeping it.
DailyChallengeProgress* DailyChallengeService::Progress() {
  return state->bound ? state->bound->progress.Value().get() : nullptr;
}

const DailyWordsDatabase* DailyChallengeService::Words() { return state->bound ? &state->bound->words : nullptr; }

// Right-to-left languages share one regional day, taken from UTC and a fixed offset, whatever the
// device's time zone. Others, and a null language, follow the device's local date.
DateTime DailyChallengeService::GetChallengeTodayDate(const Game::LanguageModel* language) {
  if (language && language->isRTL) return GetRegionalTodayDate();
  return DateTime::Now().Date().WithKind(TimeKind::Unspecified);
}

DateTime DailyChallengeService::GetRegionalTodayDate() {
  return (DateTime::UtcNow() + kRegionalOffset).Date().WithKind(TimeKind::Unspecified);
}

// One key for each calendar, because their current dates can differ by a day; with a shared key, a
// language switch could look like a clock turned back.
std::string DailyChallengeService::TrustedDateKey() {
  return std::string(kTrustedDateKeyPrefix) + (IsPersianLanguage() ? "Rtl" : "English_Device");
}

// Keeps the latest date seen in the prefs and never goes below it. With the 10th stored, a clock
// showing the 8th yields the 10th, marked suspicious, and leaves the store alone; a clock showing
// the 11th yields the 11th and stores it.
DailyChallengeService::TrustedDate DailyChallengeService::GetTrustedToday(DateTime challengeToday) {
  const std::string key = TrustedDateKey();
  // Moves the value from the older key once, when the new key has none. It must happen before the
  // read below, which would otherwise find nothing and accept an earlier date.
  if (IsPersianLanguage() && !Prefs::HasKey(key) && Prefs::HasKey(kOlderPersianTrustedDateKey)) {
    Prefs::SetString(key, Prefs::GetString(kOlderPersianTrustedDateKey));
    Prefs::DeleteKey(kOlderPersianTrustedDateKey);
  }
  // Missing or unreadable text becomes 0, which counts as no stored date, so the clock's date is
  // then accepted.
  const std::int64_t stored = Text::ParseInt64(Prefs::GetString(key, "0")).value_or(0);
  const DateTime storedDate = DateTime::FromTicks(stored).Date();
  if (stored > 0 && challengeToday.Date() < storedDate) return {storedDate, true};
  Prefs::SetString(key, std::to_string(challengeToday.Date().Ticks()));
  Prefs::Flush();
  return {challengeToday.Date(), false};
}

// Reads the clock, settles the trusted date and then renews the free challenge flag, which depends
// on that date. Progress is published when the trusted date changed.
void DailyChallengeService::RefreshTrustedToday() {
  if (!IsInitialized()) return;
  State& s = *state;
  s.isDeviceTimeSuspicious = false;
  s.lastObservedChallengeDate = GetChallengeTodayDate(&s.bound->language.Value());
  const TrustedDate trusted = GetTrustedToday(s.lastObservedChallengeDate);
  // Compared before trustedToday is overwritten below; afterwards the two would always be equal.
  const bool isNewDay = trusted.date != s.trustedToday;
  s.trustedToday = trusted.date;
  s.isDeviceTimeSuspicious = trusted.isSuspicious;
  RefreshFreeChallengeStatus();
  // The home's button shows today's date, which a game left open over midnight or for days must turn with it, also
  // when the free challenge's flag stays as it was.
  if (isNewDay && Progress()) s.bound->progress.Publish();
}

// The cheap form for repeated calls: the stored date is read and written again only when something
// moved.
void DailyChallengeService::RefreshTrustedTodayIfNeeded() {
  if (!IsInitialized()) return;
  ReloadProgressIfStorageWasCleared();
  const DateTime today = GetChallengeTodayDate(&state->bound->language.Value());
  // The second test matters after a clock was turned back: the observed date then repeats itself
  // but lies before the trusted one, so the full refresh keeps running. A language switch that
  // alters the date also leads there.
  if (today == state->lastObservedChallengeDate && today >= state->trustedToday) return RefreshFreeChallengeStatus();
  RefreshTrustedToday();
}

// The start date gives 0, the next day 1 and the day before it -1, so callers must check for
// negative results before using the index on the table.
int DailyChallengeService::DayIndexOf(DateTime date) {
  // Both are midnights, so the difference is whole days.
  return static_cast<int>((date.Date().Ticks() - kStartDateUtc.Ticks()) / TimeSpan::kTicksPerDay);
}

DateTime DailyChallengeService::DateOfDay(int dayIndex) { return kStartDateUtc.AddDays(dayIndex); }

// Compares addresses, not values: only the bound language variable gets the trusted date. Any
// other variable, even one holding the same language, gets the plain clock date.
int DailyChallengeService::GetCurrentDayIndex(LanguageVariableOf& language) {
  if (IsInitialized() && &language == &state->bound->language) return DayIndexOf(state->trustedToday);
  return DayIndexOf(GetChallengeTodayDate(&language.Value()));
}

// Creates an empty record only when the variable holds none; an existing one is left alone. The
// day map is cleared because its pointers belong to another record.
void DailyChallengeService::EnsureProgress() {
  if (!state->bound) return;
  DailyChallengeProgressVariable& variable = state->bound->progress;
  if (variable.Value()) return;
  variable.SetValue(std::make_shared<DailyChallengeProgress>());
  state->progressByDayIndex.clear();
  state->cachedProgressRoot.reset();
}

// Notices a record that was swapped through the variable, even from outside this class, and drops
// both caches. Because the cached root shares ownership, the old record stays alive and a new one
// cannot turn up at the same address.
void DailyChallengeService::EnsureProgressCacheIsCurrent() {
  if (!state->bound) return;
  if (state->bound->progress.Value() == state->cachedProgressRoot) return;
  state->monthlyStatusCache.clear();
  RebuildProgressCache();
}

// Must run after anything that adds to the list of days. If two entries carry the same day index,
// the later one in the list wins.
void DailyChallengeService::RebuildProgressCache() {
  State& s = *state;
  s.progressByDayIndex.clear();
  s.cachedProgressRoot = s.bound ? s.bound->progress.Value() : nullptr;
  if (!s.cachedProgressRoot) return;
  for (DailyChallengeDayProgress& day : s.cachedProgressRoot->days) s.progressByDayIndex[day.dayIndex] = &day;
}

// Null means that the day has no entry yet. The pointer holds until a day is added or the record
// is replaced.
DailyChallengeDayProgress* DailyChallengeService::GetProgress(int dayIndex) {
  EnsureProgress();
  EnsureProgressCacheIsCurrent();
  const auto day = state->progressByDayIndex.find(dayIndex);
  return day == state->progressByDayIndex.end() ? nullptr : day->second;
}

// Null only while nothing is bound. Adding a day ends the life of day pointers taken earlier, so
// callers should take theirs after the last call that may add one.
DailyChallengeDayProgress* DailyChallengeService::GetOrCreateDayProgress(int dayIndex) {
  if (DailyChallengeDayProgress* day = GetProgress(dayIndex)) return day;
  DailyChallengeProgress* progress = Progress();
  if (!progress) return nullptr;
  progress->GetOrCreateDay(dayIndex);
  // Appending may move every day, so the map is built again.
  RebuildProgressCache();
  return state->progressByDayIndex[dayIndex];
}

void DailyChallengeService::SaveProgress() { DailyChallengeProgressStorage::Save(Progress(), BoundLanguage()); }

// The flag is true while the next word of today, Normal first and then Plus, still has its free
// play. With Normal won and the Plus play unspent it is true; once Plus is won as well it is
// false. Today's entry is created on the way if it is missing.
void DailyChallengeService::RefreshFreeChallengeStatus() {
  if (!IsInitialized() || !Progress()) return;
  const int today = GetCurrentDayIndex(state->bound->language);
  bool hasFree = false;
  // Outside the table there is no word to play, so days before the start or past the last word are
  // never free.
  if (today >= 0 && today < state->bound->words.Count()) {
    const DailyChallengeDayProgress* day = GetOrCreateDayProgress(today);
    if (!day->normalCompleted)
      hasFree = !day->normalFreePlayUsed;
    else if (!day->plusCompleted)
      hasFree = !day->plusFreePlayUsed;
  }
  DailyChallengeProgress& progress = *Progress();
  // Without a change nothing is published or saved, which keeps the frequent calls to this method
  // cheap.
  if (hasFree == progress.hasFreeChallenge) return;
  progress.hasFreeChallenge = hasFree;
  state->bound->progress.Publish();
  SaveProgress();
}

// Tells whether a saved board can be resumed. A save counts as started once it holds any typed,
// guessed, revealed or removed letters, or was opened before.
bool DailyChallengeService::HasUnfinishedSave(const DailyChallengeDayProgress* day, DailyChallengeSlot slot) {
  if (!day || slot == DailyChallengeSlot::None) return false;
  const std::optional<Game::LevelSaveDataModel>& save =
      slot == DailyChallengeSlot::Plus ? day->plusSave : day->normalSave;
  if (!save) return false;
  const bool isStarted = !save->currentWord.empty() || !save->guesses.empty() || !save->revealedLetters.empty() ||
                         !save->removedLetters.empty() || save->isLevelStartedBefore;
  if (!isStarted) return false;
  // With 6 attempts, 5 guesses can go on while 6 without a win are lost. A limit below 1 means no
  // limit. A won board counts as well: callers ask about slots not marked completed, so such a win
  // still has to be recorded.
  return Game::EndsInWin(*save) || save->maxAttempts < 1 || static_cast<int>(save->guesses.size()) < save->maxAttempts;
}

// Plus opens only after the Normal word is won. A day without an entry starts at Normal, and None
// means both words are won.
DailyChallengeSlot DailyChallengeService::ResolveTargetSlot(const DailyChallengeDayProgress* day) {
  if (!day || !day->normalCompleted) return DailyChallengeSlot::Normal;
  return day->plusCompleted ? DailyChallengeSlot::None : DailyChallengeSlot::Plus;
}

// Without an entry or a slot the answer is "used", so that no free play is given out by mistake.
bool DailyChallengeService::IsFreePlayUsed(const DailyChallengeDayProgress* day, DailyChallengeSlot slot) {
  if (!day || slot == DailyChallengeSlot::None) return true;
  return slot == DailyChallengeSlot::Plus ? day->plusFreePlayUsed : day->normalFreePlayUsed;
}

// Saves at once, so the spent play is in storage before the level begins.
void DailyChallengeService::MarkFreePlayUsed(DailyChallengeDayProgress& day, DailyChallengeSlot slot) {
  if (slot == DailyChallengeSlot::None) return;
  (slot == DailyChallengeSlot::Plus ? day.plusFreePlayUsed : day.normalFreePlayUsed) = true;
  SaveProgress();
}

// Decides what pressing a day does: nothing for a future or finished day, a free start, or one
// paid by coins or an ad. The target slot is set only when there is something to play.
DailyChallengeActionInfo DailyChallengeService::GetActionInfo(DateTime date, int dayIndex) {
  EnsureProgress();
  // Must come before the entry is fetched below: it may add today's entry, which would leave an
  // earlier pointer dangling.
  RefreshFreeChallengeStatus();
  DailyChallengeActionInfo info{.dayProgress = GetOrCreateDayProgress(dayIndex)};
  if (date.Date() > state->trustedToday.Date()) {
    info.actionType = DailyChallengeActionType::Unavailable;
    return info;
  }
  const DailyChallengeDayProgress* day = info.dayProgress;
  DailyChallengeSlot slot = DailyChallengeSlot::Normal;
  if (day && day->normalCompleted) {
    if (day->plusCompleted) {
      info.actionType = DailyChallengeActionType::Completed;
      return info;
    }
    slot = DailyChallengeSlot::Plus;
  }
  info.targetSlot = slot;
  const bool isToday = date.Date() == state->trustedToday.Date();
  // A started board resumes for free on any day, while the daily free play counts only today.
  // Yesterday's word with 3 of 6 guesses made is FreePlay; yesterday's untouched word is
  // ExpiredByCoinOrAd.
  info.actionType = HasUnfinishedSave(day, slot) || (isToday && !IsFreePlayUsed(day, slot))
                        ? DailyChallengeActionType::FreePlay
                        : DailyChallengeActionType::ExpiredByCoinOrAd;
  return info;
}

// The order of the tests is the rule: a win shows even if the trusted date lies before that day,
// and a started board keeps a past day Available instead of Expired.
CalendarDayState DailyChallengeService::CalculateCalendarState(DateTime date, const DailyChallengeDayProgress* day) {
  EnsureProgress();
  // Stands in for a missing entry, so that drawing a calendar does not add a day to the record for
  // every cell.
  const DailyChallengeDayProgress fresh;
  if (!day) day = &fresh;
  if (day->normalCompleted) return CalendarDayState::CompletedNormal;
  if (day->plusCompleted) return CalendarDayState::CompletedPlus;
  if (date.Date() > state->trustedToday.Date()) return CalendarDayState::Unavailable;
  if (HasUnfinishedSave(day, DailyChallengeSlot::Normal) || HasUnfinishedSave(day, DailyChallengeSlot::Plus)) {
    return CalendarDayState::Available;
  }
  return date.Date() == state->trustedToday.Date() ? CalendarDayState::Available : CalendarDayState::Expired;
}

// Spends the free play if there is one, then hands the choice to the game through the bound
// variables. The cost is only passed on; no coins are taken here. False means that nothing was
// changed.
bool DailyChallengeService::PrepareChallenge(DateTime date, int dayIndex, DailyChallengeSlot slot, std::string month,
                                             std::string day, int cost) {
  if (slot == DailyChallengeSlot::None || !IsInitialized()) return false;
  EnsureProgress();
  DailyChallengeDayProgress* record = GetOrCreateDayProgress(dayIndex);
  // Only today's play can be the free one. Starting an older day leaves its flag as it is.
  if (record && date.Date() == state->trustedToday.Date() && !IsFreePlayUsed(record, slot)) {
    MarkFreePlayUsed(*record, slot);
  }
  RefreshFreeChallengeStatus();
  state->bound->selection.SetValue(DailyChallengeSelectionData{.dayIndex = dayIndex,
                                                               .isPlus = slot == DailyChallengeSlot::Plus,
                                                               .cost = cost,
                                                               .month = std::move(month),
                                                               .day = std::move(day)});
  // Comes last, so that the selection is already in place when the mode changes.
  SetDailyChallengeMode();
  return true;
}

void DailyChallengeService::SetDailyChallengeMode() {
  if (state->bound) state->bound->gameMode.SetValue(Game::GameMode::DailyChallenge);
}

void DailyChallengeService::ClearDailyChallengeMode() {
  if (state->bound) state->bound->gameMode.SetValue(Game::GameMode::None);
}

// Marks the win, then publishes, saves and queues the month for a new count. Recording the same
// win twice does no harm, as the flag is simply set again.
void DailyChallengeService::RecordCompletion(int dayIndex, bool isPlus) {
  if (!IsInitialized()) return;
  EnsureProgress();
  DailyChallengeDayProgress* day = GetOrCreateDayProgress(dayIndex);
  if (!day) return;
  (isPlus ? day->plusCompleted : day->normalCompleted) = true;
  // May add an entry for today and so move the list; the day pointer must not be used after this.
  RefreshFreeChallengeStatus();
  state->bound->progress.Publish();
  SaveProgress();
  RequestMonthlyCollectiblesRefresh(dayIndex);
}

// Replaces the record with the stored one of the bound language and drops what was derived from
// the old one, including months still queued.
void DailyChallengeService::ReloadProgress() {
  if (!IsInitialized()) return;
  State& s = *state;
  s.bound->progress.SetValue(DailyChallengeProgressStorage::Load(BoundLanguage()));
  // Fills in an empty record when loading gave none, so that the cache below has something to
  // point at.
  EnsureProgress();
  RebuildProgressCache();
  s.monthlyStatusCache.clear();
  s.pendingCollectibleMonthKeys.clear();
  // Must be raised before the call below, which returns at once while the flag is down.
  s.monthlyCollectiblesRefreshRequired = true;
  RefreshMonthlyCollectibles();
}

// Catches saved data being deleted while the game runs, when memory would otherwise keep showing
// the old progress.
void DailyChallengeService::ReloadProgressIfStorageWasCleared() {
  const DailyChallengeProgress* progress = Progress();
  // An empty record is no sign of deletion: a new player has nothing saved either, and would
  // reload on every check.
  const bool hasInMemoryProgress = progress && (!progress->days.empty() || !progress->monthlyCollectibles.empty());
  if (hasInMemoryProgress && !DailyChallengeProgressStorage::HasSavedProgress(BoundLanguage())) ReloadProgress();
}

// Gives the day chosen last only if the table still has a word for it and it does not lie after
// the trusted date, which may have changed since the choice.
std::optional<DateTime> DailyChallengeService::TryGetLastSelectedChallengeDate() {
  if (!IsInitialized()) return std::nullopt;
  const std::optional<DailyChallengeSelectionData>& chosen = state->bound->selection.Value();
  if (!chosen) return std::nullopt;
  const DailyChallengeSelectionData& selection = *chosen;
  if (!selection.HasDate() || selection.dayIndex < 0 || selection.dayIndex >= state->bound->words.Count()) {
    return std::nullopt;
  }
  const DateTime date = DateOfDay(selection.dayIndex);
  if (date.Date() > state->trustedToday.Date()) return std::nullopt;
  return date.Date();
}

std::optional<DateTime> DailyChallengeService::TryGetLastAvailableChallengeDate() {
  if (!IsInitialized() || state->bound->words.Count() == 0) return std::nullopt;
  // Stops at the last word: with 100 words and today at index 120 the result is 99. Before the
  // start date the index is negative and there is no date to give.
  const int index = std::min(GetCurrentDayIndex(state->bound->language), state->bound->words.Count() - 1);
  if (index < 0) return std::nullopt;
  return DateOfDay(index);
}

// The monthly badges.

std::string DailyChallengeService::GetMonthKey(DateTime date) {
  // Month 3 of the year 2025 gives "en_2025-03". The prefix keeps the two calendars apart, and
  // these texts are keys in the saved badges, so changing the format would orphan them.
  if (IsPersianLanguage()) {
    const SolarHijriDate persian = SolarHijriDate::From(date.WithKind(TimeKind::Unspecified));
    return fmt::format("fa_{:04}-{:02}", persian.year, persian.month);
  }
  return fmt::format("en_{:04}-{:02}", date.Year(), date.Month());
}

// An empty key is skipped by the count, so the lookup then yields a blank status.
DailyChallengeMonthlyCollectibleStatus DailyChallengeService::CalculateMonthlyCollectibleStatus(
    const std::string& monthKey) {
  return CalculateMonthlyCollectibleStatuses({monthKey})[monthKey];
}

// Counts several months in a single walk over the table. Repeated keys merge, empty ones are
// dropped, and without a binding or record the statuses come back with zero counts.
std::map<std::string, DailyChallengeMonthlyCollectibleStatus>
DailyChallengeService::CalculateMonthlyCollectibleStatuses(const std::vector<std::string>& monthKeys) {
  std::map<std::string, DailyChallengeMonthlyCollectibleStatus> statuses;
  for (const std::string& key : monthKeys) {
    if (!key.empty()) statuses[key].monthKey = key;
  }
  if (statuses.empty() || !state->bound || !Progress()) return statuses;
  // The walk reads the day map directly, so the map has to match the current record first.
  EnsureProgressCacheIsCurrent();
  const int count = state->bound->words.Count();
  // Consecutive days share their month, so the month is found once at its first day rather than for every day.
  std::string key;
  int nextMonthDay = 0;
  for (int i = 0; i < count; ++i) {
    if (i == nextMonthDay) {
      const DateTime date = DateOfDay(i);
      key = GetMonthKey(date);
      // If day 0 is the 25th of a 31-day month, 7 days are left, so the next key is worked out at
      // index 7.
      nextMonthDay = i + DaysLeftInMonth(date);
    }
    const auto status = statuses.find(key);
    if (status == statuses.end()) continue;
    // Every table day holds one Normal and one Plus challenge. A month that the table covers only
    // in part has a smaller count, and so a lower Gold requirement.
    ++status->second.normalChallengeCount;
    ++status->second.plusChallengeCount;
    if (const auto day = state->progressByDayIndex.find(i); day != state->progressByDayIndex.end()) {
      status->second.normalWins += day->second->normalCompleted ? 1 : 0;
      status->second.plusWins += day->second->plusCompleted ? 1 : 0;
    }
  }
  // Wins are counted afresh, but whether a badge was claimed is known only to the record.
  for (auto& [monthKey, status] : statuses) ApplyPersistedCollectibleProgress(status);
  return statuses;
}

// The caller must have checked that a record exists. A month without an entry keeps its flags as
// they are, meaning nothing claimed.
void DailyChallengeService::ApplyPersistedCollectibleProgress(DailyChallengeMonthlyCollectibleStatus& status) {
  const DailyChallengeMonthlyCollectibleProgress* month = Progress()->GetMonthlyCollectibles(status.monthKey);
  if (!month) return;
  status.bronzeBadgeEarned = month->bronzeBadgeEarned;
  status.silverBadgeEarned = month->silverBadgeEarned;
  status.goldBadgeEarned = month->goldBadgeEarned;
  status.plusBronzeBadgeEarned = month->plusBronzeBadgeEarned;
  status.plusSilverBadgeEarned = month->plusSilverBadgeEarned;
  status.plusGoldBadgeEarned = month->plusGoldBadgeEarned;
}

DailyChallengeMonthlyCollectibleStatus DailyChallengeService::GetMonthlyCollectibleStatus(DateTime date) {
  return GetMonthlyCollectibleStatus(GetMonthKey(date));
}

DailyChallengeMonthlyCollectibleStatus DailyChallengeService::GetMonthlyCollectibleStatus(const std::string& monthKey) {
  RefreshMonthlyCollectibles();
  return GetMonthlyCollectibleStatusCached(monthKey);
}

// Counts the month only when the cache lacks it or holds a count from an empty table. Returns a
// copy, so later claims do not show in it.
DailyChallengeMonthlyCollectibleStatus DailyChallengeService::GetMonthlyCollectibleStatusCached(
    const std::string& monthKey) {
  EnsureProgressCacheIsCurrent();
  State& s = *state;
  const auto cached = s.monthlyStatusCache.find(monthKey);
  const bool hasWords = s.bound && s.bound->words.Count() > 0;
  // A status counted before the table was bound is not kept.
  if (cached != s.monthlyStatusCache.end() && !(cached->second.normalChallengeCount < 1 && hasWords)) {
    return cached->second;
  }
  DailyChallengeMonthlyCollectibleStatus status = CalculateMonthlyCollectibleStatus(monthKey);
  s.monthlyStatusCache[monthKey] = status;
  return status;
}

// Serves cached months directly and gathers the rest, so that the table is walked once for all of
// them rather than once per month.
std::map<std::string, DailyChallengeMonthlyCollectibleStatus>
DailyChallengeService::GetMonthlyCollectibleStatusesCached(const std::vector<std::string>& monthKeys) {
  std::map<std::string, DailyChallengeMonthlyCollectibleStatus> result;
  std::vector<std::string> missing;
  EnsureProgressCacheIsCurrent();
  for (const std::string& key : monthKeys) {
    if (key.empty() || result.contains(key)) continue;
    if (const auto cached = state->monthlyStatusCache.find(key); cached != state->monthlyStatusCache.end()) {
      result[key] = cached->second;
    } else if (std::ranges::find(missing, key) == missing.end()) {
      missing.push_back(key);
    }
  }
  for (auto& [key, status] : CalculateMonthlyCollectibleStatuses(missing)) {
    state->monthlyStatusCache[key] = status;
    result[key] = status;
  }
  return result;
}

// Counts the known months ahead of use. With an empty table it returns before lowering the flag,
// so the count is made once words are there.
void DailyChallengeService::RefreshMonthlyCollectibles() {
  State& s = *state;
  if (!s.monthlyCollectiblesRefreshRequired || !IsInitialized() || !Progress() || s.bound->words.Count() == 0) return;
  std::vector<std::string> keys;
  for (const DailyChallengeMonthlyCollectibleDefinition& month : s.bound->collectibles.Months()) {
    if (!month.monthKey.empty()) keys.push_back(month.monthKey);
  }
  if (keys.empty()) {
    // Without defined months, the keys come from the table. Its days run in order, so comparing
    // with the last key is enough to avoid repeats.
    for (int i = 0; i < s.bound->words.Count(); ++i) {
      std::string key = GetMonthKey(DateOfDay(i));
      if (keys.empty() || keys.back() != key) keys.push_back(std::move(key));
    }
  }
  for (auto& [key, status] : CalculateMonthlyCollectibleStatuses(keys)) s.monthlyStatusCache[key] = status;
  s.monthlyCollectiblesRefreshRequired = false;
}

// Only marks the month. The old count is dropped now, and several wins in one month before the
// next update lead to a single recount.
void DailyChallengeService::RequestMonthlyCollectiblesRefresh(int dayIndex) {
  if (!IsInitialized()) return;
  const std::string key = GetMonthKey(DateOfDay(dayIndex));
  state->monthlyStatusCache.erase(key);
  state->pendingCollectibleMonthKeys.insert(key);
  state->monthlyCollectiblesRefreshRequired = true;
}

// Works off the months queued by recorded wins, and costs nothing when there are none.
void DailyChallengeService::ProcessDeferredUpdates() {
  State& s = *state;
  if (s.pendingCollectibleMonthKeys.empty()) return;
  const std::vector<std::string> keys(s.pendingCollectibleMonthKeys.begin(), s.pendingCollectibleMonthKeys.end());
  for (auto& [key, status] : CalculateMonthlyCollectibleStatuses(keys)) s.monthlyStatusCache[key] = status;
  s.pendingCollectibleMonthKeys.clear();
  // Other months need no pass here: GetMonthlyCollectibleStatusCached counts whatever the cache
  // lacks.
  s.monthlyCollectiblesRefreshRequired = false;
}

// Looks at wins only. A badge already claimed is still available by this test, so combine it with
// IsBadgeClaimed.
bool DailyChallengeService::IsCollectibleAvailable(const DailyChallengeMonthlyCollectibleStatus& status, Tier tier,
                                                   bool isPlus) {
  const int wins = isPlus ? status.plusWins : status.normalWins;
  int required = 0;
  return Requirement(status, tier, isPlus, required) && wins >= required;
}

namespace {

// The one place that maps a tier and mode to its flag, for both the saved month and the status. It
// returns a reference, so the same mapping serves reading and, for a month that is not const,
// writing.
template <class Month>
auto& ClaimFlag(Month& month, Tier tier, bool isPlus) {
  switch (tier) {
    case Tier::Silver: return isPlus ? month.plusSilverBadgeEarned : month.silverBadgeEarned;
    case Tier::Gold: return isPlus ? month.plusGoldBadgeEarned : month.goldBadgeEarned;
    case Tier::Bronze: break;
  }
  return isPlus ? month.plusBronzeBadgeEarned : month.bronzeBadgeEarned;
}

}  // namespace

bool DailyChallengeService::IsBadgeClaimed(const DailyChallengeMonthlyCollectibleProgress& month, Tier tier,
                                           bool isPlus) {
  return ClaimFlag(month, tier, isPlus);
}

// Changes the record in memory only; the caller has to save and drop the cached status, as
// TryClaimBadge does.
void DailyChallengeService::SetBadgeClaimed(DailyChallengeMonthlyCollectibleProgress& month, Tier tier, bool isPlus) {
  ClaimFlag(month, tier, isPlus) = true;
}

bool DailyChallengeService::IsBadgeClaimed(const DailyChallengeMonthlyCollectibleStatus& status, Tier tier,
                                           bool isPlus) {
  return ClaimFlag(status, tier, isPlus);
}

const std::vector<Pelm::Config::DailyChallengeBadgeRewardTierModel>& DailyChallengeService::BadgeRewardTiers() {
  return Pelm::Config::EconomyPrefs::CurrentInstance().dailyChallengeBadgeRewardTiers;
}

// The chest of a tier from the current economy, with amounts raised for Plus. A tier that is
// missing or has no rewards gives nothing.
std::optional<std::vector<Pelm::Config::DailyChallengeRewardModel>> DailyChallengeService::GetResourceReward(
    Tier tier, bool isPlus) {
  const Pelm::Config::Economy& economy = Pelm::Config::EconomyPrefs::CurrentInstance();
  const auto entry = std::ranges::find(economy.dailyChallengeBadgeRewardTiers, tier,
                                       &Pelm::Config::DailyChallengeBadgeRewardTierModel::tier);
  if (entry == economy.dailyChallengeBadgeRewardTiers.end() || entry->rewards.empty()) {
    MyDebug::Info("No rewards found for {}", EnumName(tier));
    return std::nullopt;
  }
  std::vector<Pelm::Config::DailyChallengeRewardModel> chest;
  for (const Pelm::Config::DailyChallengeRewardModel& reward : entry->rewards) {
    int amount = reward.rewardAmount;
    // Rounds up in the player's favour: 5 at a multiplier of 1.1 is 5.5 and becomes 6. An amount
    // that ends as 0 makes TryCreateClaimRewards refuse the whole chest.
    if (isPlus) {
      // In the multiplier's own precision: 1.1 read as a float is a little over, and ten times it must stay 11.
      const float plus =
          std::ceil(static_cast<float>(reward.rewardAmount) * economy.DailyChallengePlusBadgeRewardMultiplier);
      // A served multiplier may be anything; an amount past an int is no amount.
      amount = std::abs(plus) < static_cast<float>(INT_MAX) ? static_cast<int>(plus) : 0;
    }
    chest.push_back({reward.rewardType, amount});
  }
  return chest;
}

const DailyChallengeCollectibleRewardDefinition* DailyChallengeService::GetCollectibleReward(
    const std::string& monthKey, Tier tier) {
  return state->bound ? state->bound->collectibles.GetReward(monthKey, tier) : nullptr;
}

const Material* DailyChallengeService::GetCollectibleBadgeMaterial(Tier tier) {
  return state->bound ? DailyChallengeCollectibleDatabase::GetBadgeMaterial(tier) : nullptr;
}

// Needs a bound service, as it does not check. The first template with a matching resource wins,
// and templates without a resource are passed over.
const Shop::RewardDefinition* DailyChallengeService::FindRewardTemplate(Game::ResourceType type) {
  const auto& templates = state->bound->rewardTemplates;
  const auto found = std::ranges::find_if(templates, [type](const Shop::RewardDefinition& candidate) {
    return candidate.Resource && candidate.Resource->Type == type;
  });
  return found == templates.end() ? nullptr : &*found;
}

// All or nothing: one bad amount or missing template cancels the whole chest, so a player is never
// paid a part of it.
std::optional<std::vector<Shop::RewardDefinition>> DailyChallengeService::TryCreateClaimRewards(
    const std::vector<Pelm::Config::DailyChallengeRewardModel>& chest, const std::string& source) {
  std::vector<Shop::RewardDefinition> grants;
  for (const Pelm::Config::DailyChallengeRewardModel& reward : chest) {
    if (reward.rewardAmount < 1) {
      Log::Error("Daily challenge contains an invalid reward amount.");
      return std::nullopt;
    }
    const Shop::RewardDefinition* found = FindRewardTemplate(reward.rewardType);
    if (!found) {
      Log::Error("Daily challenge has no reward template for {}.", EnumName(reward.rewardType));
      return std::nullopt;
    }
    Shop::RewardDefinition grant = *found;
    // The template may describe a timed unlimited reward. These two fields are reset so that the
    // grant pays the plain amount set below.
    grant.isUnlimitedPeriod = false;
    grant.unlimitedPeriodInMinutes = -1;
    grant.amount = reward.rewardAmount;
    grant.analyticsReason = "reward";
    grant.analyticSource = source;
    grants.push_back(std::move(grant));
  }
  if (grants.empty()) return std::nullopt;
  return grants;
}

// Checks everything that can fail before it changes any claim flag. False means that nothing was
// paid and the badge is as claimable as before.
bool DailyChallengeService::TryClaimBadge(const std::string& monthKey, Tier tier, bool isPlus) {
  if (!IsInitialized() || !Progress()) return false;
  const std::optional<std::vector<Pelm::Config::DailyChallengeRewardModel>> chest = GetResourceReward(tier, isPlus);
  if (!chest || chest->empty()) {
    Log::Warning("No chest reward is configured for daily-challenge month '{}' and tier '{}'.", monthKey,
                 EnumName(tier));
    return false;
  }
  const DailyChallengeMonthlyCollectibleStatus status = GetMonthlyCollectibleStatusCached(monthKey);
  if (!IsCollectibleAvailable(status, tier, isPlus)) return false;
  DailyChallengeMonthlyCollectibleProgress& month = Progress()->GetOrCreateMonthlyCollectibles(monthKey);
  // Asks the record rather than the status, which may come from the cache. This is what stops a
  // second payment.
  if (IsBadgeClaimed(month, tier, isPlus)) return false;
  // Built before the flag is set; otherwise a missing template would use up the badge without
  // paying.
  const std::optional<std::vector<Shop::RewardDefinition>> grants = TryCreateClaimRewards(
      *chest, fmt::format("DailyChallenge_{}_{}_{}", monthKey, EnumName(tier), isPlus ? "Plus" : "Normal"));
  if (!grants) return false;
  // Claimed and saved before the rewards are raised, so a listener that tries the same badge again
  // during the payment is turned away.
  SetBadgeClaimed(month, tier, isPlus);
  state->monthlyStatusCache.erase(monthKey);
  SaveProgress();
  for (const Shop::RewardDefinition& grant : *grants) state->bound->claimReward.Raise(grant);
  return true;
}

// Counts claimed badges, not ones merely within reach. A month adds from 0 to 6: three tiers in
// each of the two modes.
int DailyChallengeService::GetEarnedBadgeCount() {
  if (!IsInitialized() || !Progress()) return 0;
  int count = 0;
  for (const DailyChallengeMonthlyCollectibleProgress& month : Progress()->monthlyCollectibles) {
    for (const Tier tier : {Tier::Bronze, Tier::Silver, Tier::Gold}) {
      count += (IsBadgeClaimed(month, tier, false) ? 1 : 0) + (IsBadgeClaimed(month, tier, true) ? 1 : 0);
    }
  }
  return count;
}

// Reads 2025 from "en_2025-03". A key of the other calendar, one without a hyphen, or one with no
// digits before it, such as "en_-03", gives nothing.
std::optional<int> DailyChallengeService::TryParseMonthKeyYear(const std::string& monthKey, bool isPersian) {
  const std::string_view prefix = isPersian ? "fa_" : "en_";
  if (!monthKey.starts_with(prefix)) return std::nullopt;
  const std::size_t hyphen = monthKey.find('-', prefix.size());
  if (hyphen == std::string::npos || hyphen < prefix.size() + 1) return std::nullopt;
  unsigned year = 0;
  const char* first = monthKey.data() + prefix.size();
  const char* last = monthKey.data() + hyphen;
  const auto [end, error] = std::from_chars(first, last, year);
  // The number must fill the whole space up to the hyphen, so "20x5" is refused. The upper limit
  // guards the cast, as an unsigned value can exceed an int.
  if (error != std::errc{} || end != last || year > INT_MAX) return std::nullopt;
  return static_cast<int>(year);
}

// The first and last year among the defined months of one calendar; keys that do not parse are
// skipped. No result means that this calendar has no months.
std::optional<DailyChallengeService::YearBounds> DailyChallengeService::TryGetCollectibleYearBounds(bool isPersian) {
  if (!state->bound) return std::nullopt;
  std::optional<YearBounds> bounds;
  for (const DailyChallengeMonthlyCollectibleDefinition& month : state->bound->collectibles.Months()) {
    const std::optional<int> year = TryParseMonthKeyYear(month.monthKey, isPersian);
    if (!year) continue;
    // The first year found seeds both ends, so that no made-up starting value can end up in the
    // result.
    if (!bounds) bounds = YearBounds{*year, *year};
    bounds->smallest = std::min(bounds->smallest, *year);
    bounds->largest = std::max(bounds->largest, *year);
  }
  return bounds;
}

}  // namespace Brackenhold::Meta::Daily
