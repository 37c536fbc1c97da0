// Works out the vertical position, from 1 at the top to 0 at the bottom, that brings a row of a list into view.
// The rows are the content's children. A list that is too short to scroll is always at 1.
#pragma once

#include <optional>

#include "engine/ui/scroll_view.h"

namespace Brackenhold::Ui::ScrollRectExtensions {

void Scroll(ScrollView& view, float normalizedPosition);
/// Jumps at once.
void ScrollToIndex(ScrollView& view, int index);

float GetNormalizedPositionForIndex(const ScrollView& view, int index);

// With the row at the viewport's top, middle or bottom. Without a row, rows are taken to be spread evenly and
// `fallbackIndex` says which is meant.
float GetNormalizedPositionForChild(const ScrollView& view, const Node* targetChild, int fallbackIndex = 0);
float GetNormalizedPositionForChildAtCenter(const ScrollView& view, const Node* targetChild, int fallbackIndex = 0);
float GetNormalizedPositionForChildAtBottom(const ScrollView& view, const Node* targetChild, int fallbackIndex = 0);

/// The nearest position at which the row is that many rows away from both edges; none when it already is.
std::optional<float> TryGetNormalizedPositionForChildAtViewportEdge(const ScrollView& view, const Node& targetChild,
                                                                    float rowsBeforeScrolling = 0);

/// How much higher the content is than the viewport; none when it fits.
std::optional<float> TryGetViewportAndScrollableHeight(const ScrollView& view);
/// The position that moves what is now at one height of the viewport's space to another.
float GetNormalizedPositionForChildCenter(const ScrollView& view, float currentChildCenter, float targetChildCenter,
                                          float scrollableHeight);
/// The distance between the first two rows, or the height of a single one.
float GetRowSpacing(const ScrollView& view);

}  // namespace Brackenhold::Ui::ScrollRectExtensions
