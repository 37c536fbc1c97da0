// The daily challenge: one day's Normal or Plus word, six guesses, no heart taken and no extra guesses. A win marks
// the day's slot won and may lead on to the day's Plus word; a loss offers a retry at the calendar's price. The board
// is kept inside the day's record of the daily challenge, not under a key of its own, and that record is read afresh
// before every use and stored whole after every change.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "game/modes/saved_level_mode.h"
#include "meta/daily/progress/daily_challenge_progress.h"

namespace Brackenhold::Game {

class DailyChallengeMode final : public SavedLevelMode {
 public:
  DailyChallengeMode();

  void InitializeLevel(LoadLevelDataModel level) override;
  void WinLevel() override;
  void LoseLevel() override;
  /// The failed view took its price: the same word again from an empty board.
  void RestartLevel() override;

  /// "DailyChallenge_241_Normal"; it names the mode's object, the board is not stored under it.
  std::string SaveKey() const override;
  /// The name of the day's mode object, given as the level manager makes it and kept as its save key.
  static std::string ObjectName(int dayIndex, bool isPlus);
  LevelSaveDataModel GetLevelSaveDataModel() const override;
  void SaveLevelSaveDataModel(const LevelSaveDataModel& save) override;

  // The result views' ways out.
  /// Back to the menu.
  void OnGameFinished();
  /// Back to the menu, which opens the calendar.
  void OnBackToCalendar();
  /// The day's Plus word, free when it is today's and today's free Plus play is unspent.
  void StartPlusChallenge();

  /// The language's record read from the store, now the one that the game holds.
  static std::shared_ptr<Meta::Daily::DailyChallengeProgress> GetFreshProgress();

 private:
  int BaseWinReward() const override;
  int BaseWinXp() const override;
  bool IsDailyChallengePlus() const override { return _isPlus; }
  void ReportLevelStart(int level) const override;

  std::optional<LevelSaveDataModel>& SlotOf(Meta::Daily::DailyChallengeDayProgress& day) const;
  void EnsureSaveDataInitialized(LevelSaveDataModel& save) const;
  void MarkCompleted();
  void ShowWinView();
  void ShowFailView();

  int _dayIndex = 0;
  bool _isPlus = false;
  /// Coins of a retry or of the Plus word.
  int _cost = 0;
  bool _isFinished = false;
};

/// The daily challenge's template: a mode object under `parent`.
IGameMode& BuildDailyChallengeMode(Node& parent);

}  // namespace Brackenhold::Game
