/*
 * Measures a block of equal cells and sets the children into it. Height and placement both take
 * the column count from ColumnsIn and the extent from BlockSize, so they agree only when asked
 * about the same width. Nothing is kept between calls.
 */
#include "engine/ui/grid_layout.h"

#include <algorithm>

namespace Brackenhold::inline Engine {

GridLayout::GridLayout(const Wiring& wiring)
    : LayoutGroup(wiring.padding, wiring.align),
      _cellSize(wiring.cellSize),
      _spacing(wiring.spacing),
      _columns(wiring.columns),
      _startCorner(wiring.startCorner),
      _centreLastRow(wiring.centreLastRow),
      _evenRows(wiring.evenRows) {}

SizeWish GridLayout::MeasureWidth() const {
  const int count = static_cast<int>(Members().size());
  if (_columns > 0) {
    // Columns that are set do not depend on the width.
    const float width = BlockSize(count, ColumnsIn(0)).x;
    return {.min = width, .preferred = width};
  }
  return {.min = BlockSize(count, 1).x, .preferred = BlockSize(count, std::max(count, 1)).x};
}

SizeWish GridLayout::MeasureHeight(float width) const {
  const float height = BlockSize(static_cast<int>(Members().size()), ColumnsIn(width)).y;
  return {.min = height, .preferred = height};
}

void GridLayout::PlaceChildren(Vec2 room) {
  const std::vector<Node*> children = Members();
  const int count = static_cast<int>(children.size());
  const int columns = ColumnsIn(room.x);
  const Vec2 block = BlockSize(count, columns);
  const Vec2 start(AlignedStart(kHorizontal, room.x - block.x), AlignedStart(kVertical, room.y - block.y));
  const int lastRow = (count - 1) / columns;
  // Seven cells in three columns leave two places free in the last row, so its one cell moves by 2
  // / 2 = 1 column. A single row needs no shift, as the block is then only as wide as its cells.
  const float lastRowShift = _centreLastRow && lastRow > 0 ? ((lastRow + 1) * columns - count) / 2.0f : 0;
  for (int index = 0; index < count; ++index) {
    const int row = index / columns;
    const float column = static_cast<float>(index % columns) + (row == lastRow ? lastRowShift : 0);
    Vec2 corner = Vec2(column, row) * (_cellSize + _spacing);
    if (_startCorner.x == 1) corner.x = block.x - _cellSize.x - corner.x;
    if (_startCorner.y == 0) corner.y = block.y - _cellSize.y - corner.y;
    PlaceChild(*children[index], start + corner, _cellSize);
  }
}

int GridLayout::ColumnsIn(float width) const {
  constexpr float kSlack = 0.01f;
  // A row has one gap fewer than cells, hence the added spacing: cells of 200 with gaps of 24 in a
  // width of 648 give 672 / 224 = 3. The slack keeps rounding from losing that third column.
  const int most =
      _columns > 0
          ? _columns
          : std::max(1, static_cast<int>((width + _spacing.x + kSlack) / std::max(_cellSize.x + _spacing.x, 1.0f)));
  const int count = static_cast<int>(Members().size());
  if (!_evenRows || count == 0) return most;
  // Four cells with room for three need two rows, and two rows then need only two columns.
  const int rows = (count + most - 1) / most;
  return (count + rows - 1) / rows;
}

Vec2 GridLayout::BlockSize(int count, int columns) const {
  // Without this an empty group would measure minus one spacing.
  if (count == 0) return Vec2(0);
  const int rows = (count + columns - 1) / columns;
  return Vec2(std::min(count, columns), rows) * (_cellSize + _spacing) - _spacing;
}

}  // namespace Brackenhold::inline Engine
