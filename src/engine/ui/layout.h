// Automatic layout as a whole: what a node would like to measure, and when groups and fitters do their work.
// They run by themselves before each frame is drawn, and only those whose inputs changed.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.h"
#include "engine/ui/layout_item.h"

namespace Brackenhold::inline Engine {

/// Also the index of that coordinate in a `Vec2`.
enum Axis : std::uint8_t { kHorizontal, kVertical };

namespace Layout {

/// The largest wishes of the node's enabled items, overruled by its `LayoutHints`. What none tells stays `kNoWish`.
SizeWish WishedWidth(Node& node);
SizeWish WishedHeight(Node& node, float width);

/// The node's own size where it has no wish. The height is the one for its present width.
float PreferredWidth(Node& node);
float PreferredHeight(Node& node);

/// Brings every layout of the active interface up to date, for code that must read the result in this frame.
void RebuildPending();
/// The same, and also for the parts of `root` whose components are not activated yet. Free when nothing changed.
void RebuildNow(Node& root);

/// For a part readied out of sight a step a frame: shapes the texts under it, so that its first layout finds them
/// shaped. Given the width that `part` will have, those that wrap are also broken into the lines they will have. A
/// step shapes one text at least and stops where the frame has no time left for more, or after a few, and says
/// whether all are shaped: asked again, it goes on with those that are not.
bool ShapeTextsAhead(Node& part, std::optional<float> width = std::nullopt);
/// The same for a part that is laid out: sets each shown text in its room, as the part's first drawing would.
bool FitTextsAhead(Node& part);

}  // namespace Layout

/// The base of the components that set rectangles: groups and fitters.
class LayoutController : public Component {
 protected:
  /// Sets the rectangles that this component is in charge of.
  virtual void Arrange() = 0;

  /// Has `Arrange` run before the frame is drawn.
  void MarkDirty();

  void OnActivated() override { MarkDirty(); }
  void OnRectResized() override { MarkDirty(); }

 private:
  friend class LayoutQueue;

  bool _queued = false;
};

}  // namespace Brackenhold::inline Engine
