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
constexpr float kCornerShare = 0.22f;

Group& AddLayer(Node& parent, std::string name, float opacity) {
  Group& group = parent.AddChild(std::move(name)).Stretch().Add<Group>();
  group.SetOpacity(opacity);
  group.SetInteractable(false);
  group.SetBlocksTouch(false);
  return group;
}

}  // namespace

int ExtraGuessPreview::ResolveWordLength(std::span<const GuessFeedback> guessHistory, int requestedWordLength) {
  if (requestedWordLength > 0) return requestedWordLength;
  for (const GuessFeedback& guess : std::views::reverse(guessHistory)) {
    if (!guess.empty()) return static_cast<int>(guess.size());
  }
  return kDefaultWordLength;
}

GuessFeedback ExtraGuessPreview::CreateTestRow(std::span<const LetterStatus> statuses) {
  GuessFeedback row;
  for (const LetterStatus status : statuses) row.push_back({status, 0, static_cast<int>(row.size())});
  return row;
}

void ExtraGuessPreview::ShowTestPreview() {
  using enum LetterStatus;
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
  const auto byIndex = std::ranges::find(row, column, &WordLetterValidationData::index);
  if (byIndex != row.end()) return byIndex->letterStatus;
  if (column >= 0 && column < static_cast<int>(row.size())) return row[column].letterStatus;
  return std::nullopt;
}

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
  Clear();
  const int length = ResolveWordLength(guessHistory, wordLength);
  const int guesses = static_cast<int>(guessHistory.size());
  const int historyRows = guesses > 0 ? std::min(_wiring.maxHistoryRows, guesses) : 1;
  const int rows = historyRows + _wiring.bonusRowCount;
  const auto count = [](int n) { return static_cast<float>(n); };

  const Vec2 room = GetNode().Size();
  const float byWidth =
      (std::max(1.0f, room.x - 2 * _wiring.contentPadding) - _wiring.cellSpacing * count(length - 1)) / count(length);
  const float byHeight =
      (std::max(1.0f, room.y - 2 * _wiring.contentPadding) - _wiring.rowSpacing * count(rows - 1)) / count(rows);
  const float size = std::max(1.0f, std::min({_wiring.maxCellSize, byWidth, byHeight}));
  const float rowWidth = count(length) * size + _wiring.cellSpacing * count(length - 1);
  const float height = count(rows) * size + _wiring.rowSpacing * count(rows - 1);

  Node& board = GetNode().AddChild("ExtraGuessBoard").SetSize({rowWidth, height});
  _board = board;
  Node& history = board.AddChild("HistoryRows").Stretch();
  _historyLayer = history;
  Group& bonus = AddLayer(board, "BonusRows", _wiring.bonusOpacity);
  _bonusLayer = bonus;

  const auto rowAt = [&](Node& layer, std::string name, int k) -> Node& {
    const float y = height / 2 - size / 2 - (size + _wiring.rowSpacing) * count(k);
    return layer.AddChild(std::move(name)).SetSize({rowWidth, size}).SetPosition({0, y});
  };
  for (int i = 0; i < historyRows; ++i) {
    Node& row = rowAt(history, "Guess_" + std::to_string(i + 1), i);
    GuessFeedback records;
    if (guesses > 0) records = guessHistory[i + std::max(0, guesses - historyRows)];
    // A right-to-left word starts at the right, as on the board: the first letter's cell is the last one.
    for (int c = 0; c < length; ++c) {
      const int column = isRtl ? length - 1 - c : c;
      AddCell(row, c, size, rowWidth).Get<Shape>()->SetColor(ColorOf(GetStatus(records, column)));
    }
  }
  for (int j = 0; j < _wiring.bonusRowCount; ++j) {
    Group& row = rowAt(bonus.GetNode(), "BonusGuess_" + std::to_string(j + 1), historyRows + j).Add<Group>();
    row.SetInteractable(false);
    row.SetBlocksTouch(false);
    _bonusRows.emplace_back(row);
    for (int c = 0; c < length; ++c) {
      Node& cell = AddCell(row.GetNode(), c, size, rowWidth);
      cell.Get<Shape>()->SetColor(_wiring.bonusColor);
      const float inner = _wiring.bonusCellInset * size;
      cell.AddChild("EmptyCell")
          .SetSize(Vec2(inner))
          .Add<Shape>({.color = _wiring.emptyColor, .corners = kCornerShare * inner, .blocksTouch = false});
    }
  }
  Animate(height, historyRows, size);
}

Node& ExtraGuessPreview::AddCell(Node& row, int column, float size, float rowWidth) const {
  const float x = (_wiring.cellSpacing + size) * static_cast<float>(column) + size / 2 - rowWidth / 2;
  Node& cell = row.AddChild("Cell_" + std::to_string(column + 1)).SetSize(Vec2(size)).SetPosition({x, 0});
  cell.Add<Shape>({.corners = kCornerShare * size, .blocksTouch = false});
  return cell;
}

void ExtraGuessPreview::Animate(float boardHeight, int historyRows, float cellSize) {
  const float historyHeight =
      static_cast<float>(historyRows) * cellSize + _wiring.rowSpacing * static_cast<float>(historyRows - 1);
  Node& history = *_historyLayer;
  history.SetPosition({0, -(boardHeight - historyHeight) / 2});

  _intro = Tweens::Sequence(this).SetUnscaled();
  _intro.Insert(_wiring.initialDelay,
                Tweens::Position(history).To(Vec2(0), _wiring.expandDuration).SetEase(Ease::OutCubic));
  for (std::size_t j = 0; j < _bonusRows.size(); ++j) {
    Group& row = *_bonusRows[j];
    Node& node = row.GetNode();
    const Vec2 place = node.Position();
    row.SetOpacity(0);
    node.SetScale(kBonusStartScale).SetPosition(place + Vec2(0, kBonusRise * cellSize));
    const float at =
        _wiring.initialDelay + kBonusCue * _wiring.expandDuration + _wiring.rowRevealStagger * static_cast<float>(j);
    _intro.Insert(at, Tweens::Opacity(row).To(1.0f, _wiring.rowRevealDuration).SetEase(Ease::OutQuad));
    _intro.Insert(at, Tweens::Position(node).To(place, _wiring.rowRevealDuration).SetEase(Ease::OutCubic));
    _intro.Insert(at, Tweens::Scale(node).To(Vec2(1), _wiring.rowRevealDuration).SetEase(Ease::OutBack));
  }
  _intro.OnComplete({this, &ExtraGuessPreview::StartPulse});
}

void ExtraGuessPreview::StartPulse() {
  _pulse.Kill();
  if (!_bonusLayer) return;
  Group& layer = *_bonusLayer;
  layer.SetOpacity(_wiring.bonusOpacity);
  _pulse = Tweens::Opacity(layer)
               .To(_wiring.bonusPulseOpacity, _wiring.pulseDuration)
               .SetEase(Ease::InOutSine)
               .SetLoops(Tween::kForever, Loop::Yoyo)
               .SetUnscaled()
               .SetOwner(this);
}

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
