/*
 * Holds sizes given by hand and requests a layout only when a value really differs, so setting the
 * same hints again costs no rebuild.
 */
#include "engine/ui/layout_hints.h"

#include <utility>

#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {

const LayoutHints* LayoutHints::Of(const Node& node) {
  const auto* hints = node.Get<LayoutHints>();
  // Disabled hints count as none, which also ends their `IgnoresLayout`.
  return hints && hints->IsEnabled() ? hints : nullptr;
}

void LayoutHints::Set(const Wiring& hints) {
  if (std::exchange(_hints, hints) != hints) RequestLayout(GetNode());
}

SizeWish LayoutHints::Along(Axis axis) const {
  if (axis == kHorizontal) return {_hints.minWidth, _hints.preferredWidth, _hints.flexibleWidth};
  return {_hints.minHeight, _hints.preferredHeight, _hints.flexibleHeight};
}

void LayoutHints::SetWidth(SizeWish width) {
  // Starting from a copy keeps the other axis and `ignoreLayout`, and `Set` then makes one request
  // at most. A value left at `kNoWish` withdraws that hint.
  Wiring hints = _hints;
  hints.minWidth = width.min;
  hints.preferredWidth = width.preferred;
  hints.flexibleWidth = width.flexible;
  Set(hints);
}

void LayoutHints::SetHeight(SizeWish height) {
  Wiring hints = _hints;
  hints.minHeight = height.min;
  hints.preferredHeight = height.preferred;
  hints.flexibleHeight = height.flexible;
  Set(hints);
}

void LayoutHints::SetIgnoreLayout(bool ignore) {
  if (std::exchange(_hints.ignoreLayout, ignore) != ignore) RequestLayout(GetNode());
}

}  // namespace Brackenhold::inline Engine
