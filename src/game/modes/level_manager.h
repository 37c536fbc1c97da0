// Turns the chosen game mode into a running level: it creates the mode object, chooses the answer, loads its
// dictionary and hands the level to the mode; then it follows the level's end, keeps the player's progress and tells
// the board scene when the level is over for good. It lives under the persistent root, across scene loads.
#pragma once

#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/core/date_time.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/variables/list_of_string_variable.h"
#include "game/modes/i_game_mode.h"
#include "game/progress/level_ab_test_handler.h"
#include "game/progress/streak_history_handler.h"
#include "game/records/language_type.h"
#include "game/records/player_level_info.h"

namespace Brackenhold::Game {

class JourneyMode;

/// Makes a mode object under `parent`: one object plays one level.
using ModeTemplate = IGameMode& (*)(Node& parent);

class LevelManager final : public Component {
 public:
  static constexpr double PrefsSaveDelaySeconds = 1.25;
  static constexpr int kMaxAttempts = 6;

  struct Wiring {
    /// A mode without a template is not played: the board goes back to the menu.
    ModeTemplate journeyModeTemplate = nullptr;
    ModeTemplate marathonModeTemplate = nullptr;
    ModeTemplate dailyChallengeModeTemplate = nullptr;
    ModeTemplate duelModeTemplate = nullptr;
    ListOfStringVariable& journeyEnglishLevelWordsVariable;
    ListOfStringVariable& marathonEnglishLevelWordsVariable;
    ListOfStringVariable& marathonPersianLevelWordsVariable;
    /// The Persian Journey of the player's A/B group.
    LevelABTestHandler& levelABTestHandler;
    /// The Marathon's lost streaks, and the offer to buy the last one back.
    StreakHistoryHandler& streakHistoryHandler;
    SoundClip inGameMusic;
  };

  /// What it looks at changes in frames, but for the challenge's day, which asks for frames of its own.
  explicit LevelManager(Wiring wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  /// At start-up: the progress of the current language, and the word pack's update.
  void Initialize();
  void UpdateWordPack();
  /// Waits for a newer word pack, at most `timeout`, and tells whether one came; done at once without a language.
  Task<bool> WaitForWordPack(TimeSpan timeout);
  /// The words that a new word pack of `language` must keep: every Journey and Marathon answer.
  std::vector<std::string> AnswerWords(LanguageType language) const;

  /// The board scene has loaded.
  void StartGameFirstTime();
  /// Plays the level of `gameModeVariable`.
  void StartLevel();
  /// Leaves the level where it stands, for the menu; its save keeps it.
  void DestroyLevel();

  /// Read anew from the store.
  PlayerLevelInfo GetPlayerLevelInfo();
  /// Stores it, announces it and flushes soon.
  void SetPlayerLevelInfo(const PlayerLevelInfo& info);
  void LoadPlayerInfo();
  void SavePlayerInfo(const PlayerLevelInfo& info);

  /// Whether a mode is playing a level.
  bool IsPlaying() const { return static_cast<bool>(_currentMode); }
  JourneyMode* CurrentJourneyMode() const;
  /// The Journey of the current language.
  ListOfStringVariable& journeyLevelWordsVariable() const;
  ListOfStringVariable* GetPersianJourneyLevelAbTestWords() const;
  ListOfStringVariable& marathonLevelWordsVariable() const;

  // The Marathon streak that a loss took, kept aside while it can still be saved.
  /// The loss took the streak.
  void ResetStreakAndKeepStreakTemp();
  /// The player paid to keep it.
  void RestoreMarathonStreakTemp();
  /// The paid restore of an older streak; the running round plays for it.
  void RestoreStreakHistory(int streakToRestore);
  /// The chance to save it is gone.
  void RemoveMarathonStreakTemp();
  /// Offers to buy back the streak lost last, if there is one.
  void CheckForStreakRestore();
  int KeptMarathonStreak() const { return _keptMarathonStreak; }

  /// Raised when a level is over for good, and the menu is to come back.
  Event<> onLevelOver;

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnAppPaused(bool isPaused) override;
  void OnAppQuitting() override;
  /// Keeps the daily challenge's today, trusted today and free flag current, so that a day that turns reaches the
  /// calendar and the home without a restart.
  void Tick() override;

  /// Unset lists are skipped.
  std::vector<ListOfStringVariable*> AnswerLists(LanguageType language) const;
  void InitJourneyLevels();
  void InitMarathonMode();
  void InitDailyChallengeMode();
  /// The round of the duel session; the mode is bound only to its own game-over handler.
  void InitDuelMode();
  /// The list to draw the answer from, or null when the mode cannot be played: the player is then sent back.
  const std::vector<std::string>* PlayableWords(GameMode mode, ListOfStringVariable& list);
  ModeTemplate TemplateOf(GameMode mode) const;
  /// Returns the word's length.
  static int LoadDictionaryOf(const std::u16string& word);
  /// The mode has no template here: back to the menu.
  void LeaveUnbuiltMode(GameMode mode);
  /// Builds the mode and makes it the current one, bound to nothing yet.
  IGameMode& MakeMode(ModeTemplate modeTemplate, GameMode kind);
  /// A mode of the word games, bound to the manager's handlers of their ends, extra guesses and resets.
  IGameMode& CreateMode(ModeTemplate modeTemplate, GameMode kind);
  void BindFinishHandler();
  void UnbindMode();
  void TearDownMode();

  void OnJourneyLevelFinished(const FinishLevelDataModel& finished);
  void OnMarathonLevelFinished(const FinishLevelDataModel& finished);
  void ExtraGuess();
  void ResetLevel();
  void OnGameOver();
  void OnDuelGameOver();
  void OnChangeLanguage();

  void ScheduleFlush();
  Routine FlushLater();
  void FlushPrefsSave();

  Wiring _wiring;
  GameEventListenerOf<FinishLevelDataModel>* _finishLevelGameEventListener = nullptr;
  Handle<IGameMode> _currentMode;
  GameMode _currentKind = GameMode::None;
  /// -1 when none is kept.
  int _keptMarathonStreak = -1;
  RoutineHandle _pendingFlush;
};

}  // namespace Brackenhold::Game
