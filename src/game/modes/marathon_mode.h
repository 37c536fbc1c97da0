// The endless Marathon: every round a random word and six guesses, the player's winning streak as its level number. A
// win adds to the streak; a loss costs a heart and ends the streak, unless the player buys two more guesses or pays to
// keep it. A skip starts the next round at once and keeps the streak. One object plays one round; the streak itself is
// the level manager's, which follows this mode's events.
#pragma once

#include <string>

#include "engine/core/event.h"
#include "game/modes/saved_level_mode.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Game {

class MarathonMode final : public SavedLevelMode {
 public:
  static constexpr const char* kSaveKey = "Marathon_Key";

  MarathonMode()
      : SavedLevelMode({Modes::Marathon, GameMode::Marathon, Ui::LurbinPanelIds::MARATHONFAILEDVIEW,
                        Ui::LurbinPanelIds::MARATHONWINVIEW}) {}

  void InitializeLevel(LoadLevelDataModel level) override;
  void WinLevel() override;
  void LoseLevel() override;

  void SubscribeToEvents() override;
  void UnsubscribeToEvents() override;
  std::string SaveKey() const override { return kSaveKey; }

  // The views' buttons.
  void NextLevel();
  /// Back to the menu; the round is over.
  void OnGameFinished();
  /// The offer of extra guesses was declined: the streak may still be saved.
  void HandleSaveStreak();
  /// The streak save is paid for, or the round was skipped.
  void SaveStreak();
  /// The streak save was declined.
  void ResetStreak();
  /// The skip ability was paid for.
  void SkipLevel();
  void ResetStreakOnLoseLevel() { onResetStreakOnLoseLevel.Raise(); }

  /// First thing at a loss: the level manager keeps the streak aside and stores 0.
  Event<> onResetStreakOnLoseLevel;
  /// The streak is kept after all: the level manager puts it back.
  Event<> onSaveStreak;

 private:
  int BaseWinReward() const override;
  int BaseWinXp() const override;

  void ShowWinView();
  void HandleFailedView();
  void ShowSaveStreak();
  void ShowFailView();
};

/// The Marathon's template: a mode object under `parent`.
IGameMode& BuildMarathonMode(Node& parent);

}  // namespace Brackenhold::Game
