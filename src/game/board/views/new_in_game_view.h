// The frame of a round: the head that names the Journey level, the Marathon streak or the day of the challenge, the
// ability buttons that follow typing, the hint buttons that tutorials and duels may hide, the celebration of a win,
// the tutorials of the first levels, the pause button, and in Marathon the offer to buy back a lost streak.
#pragma once

#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/localization/localized_label.h"
#include "engine/tween/effect_player.h"
#include "engine/ui/button.h"
#include "engine/ui/particle_emitter.h"
#include "game/board/buttons/ability_button.h"
#include "game/board/buttons/ask_friend_button.h"
#include "game/board/buttons/quest_in_game_button.h"
#include "game/board/grid/new_words_table.h"
#include "game/records/player_level_info.h"

namespace Brackenhold::Game::Board {

class NewInGameView final : public Component {
 public:
  struct Wiring {
    NewWordsTable& wordsTable;
    EffectPlayer& winFeedback;
    Button& pauseButton;
    /// Shown only in Marathon.
    Node& skipLevelButton;
    std::vector<ParticleEmitter*> praticles;
    Node& streakIndicator;
    Node& levelIndicator;
    Node& dailyChallengeIndicator;
    Node& dailyChallengePlusBadge;
    LocalizedLabel& streakLocalization;
    LocalizedLabel& levelLocalization;
    LocalizedLabel& dailyChallengeLocalization;
    SoundClip onCorrectWordRevealedSound;
    std::vector<AbilityButton*> abilityButtons;
    AskFriendButton& askFriendButton;
    /// Shown or hidden together with the hint buttons.
    std::vector<Node*> hintButtonRoots;
    /// Offers to buy back a lost Marathon streak, while one can be.
    Button& restoreStreakButton;
    /// Asked again at every level, as the content lock may have opened since.
    QuestInGameButton& questInGameButton;
    bool enableFirstGameRulesTutorial = true;
    int firstGameRulesTutorialLevel = 1;
    bool enableAbilitiesTutorial = true;
    int abilitiesTutorialLevel = 3;
  };

  static constexpr double kWinFeedbackDelay = 0.2;

  explicit NewInGameView(Wiring wiring) : _wiring(std::move(wiring)) {}

  void Initialize(const LoadLevelDataModel& level);
  void HandleLevelFinish(const FinishLevelDataModel& result);
  void ChangeAbilityButtonState(bool on);
  void SetStreak(const PlayerLevelInfo& progress);
  void OpenPauseView();
  void OnGuessRevealCompleted(int guessesRemaining);
  void ChangeRestoreStreakButtonState(bool canRestore);

  void PlayWinCelebration();
  void PlayParticles();
  void ShowWinFeedback();
  void RefreshHintButtonsVisibility();
  void TryPlayFirstGameRulesTutorial(const LoadLevelDataModel& level);
  void TryPlayAbilityStage2Tutorial(const LoadLevelDataModel& level);

  bool ShouldPlayFirstGameRulesTutorial(const LoadLevelDataModel* level) const;
  static bool IsCorrectTutorialAnswer(std::u16string_view currentWord);
  bool ShouldShowHintButtons() const;
  bool ShouldPlayAbilityStage2Tutorial(const LoadLevelDataModel* level) const;

  int CurrentLevel() const { return _currentLevel; }
  int CurrentMarathonStreak() const { return _currentMarathonStreak; }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void ShowHead(const LoadLevelDataModel& level);
  void OpenRestoreStreakOffer();

  Wiring _wiring;
  int _currentMarathonStreak = 0;
  int _currentLevel = 0;
  /// The round's way to open the restore offer; only a Marathon round has one.
  Callback _onRestore;
};

}  // namespace Brackenhold::Game::Board

namespace Brackenhold::Game::Board {

/// The board of a round, with its grid, its input handler and its buttons. It fills `parent`, and leaves room
/// between the grid and the submit row for the keyboard panel.
NewInGameView& BuildInGameView(Node& parent);

}  // namespace Brackenhold::Game::Board
