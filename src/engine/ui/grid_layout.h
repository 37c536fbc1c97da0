// A group that gives its children cells of one size, row after row.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/layout_group.h"

namespace Brackenhold::inline Engine {

///   node.Add<GridLayout>({.cellSize = {200, 200}, .spacing = {24, 24}, .columns = 4});
class GridLayout final : public LayoutGroup {
 public:
  struct Wiring {
    Vec2 cellSize{100};
    Vec2 spacing{0};
    /// 0 for as many as the width holds.
    int columns = 0;
    Insets padding;
    Vec2 align = Anchor::kTop;
    /// The `Anchor` corner that holds the first child.
    Vec2 startCorner = Anchor::kTopLeft;
    /// A last row shorter than the others stands in the middle, as a list of prizes does, not at the start.
    bool centreLastRow = false;
    /// Rows as even as the count allows, within the columns there are: four prizes stand as one row of four or two
    /// of two, never three and one.
    bool evenRows = false;
  };

  explicit GridLayout(const Wiring& wiring);

  Vec2 Spacing() const { return _spacing; }
  void SetSpacing(Vec2 spacing) { Change(_spacing, spacing); }
  Vec2 StartCorner() const { return _startCorner; }
  void SetStartCorner(Vec2 corner) { Change(_startCorner, corner); }
  void SetCentreLastRow(bool centre) { Change(_centreLastRow, centre); }
  void SetEvenRows(bool even) { Change(_evenRows, even); }

 private:
  SizeWish MeasureWidth() const override;
  SizeWish MeasureHeight(float width) const override;
  void PlaceChildren(Vec2 room) override;
  bool SetsChildSize(Axis /*axis*/) const override { return true; }

  int ColumnsIn(float width) const;
  /// The size of `count` cells that stand in `columns` columns.
  Vec2 BlockSize(int count, int columns) const;

  Vec2 _cellSize;
  Vec2 _spacing;
  int _columns;
  Vec2 _startCorner;
  bool _centreLastRow;
  bool _evenRows;
};

}  // namespace Brackenhold::inline Engine
