// The guess grid: a row per allowed guess, built anew at every level load from the level's save. It keeps itself above
// the keyboard with square cells that fit, moves the typed letters onto the current row, plays the reveal of each
// accepted guess, and afterwards gives typing back while play goes on.
//
// A row is filled when each of its cells carries a letter, which a cell does from the start of its reveal: a filled
// row holds a submitted guess. The current row is the first that is not filled.
#pragma once

#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/localization/localized_label.h"
#include "engine/tween/effect_player.h"
#include "engine/ui/line_layout.h"
#include "game/board/compliments/compliment_data.h"
#include "game/board/grid/new_word.h"
#include "game/modes/level_events.h"

namespace Brackenhold::Game::Board {

class NewWordsTable final : public Component {
 public:
  struct Wiring {
    /// Stacks the rows; its spacing and padding enter the size of a cell.
    ColumnLayout& verticalLayout;
    NewWord& (*wordTemplate)(Node& parent);
    /// Holds the rows. Its bottom edge moves up to stay clear of the keyboard.
    Node& contentTransform;
    /// Shows and hides the toast of a guess that hard mode refuses.
    EffectPlayer& wrongFeedback;
    LocalizedLabel& toastTerm;
    SoundClip generateTableAudio;
    /// The part of the keyboard that shows keys, when one is on screen.
    Node* (*keyboardContent)() = nullptr;
    int maxGuesses = 6;
  };

  static constexpr float kKeyboardClearance = 24;
  static constexpr float kHighlightDelay = 0.05f;

  /// Its late tick follows the layout, which changes only in a frame.
  explicit NewWordsTable(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  /// After each reveal while play goes on, with the number of rows that are not filled.
  Event<int> GuessRevealCompleted;
  float RevealSpeed = 1;
  /// Set just before a level load, it builds that load's grid without its sound.
  bool BuildQuietly = false;

  // Queries. Between a load and the end of its frame there are no rows.
  NewWord* GetEmptyWord() const;
  NewWord* GetLastFilledWord() const;
  int GetLastFilledWordIndex() const;
  bool IsOutOfGuesses() const;
  int RemainingGuesses() const { return std::max(0, _wiring.maxGuesses - _guessesUsed); }
  void IncrementGuessesUsed() { ++_guessesUsed; }
  void ResetGuesses();
  const std::vector<NewWord*>& Words() const { return _words; }
  int UnfilledRowCount() const;
  Node& contentRect() const { return _wiring.contentTransform; }

  void Initialize(const LoadLevelDataModel& level);
  void OnPlayerAddedCharacter(char16_t c);
  void OnPlayerRemovedCharacter(char16_t c);
  void OnPlayerClearedWord();
  void OnPlayerSubmittedCorrectWord(const GuessFeedback& feedback);
  void OnPlayerSubmittedInvalidWord(const WordLetterValidationData& record);
  void OnFinishCallback(const ComplimentData& data);
  void HighlightWord();
  void SetFinished();
  void ShowHint(const HintData& hint);
  void ShowHint(const HintSaveData& hint);
  void ShowWinFeedback();

  void ClearCurrentRow();
  void ClearLastGuessesForTutorial(int count);
  void RebuildWordsForTest(int wordLength, bool hasExtraGuess);

  void RefreshLayout() { RefreshLayout(_wiring.keyboardContent ? _wiring.keyboardContent() : nullptr); }
  void RefreshLayout(Node* keyboard);
  void FitAboveKeyboard(Node* keyboard);
  /// The size of a row whose cells are squares that fit, even with one row highlighted.
  Vec2 CalculateSquareCellSize(int wordLength, int rowCount, float horizontalSpacing);
  void UpdateWordsContainerLayout();

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void LateTick() override;
  /// A lesson leaves readable the row that the player types into next, such as the last one left.
  void MarkCurrentRowReadable() const;

  Routine Build(LoadLevelDataModel level, bool quiet);
  static float RowSpacing(bool hasExtraGuess) { return hasExtraGuess ? 5 : 15; }
  void HighlightLater();
  Callback RelayoutEachStep();

  Wiring _wiring;
  std::vector<NewWord*> _words;
  int _wordLength = 0;
  bool _isFinished = false;
  Vec2 _lastContentSize{0};
  int _lastRowCount = 0;
  std::optional<float> _authoredContentBottom;
  int _guessesUsed = 0;
  bool _isRightToLeft = false;
  RoutineHandle _building;
};

/// Fills `parent`; the rows keep clear of `keyboardContent`'s answer.
NewWordsTable& BuildWordsTable(Node& parent, Node* (*keyboardContent)() = nullptr);

}  // namespace Brackenhold::Game::Board
