/*
 * Draws the last guesses and the bonus rows as a small grid, then plays an intro that ends in an
 * endless pulse. `Show` clears the old board, measures the cells, fills a history layer and a
 * bonus layer, and hands over to `Animate`. The intro moves the history and each bonus row, while
 * the pulse fades the whole bonus layer. The handles and both tweens belong to one showing, and
 * `Clear` drops them together.
 */
#include "game/board/views/extra_guess_preview.h"

#include <algorithm>
#include <ranges>
#include <string>

#include "engine/tween/tweens.h"
#include "engine/ui/shape.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr int kDefaultWordLength = 5;
constexpr float kBonusStartScale = 0.86f;
constexpr float kBonusRise = 0.4f;
/// The share of the history's move after which the first bonus row comes.
constexpr float kBonusCue = 0.45f;
// Corner radius as a share of a square's side, used for a cell and for the smaller square inside a
// bonus cell.
constexpr float kCornerShare = 0.22f;

// Both layers fill the board, so row positions mean the same in either; this one also lets touches
// through.
Group& AddLayer(Node& parent, std::string name, float opacity) {
  return parent.AddChild(std::move(name))
      .Stretch()
      .Add<Group>({.opacity = opacity, .interactable = false, .blocksTouch = false});
}

}  // namespace

int ExtraGuessPreview::ResolveWordLength(std::span<const GuessFeedback> guessHistory, int requestedWordLength) {
  if (requestedWordLength > 0) return requestedWordLength;
  // The newest guess that has records decides, so an empty last entry is passed over.
  for (const GuessFeedback& guess : std::views::reverse(guessHistory)) {
    if (!guess.empty()) return static_cast<int>(guess.size());
  }
  return kDefaultWordLength;
}

GuessFeedback ExtraGuessPreview::CreateTestRow(std::span<const LetterStatus> statuses) {
  GuessFeedback row;
  // The index is the row's size before the record is added, which numbers the records 0, 1, 2 and
  // so on.
  for (const LetterStatus status : statuses) row.push_back({status, 0, static_cast<int>(row.size())});
  return row;
}

void ExtraGuessPreview::ShowTestPreview() {
  using enum LetterStatus;
  // With the default limit of three history rows, only the last three of these are drawn.
  const std::vector<std::vector<LetterStatus>> rows{
      {Wrong, Wrong, OnWrongPlace, Wrong, Wrong}, {Wrong, OnWrongPlace, Wrong, Correct, Wrong},
      {Correct, Wrong, Wrong, Correct, Wrong},    {Correct, OnWrongPlace, Wrong, Correct, Wrong},
      {Correct, Correct, Wrong, Correct, Wrong},  {Correct, Correct, OnWrongPlace, Correct, Wrong}};
  std::vector<GuessFeedback> history;
  for (const auto& statuses : rows) history.push_back(CreateTestRow(statuses));
  Show(history, kDefaultWordLength, false);
}

std::optional<LetterStatus> ExtraGuessPreview::GetStatus(const GuessFeedback& row, int column) {
  if (row.empty()) return std::nullopt;
  // The record's own index comes before its place in the list. If every record had index 0, column
  // 2 would find no match and take the third record.
  const auto byIndex = std::ranges::find(row, column, &WordLetterValidationData::index);
  if (byIndex != row.end()) return byIndex->letterStatus;
  if (column >= 0 && column < static_cast<int>(row.size())) return row[column].letterStatus;
  return std::nullopt;
}

// A missing status and `None` get the same colour.
Color ExtraGuessPreview::ColorOf(std::optional<LetterStatus> status) const {
  switch (status.value_or(LetterStatus::None)) {
    case LetterStatus::Wrong: return _wiring.wrongColor;
    case LetterStatus::Correct: return _wiring.correctColor;
    case LetterStatus::OnWrongPlace: return _wiring.wrongPlaceColor;
    case LetterStatus::None: break;
  }
  return _wiring.emptyColor;
}

void ExtraGuessPreview::Show(std::span<const GuessFeedback> guessHistory, int wordLength, bool isRtl) {
  // The old board and its tweens must go before the handles are set to the new ones.
  Clear();
  const int length = ResolveWordLength(guessHistory, wordLength);
  const int guesses = static_cast<int>(guessHistory.size());
  // Six guesses with a limit of 3 give three history rows, and with two bonus rows the grid has
  // five.
  const int historyRows = guesses > 0 ? std::min(_wiring.maxHistoryRows, guesses) : 1;
  const Grid grid = Measure(length, historyRows + _wiring.bonusRowCount);

  Node& board = GetNode().AddChild("ExtraGuessBoard").SetSize({grid.rowWidth, grid.height});
  _board = board;
  Node& history = board.AddChild("HistoryRows").Stretch();
  _historyLayer = history;
  Group& bonus = AddLayer(board, "BonusRows", _wiring.bonusOpacity);
  _bonusLayer = bonus;

  // Without a guess yet, one empty row stands for the history.
  const std::vector<GuessFeedback> shown =
      guesses > 0 ? std::vector<GuessFeedback>(guessHistory.end() - historyRows, guessHistory.end())
                  : std::vector<GuessFeedback>(1);
  AddHistoryRows(history, grid, shown, isRtl);
  AddBonusRows(bonus, grid, historyRows);
  Animate(grid.height, historyRows, grid.cellSize);
}

// The gaps come off the room before it is divided. In a room of 300 by 400 with the default sizes,
// five columns and five rows allow (300 - 48 - 28) / 5 = 44.8 by width and (400 - 48 - 32) / 5 =
// 64 by height. The cell takes 44.8, so a row is 252 wide and the board 256 high. The lower limits
// of 1 keep the cell size positive in a tiny room.
ExtraGuessPreview::Grid ExtraGuessPreview::Measure(int columns, int rows) const {
  const auto count = [](int n) { return static_cast<float>(n); };
  const Vec2 room = GetNode().Size();
  const float byWidth =
      (std::max(1.0f, room.x - 2 * _wiring.contentPadding) - _wiring.cellSpacing * count(columns - 1)) / count(columns);
  const float byHeight =
      (std::max(1.0f, room.y - 2 * _wiring.contentPadding) - _wiring.rowSpacing * count(rows - 1)) / count(rows);
  const float size = std::max(1.0f, std::min({_wiring.maxCellSize, byWidth, byHeight}));
  return {.columns = columns,
          .cellSize = size,
          .rowWidth = count(columns) * size + _wiring.cellSpacing * count(columns - 1),
          .height = count(rows) * size + _wiring.rowSpacing * count(rows - 1)};
}

Node& ExtraGuessPreview::AddRow(Node& layer, std::string name, int index, const Grid& grid) const {
  // Counted from the board's middle with y upwards: for cells of 44.8 in a board 256 high, the
  // five rows stand at 105.6, 52.8, 0, -52.8 and -105.6.
  const float y =
      grid.height / 2 - grid.cellSize / 2 - (grid.cellSize + _wiring.rowSpacing) * static_cast<float>(index);
  return layer.AddChild(std::move(name)).SetSize({grid.rowWidth, grid.cellSize}).SetPosition({0, y});
}

// Columns for which a guess has no record keep the empty colour, since `GetStatus` returns nothing
// for them.
void ExtraGuessPreview::AddHistoryRows(Node& layer, const Grid& grid, std::span<const GuessFeedback> shown,
                                       bool isRtl) const {
  for (int i = 0; i < static_cast<int>(shown.size()); ++i) {
    Node& row = AddRow(layer, "Guess_" + std::to_string(i + 1), i, grid);
    // A right-to-left word starts at the right, as on the board: the first letter's cell is the last one.
    for (int c = 0; c < grid.columns; ++c) {
      const int column = isRtl ? grid.columns - 1 - c : c;
      AddCell(row, c, grid.cellSize, grid.rowWidth).Get<Shape>()->SetColor(ColorOf(GetStatus(shown[i], column)));
    }
  }
}

void ExtraGuessPreview::AddBonusRows(Group& layer, const Grid& grid, int firstRow) {
  // The coloured cell shows around the smaller square as a frame: a cell of 44.8 has an inside of
  // about 34.9, which leaves some 4.9 on each side.
  const float inner = _wiring.bonusCellInset * grid.cellSize;
  for (int j = 0; j < _wiring.bonusRowCount; ++j) {
    Group& row = AddRow(layer.GetNode(), "BonusGuess_" + std::to_string(j + 1), firstRow + j, grid)
                     .Add<Group>({.interactable = false, .blocksTouch = false});
    // Each row has a group of its own, so it can fade in alone while the layer's opacity stays
    // free for the pulse.
    _bonusRows.emplace_back(row);
    for (int c = 0; c < grid.columns; ++c) {
      Node& cell = AddCell(row.GetNode(), c, grid.cellSize, grid.rowWidth);
      cell.Get<Shape>()->SetColor(_wiring.bonusColor);
      cell.AddChild("EmptyCell")
          .SetSize(Vec2(inner))
          .Add<Shape>({.color = _wiring.emptyColor, .corners = kCornerShare * inner, .blocksTouch = false});
    }
  }
}

Node& ExtraGuessPreview::AddCell(Node& row, int column, float size, float rowWidth) const {
  // Column 0 starts at the row's left edge: with cells of 44.8 in a row 252 wide, the centres run
  // from -103.6 to 103.6.
  const float x = (_wiring.cellSpacing + size) * static_cast<float>(column) + size / 2 - rowWidth / 2;
  Node& cell = row.AddChild("Cell_" + std::to_string(column + 1)).SetSize(Vec2(size)).SetPosition({x, 0});
  cell.Add<Shape>({.corners = kCornerShare * size, .blocksTouch = false});
  return cell;
}

// Needs the rows already in their final places, since those are the targets of the moves.
void ExtraGuessPreview::Animate(float boardHeight, int historyRows, float cellSize) {
  const float historyHeight =
      static_cast<float>(historyRows) * cellSize + _wiring.rowSpacing * static_cast<float>(historyRows - 1);
  Node& history = *_historyLayer;
  // The history starts in the middle of the board, as if it were alone, and slides up to make
  // room. Three rows of 44.8 are 150.4 high, so in a board of 256 they start 52.8 lower.
  history.SetPosition({0, -(boardHeight - historyHeight) / 2});

  // Unscaled time keeps the intro running when the game's time is slowed or stopped.
  _intro = Tweens::Sequence(this).SetUnscaled();
  _intro.Insert(_wiring.initialDelay,
                Tweens::Position(history).To(Vec2(0), _wiring.expandDuration).SetEase(Ease::OutCubic));
  for (std::size_t j = 0; j < _bonusRows.size(); ++j) {
    Group& row = *_bonusRows[j];
    Node& node = row.GetNode();
    // The final place is read before the row is moved above it; read afterwards, the row would
    // never come down.
    const Vec2 place = node.Position();
    row.SetOpacity(0);
    node.SetScale(kBonusStartScale).SetPosition(place + Vec2(0, kBonusRise * cellSize));
    // With the defaults the first bonus row comes at 0.12 + 0.45 * 0.3 = 0.255 s, while the
    // history is still moving, and the second at 0.415 s.
    const float at =
        _wiring.initialDelay + kBonusCue * _wiring.expandDuration + _wiring.rowRevealStagger * static_cast<float>(j);
    _intro.Insert(at, Tweens::Opacity(row).To(1.0f, _wiring.rowRevealDuration).SetEase(Ease::OutQuad));
    _intro.Insert(at, Tweens::Position(node).To(place, _wiring.rowRevealDuration).SetEase(Ease::OutCubic));
    _intro.Insert(at, Tweens::Scale(node).To(Vec2(1), _wiring.rowRevealDuration).SetEase(Ease::OutBack));
  }
  // The pulse waits for the whole intro, so it starts once the last row has settled.
  _intro.OnComplete({this, &ExtraGuessPreview::StartPulse});
}

void ExtraGuessPreview::StartPulse() {
  _pulse.Kill();
  if (!_bonusLayer) return;
  Group& layer = *_bonusLayer;
  // The fade starts from the full bonus opacity. By default it goes from 0.78 to 0.58 and back in
  // 1.7 s.
  layer.SetOpacity(_wiring.bonusOpacity);
  _pulse = Tweens::Opacity(layer)
               .To(_wiring.bonusPulseOpacity, _wiring.pulseDuration)
               .SetEase(Ease::InOutSine)
               .SetLoops(Tween::kForever, Loop::Yoyo)
               .SetUnscaled()
               .SetOwner(this);
}

// The tweens stop before the nodes they move are destroyed. Destroying the board takes both layers
// and their rows with it, so their handles are only emptied. Calling this with nothing shown does
// no harm.
void ExtraGuessPreview::Clear() {
  _intro.Kill();
  _pulse.Kill();
  _bonusRows.clear();
  _historyLayer = {};
  _bonusLayer = {};
  if (_board) _board->Destroy();
  _board = {};
}

}  // namespace Brackenhold::Game::Board
