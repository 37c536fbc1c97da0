/*
 * Keeps lost streaks in one saved history, of which the newest entry alone decides the offer.
 * Recording appends to the history, the check compares its last entry with the current streak, and
 * declining empties it. Accepting runs the callback kept when the offer was made, so an offer has
 * to come first for it to do anything.
 */
#include "game/progress/streak_history_handler.h"

#include <utility>

#include "backend/data/config/economy_config.h"
#include "engine/core/date_time.h"
#include "game/board/views/result_view_data.h"
#include "game/modes/level_events.h"
#include "game/modes/streak_history.h"
#include "game/records/player_level_info.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game {
namespace {

/// Null when nothing is stored. A history that cannot be read would hide every lost streak for good, so it is set
/// aside for whoever repairs it and reads as none, and the next loss starts a new one.
const StreakHistoryModel* ReadHistory() {
  streakHistoryVariable->SetAsideIfUnreadable();
  return streakHistoryVariable->Load();
}

}  // namespace

bool StreakHistoryHandler::HasRestore() {
  const StreakHistoryModel* history = ReadHistory();
  if (!history || history->streaks.empty()) return false;
  const int current = playerLevelInfoVariable->Value().CurrentMarathonStreak;
  // A recorded loss of 0 is not offered, and it hides what came before it: after losses of 7 and
  // then 0, the last entry is not above 0 and the answer is false.
  return current == 0 && history->streaks.back().amount > current;
}

void StreakHistoryHandler::CheckAndOfferRestore(Callback onRestore) {
  if (!HasRestore()) return;
  _onRestore = std::move(onRestore);
  // The check above has just shown that the history exists and is not empty, so back() is valid
  // here.
  _streakToRestore = streakHistoryVariable->Value().streaks.back().amount;
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::MARATHONRESTORESTREAK,
       Board::RestoreStreakDataModel{.streakToRestore = _streakToRestore,
                                     .cost = Pelm::Config::EconomyPrefs::CurrentInstance().SaveStreakPrice,
                                     .onAcceptCallback = {this, &StreakHistoryHandler::OnStreakAccepted},
                                     .onDeclineCallback = {this, &StreakHistoryHandler::RemoveStreak}}});
}

void StreakHistoryHandler::OnStreakAccepted() {
  if (_onRestore) _onRestore();
  restoreStatusChanged->Raise(false);
}

void StreakHistoryHandler::RemoveStreak() {
  const StreakHistoryModel* stored = ReadHistory();
  if (!stored) return;
  // Load gives a read-only model, so the change is made on a copy and stored as a whole.
  StreakHistoryModel history = *stored;
  history.streaks.clear();
  restoreStatusChanged->Raise(false);
  streakHistoryVariable->SetValue(history);
}

void StreakHistoryHandler::RecordLastLostStreak(int streak) {
  if (streak == kNoStreak) return;
  const StreakHistoryModel* stored = ReadHistory();
  StreakHistoryModel history = stored ? *stored : StreakHistoryModel{};
  history.streaks.push_back({.amount = streak, .timeStamp = DateTime::Now().Ticks()});
  streakHistoryVariable->SetValue(history);
}

}  // namespace Brackenhold::Game
