/*
 * Runs the daily reward on one stored record. Construction builds the reward packages, then checks
 * for a broken streak; later CheckIsCurrentStreakAvailable sets the ready flag by the clock, and
 * TryClaim moves the record on to the next day. Single setters save the whole record with one
 * field changed, while a claim saves its fields together.
 */
#include "meta/shop/services/rewards/daily_reward.h"

#include "backend/data/config/remote_config_controller.h"
#include "engine/core/date_time.h"
#include "engine/core/time.h"
#include "game/util/time_helper.h"

namespace Brackenhold::Meta::Shop {
namespace {

std::int64_t UtcNow() { return Time::UtcTicks(); }

}  // namespace

DailyReward::DailyReward(DailyRewardVariable& variable, DailyRewardDatabase& database, DailyRewardGameEvent& event)
    : _dailyRewardVariable(variable), _dailyRewardDatabase(database), _dailyRewardGameEvent(event) {
  // Bound to the database, not to this object, so Dispose has to name the same pair to take it
  // off.
  Pelm::Config::RemoteConfigController::OnDataFill->Add({&database, &DailyRewardDatabase::Initialize});
  database.Initialize();
  Initialize();
}

void DailyReward::Dispose() {
  if (std::exchange(_disposed, true)) return;
  Pelm::Config::RemoteConfigController::OnDataFill->Remove({&_dailyRewardDatabase, &DailyRewardDatabase::Initialize});
}

const DailyRewardVariableModel& DailyReward::Record() {
  _dailyRewardVariable.SetAsideIfUnreadable();
  return _dailyRewardVariable.Value();
}

template <class Field>
void DailyReward::Write(Field DailyRewardVariableModel::* field, Field value) {
  DailyRewardVariableModel record = Record();
  record.*field = value;
  _dailyRewardVariable.SetValue(record);
}

void DailyReward::SetLastOpenedTimestamp(std::int64_t ticks) {
  Write(&DailyRewardVariableModel::lastOpenedTimestamp, ticks);
}

void DailyReward::SetLastClaimedTimestamp(std::int64_t ticks) {
  Write(&DailyRewardVariableModel::lastClaimedTimestamp, ticks);
}

void DailyReward::SetNextClaimedTimestamp(std::int64_t ticks) {
  Write(&DailyRewardVariableModel::nextClaimedTimestamp, ticks);
}

void DailyReward::SetCurrentStreak(int streak) { Write(&DailyRewardVariableModel::currentStreak, streak); }

void DailyReward::SetIsRewardReady(bool ready) {
  // The hub checks every second; without this return each check would save and raise the event.
  if (IsRewardReady() == ready) return;
  Write(&DailyRewardVariableModel::isRewardReady, ready);
  _dailyRewardGameEvent.Raise(&_dailyRewardVariable);
}

std::int64_t DailyReward::GetNextStreakTime(std::int64_t claimedTimestamp) {
  // The day is added on the local calendar, so a day of 23 or 25 hours still ends at midnight. In
  // UTC+2, a claim at 22:30 UTC on the 4th is 00:30 on the 5th, which gives midnight of the 6th,
  // 22:00 UTC on the 5th.
  const DateTime localDay = DateTime::FromTicks(claimedTimestamp, TimeKind::Utc).ToLocal().Date();
  return localDay.AddDays(1).WithKind(TimeKind::Local).ToUtc().Ticks();
}

std::optional<int> DailyReward::TryClaim() {
  const DailyRewardVariableModel* stored = GetModel();
  if (!stored) return std::nullopt;
  const std::int64_t now = UtcNow();
  // The time decides, not the ready flag; a claim at exactly the stored tick is allowed.
  if (now < stored->nextClaimedTimestamp) return std::nullopt;
  DailyRewardVariableModel record = *stored;
  // The day paid is the streak before the increment: with 3 stored, 3 is returned and 4 saved.
  const int claimedStreak = record.currentStreak;
  record.currentStreak = claimedStreak + 1;
  record.lastClaimedTimestamp = now;
  record.nextClaimedTimestamp = GetNextStreakTime(now);
  record.isRewardReady = false;
  // A claim is the player at the menu too: a game kept in the background and claimed each morning keeps its streak.
  record.lastOpenedTimestamp = now;
  _dailyRewardVariable.SetValue(record);
  _dailyRewardGameEvent.Raise(&_dailyRewardVariable);
  return claimedStreak;
}

void DailyReward::CheckIsCurrentStreakAvailable() {
  SetIsRewardReady(Game::TimeHelper::GetRemainingTimeTicks(NextClaimedTimestamp()) == 0);
}

void DailyReward::DEBUG_ForceRewardReady() {
  SetNextClaimedTimestamp(UtcNow() - TimeSpan::kTicksPerDay);
  CheckIsCurrentStreakAvailable();
}

const DailyRewardVariableModel* DailyReward::GetModel() {
  _dailyRewardVariable.SetAsideIfUnreadable();
  return _dailyRewardVariable.Load();
}

void DailyReward::Initialize() {
  // Reads the last opening before the end of this method overwrites it. A difference of 1 keeps
  // the streak.
  if (Game::TimeHelper::GetDaysDifference(LastOpenedTimestamp()) >= 2) {
    SetCurrentStreak(0);
    // Must come before the next line, as NextStreakTime counts from the stored claim time.
    SetLastClaimedTimestamp(UtcNow());
    SetNextClaimedTimestamp(NextStreakTime());
  }
  SetLastOpenedTimestamp(UtcNow());
}

}  // namespace Brackenhold::Meta::Shop
