// The panel over the board after a Marathon word is solved: the prizes, and the streak stepping up by one.
#pragma once

#include "game/board/views/win_view.h"

namespace Brackenhold::Game::Board {

class MarathonWinView final : public WinView {
 public:
  struct StreakWiring {
    Label& streakText;
    Label& maxStreakText;
    Node& currentStreakIcon;
    /// The badge that flies into the streak icon.
    Node& streakContainerObject;
    ParticleEmitter& particleSystem;
    /// What the tutorial points at; without one, the streak's box.
    Node* streakTutorialTarget = nullptr;
  };

  /// The XP is granted at the end of the streak's animation, and at the latest this long after opening.
  static constexpr double ClaimRewardFallbackSeconds = 6.0;

  MarathonWinView(const Wiring& wiring, const StreakWiring& streak);

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnXpClaimed() override;
  /// A streak that is a multiple of five.
  bool ShouldRequestRankupPopup(const ProgressionXpAppliedData& data) const override;

  // After the first Marathon win a tutorial explains the streak, and holds the view until it ends.
  void RegisterTutorialTargets();
  static bool ShouldPlayFirstWinTutorial();
  Routine TryPlayFirstWinTutorialWhenReady();
  void StopFirstWinTutorialWait();

  void ShowStreakIncrease();
  void StartAnimateStreak();
  void StopParticleSystem();

  StreakWiring _streak;
  Node* _leaderboardTutorialTarget = nullptr;
  RoutineHandle _firstWinTutorialRoutine;
};

Ui::VexaPanel& BuildMarathonWinView(Node& parent);

}  // namespace Brackenhold::Game::Board
