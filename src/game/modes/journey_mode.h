// The Journey: numbered levels one after the other, six guesses each, a heart for a lost level, one offer of two more
// guesses after a loss, and coins and XP for a win. One object plays one level; its save lets an interrupted level
// resume with the same word, guesses and hints.
#pragma once

#include <string>

#include "game/modes/saved_level_mode.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Game {

class JourneyMode final : public SavedLevelMode {
 public:
  static constexpr const char* kSaveKey = "Journey_Key";

  JourneyMode()
      : SavedLevelMode({Modes::Journey, GameMode::Journey, Ui::LurbinPanelIds::JOURNEYFAILEDVIEW,
                        Ui::LurbinPanelIds::JOURNEYWINVIEW}) {}

  static constexpr double RewardedShareShowDelay = 0.75;

  void InitializeLevel(LoadLevelDataModel level) override;
  void WinLevel() override;
  void LoseLevel() override;

  std::string SaveKey() const override { return kSaveKey; }

  // The result views' buttons.
  void NextLevel();
  /// Back to the menu; the level is over.
  void OnGameFinished();
  void ShowFailView();

  // For the tutorial, which replays parts of its lessons.
  void ClearLastGuessesForTutorial(int count);
  /// Keeps the level and its word, and forgets everything played.
  void ClearCurrentLevelProgressForTutorial();

 private:
  int BaseWinReward() const override;
  int BaseWinXp() const override;
  void ReportLevelStart(int level) const override;
  // A lesson may hold the end of the level, and end it itself.
  void OnSolved() override;
  void OnOutOfGuesses() override;

  /// Offers coins for sharing the game, once in a while.
  void ScheduleRewardedShare(int level);
  void ShowRewardedShareView();
  void ShowWinView();
  void HandleFailedView();
  void ResetAfterWinViewHidden();

  bool _isMovingToNextLevel = false;
  /// At most one share offer per mode object.
  bool _isRewardedShareScheduled = false;
  int _rewardedShareLevel = 0;
};

/// The Journey's template: a mode object under `parent`.
IGameMode& BuildJourneyMode(Node& parent);

}  // namespace Brackenhold::Game
