// One row of the guess grid: a cell per letter. It takes the typed letters, reveals a guess cell by cell, and plays the
// win's celebrations.
//
// The cell of letter position i (0 is the first letter) stands at list position count - 1 - i, and the layout runs
// in list order for right-to-left languages and reversed for the others, so the first letter is always where reading
// starts. Every operation that names a letter position goes through that mapping; only `GetLetterCell` takes a list
// position.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/ui/line_layout.h"
#include "game/board/grid/new_letter_cell.h"

namespace Brackenhold::Game::Board {

class NewWord final : public Component {
 public:
  static constexpr float HighlightScale = 1.11f;

  struct Wiring {
    Node& rect;
    RowLayout& horizontalLayout;
    /// The parent of the cells.
    Node& content;
    NewLetterCell& (*lettercellTemplate)(Node& parent);
    /// The bonus that stands past the end of a row that a win left unused.
    Node& (*scoreTextBlock)(Node& parent);
    /// Seconds between the reveal starts of neighbouring letters.
    float revealStagger = 0.15f;
  };

  explicit NewWord(const Wiring& wiring) : _wiring(wiring) {}

  /// Adds `length` cells; a saved guess is shown at once.
  void Initilialize(int length, const GuessFeedback* guess, bool valueIsRtl);
  /// Shows the feedback at once, without sound or animation.
  void SetWord(const GuessFeedback& feedback);

  void AddCharacter(char16_t c);
  void ClearLast();
  void ClearAll();
  void ShowTypeIndicator();
  void HideTypeIndicator();

  void HighlightWord(Callback onUpdate = {});
  void UnHighlightWord(Callback onUpdate = {});
  void WrongFeedback();
  /// Calls back once, when every cell has finished.
  void Submit(const GuessFeedback& feedback, Callback onFinishCallback, float speed);

  bool HasNewDiscovery(const GuessFeedback& letters) const;
  bool IsNewDiscovery(const WordLetterValidationData& record, std::span<NewWord* const> rows) const;

  void ShowCorrectWinFeedback();
  void ShowEmptyWinFeedback(float delayMultiplier, float direction);
  void ShowScoreText(float delay);
  /// How wide the badge can be past the end of the word, inside the grid.
  float RoomPastTheEnd(const Node& holder, bool rightToLeft) const;

  void SetHint(const HintData& hint);
  void SetHint(const HintSaveData& hint);

  void ActivateCellShadeForTutorial();
  void InactivateCellShadeForTutorial();
  void ClearInstantForTutorial();

  void SetSize(Vec2 size);
  void SetFinished();
  /// By list position; null out of range.
  NewLetterCell* GetLetterCell(int index) const;
  /// By letter position; null out of range.
  NewLetterCell* CellAt(int letterIndex) const;

  const std::vector<NewLetterCell*>& LetterCells() const { return _letterCells; }
  float Spaceing() const { return _wiring.horizontalLayout.Spacing(); }
  /// Some cell shows a typed letter.
  bool IsOccupied() const;
  /// Every cell carries a letter: the row holds a submitted guess.
  bool IsFilled() const;
  bool IsFinished() const { return _isFinished; }
  Node& Rect() const { return _wiring.rect; }

 private:
  void OnDestroyed() override;

  Routine PopIn(float x);
  Routine GenerateReward(float delay);
  std::vector<NewWord*> Siblings() const;
  void ScaleTo(float scale, const Callback& onUpdate);

  Wiring _wiring;
  std::u16string _word;
  std::vector<NewLetterCell*> _letterCells;
  int _currentIndex = 0;
  bool _isFinished = false;
  Tween _scaleTween;
};

NewWord& BuildWordRow(Node& parent);

}  // namespace Brackenhold::Game::Board
