// Rows, columns and placing. Describe a layout as it reads in English: these mirror it while the language is Persian.
#pragma once

#include <string>

#include "engine/core/delegate.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/line_layout.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Ui::Kit {

/// Calls `apply` with whether the language runs right to left: now, and whenever that changes. Under a node that
/// holds its direction, once with that direction.
void FollowDirection(Node& node, Delegate<bool> apply);
/// What is built under `root` from now on stands in this direction whatever the game's language, as a vendor's screen
/// follows the phone's language and not the game's.
void HoldDirection(Node& root, bool rightToLeft);

struct LineOptions {
  float spacing = Theme::kStep;
  Insets padding;
  Vec2 align = Anchor::kCenter;
  /// Room left over is shared out around the children.
  bool spread = false;
  /// The row stands as written in Persian too, for places that do not follow the reading direction.
  bool keepOrder = false;
};

/// Children keep their own widths; buttons, and whatever was given to `Grow`, share the rest.
Node& AddRow(Node& parent, std::string name, const LineOptions& options = {});
/// Children are as wide as the column, unless their size is fixed.
Node& AddColumn(Node& parent, std::string name, const LineOptions& options = {});
/// The same for a node that exists, such as a well.
RowLayout& MakeRow(Node& node, const LineOptions& options = {});
ColumnLayout& MakeColumn(Node& node, const LineOptions& options = {});

Node& AddGrid(Node& parent, std::string name, int columns, Vec2 cellSize, float spacing = Theme::kStep);

/// Takes the room that is left in its row or column.
Node& AddSpacer(Node& parent);
Node& AddGap(Node& parent, float size = Theme::kStep);

/// Gives the node a size that rows and columns leave alone.
Node& Fix(Node& node, Vec2 size);
Node& FixHeight(Node& node, float height);
/// The node takes a share of its row's spare width, or of its column's spare height, whatever its content asks for.
Node& Grow(Node& node, float weight = 1);
Node& GrowTall(Node& node, float weight = 1);
/// Widens `gap`, a child of the same row as `centred`, until `centred` stands in the middle of the row, as a title
/// between buttons of different widths does, as long as `centred` keeps `minWidth`.
void CentreInRow(Node& gap, const Node& centred, float minWidth);
/// Takes the node out of its parent's row or column.
Node& Float(Node& node);

/// Pins the node's `point` to the same point of its parent, `offset` away, also inside a row or column.
Node& Pin(Node& node, Vec2 point, Vec2 offset = Vec2(0));
/// Spans the parent's width less `margin` on each side, `distance` from its top or its bottom.
Node& DockTop(Node& node, float height, float distance = 0, float margin = Theme::kMargin);
Node& DockBottom(Node& node, float height, float distance = 0, float margin = Theme::kMargin);

}  // namespace Brackenhold::Ui::Kit
