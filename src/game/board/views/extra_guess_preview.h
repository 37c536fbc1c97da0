// A miniature of the board on the extra-guess offer: the last guesses in their colours, and under them the two rows
// that the offer would add, pulsing.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/group.h"
#include "game/records/word_letter_validation_data.h"

namespace Brackenhold::Game::Board {

class ExtraGuessPreview final : public Component {
 public:
  /// Lengths in canvas units, times in seconds.
  struct Wiring {
    Color wrongColor;
    Color correctColor;
    Color wrongPlaceColor;
    /// Of a cell without a status, and of the inside of a bonus cell.
    Color emptyColor;
    /// The frame of a bonus cell.
    Color bonusColor;
    float bonusCellInset = 0.78f;
    float bonusOpacity = 0.78f;
    float bonusPulseOpacity = 0.58f;
    int maxHistoryRows = 3;
    int bonusRowCount = 2;
    float contentPadding = 24;
    float cellSpacing = 7;
    float rowSpacing = 8;
    float maxCellSize = 64;
    float initialDelay = 0.12f;
    float expandDuration = 0.3f;
    float rowRevealDuration = 0.28f;
    float rowRevealStagger = 0.16f;
    float pulseDuration = 0.85f;
  };

  explicit ExtraGuessPreview(const Wiring& wiring) : _wiring(wiring) {}

  /// Draws the board anew. The history is left as it is.
  void Show(std::span<const GuessFeedback> guessHistory, int wordLength, bool isRtl);
  void Hide() { Clear(); }
  void Clear();

  /// Six guesses of five letters, left to right, for a look at the board without playing a round.
  void ShowTestPreview();
  /// Records in the order of `statuses`, with no letter.
  static GuessFeedback CreateTestRow(std::span<const LetterStatus> statuses);

  /// The requested length when there is one; else that of the last guess; else 5.
  static int ResolveWordLength(std::span<const GuessFeedback> guessHistory, int requestedWordLength);
  /// The status at that position: of the record with that index, else of the record in that place.
  static std::optional<LetterStatus> GetStatus(const GuessFeedback& row, int column);

 private:
  void OnDeactivated() override { Clear(); }

  /// The board's cells: as large as the room lets them be, up to the largest size.
  struct Grid {
    int columns = 0;
    float cellSize = 0;
    float rowWidth = 0;
    float height = 0;
  };

  Color ColorOf(std::optional<LetterStatus> status) const;
  Grid Measure(int columns, int rows) const;
  /// Row `index` from the top.
  Node& AddRow(Node& layer, std::string name, int index, const Grid& grid) const;
  void AddHistoryRows(Node& layer, const Grid& grid, std::span<const GuessFeedback> shown, bool isRtl) const;
  void AddBonusRows(Group& layer, const Grid& grid, int firstRow);
  Node& AddCell(Node& row, int column, float size, float rowWidth) const;
  void Animate(float boardHeight, int historyRows, float cellSize);
  void StartPulse();

  Wiring _wiring;
  Handle<Node> _board;
  Handle<Node> _historyLayer;
  Handle<Group> _bonusLayer;
  std::vector<Handle<Group>> _bonusRows;
  Tween _intro;
  Tween _pulse;
};

}  // namespace Brackenhold::Game::Board
