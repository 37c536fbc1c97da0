/*
 * Shows a long list through a small set of views that pass from row to row. `Arrange` does the
 * work, on each scroll and in the late tick: it finds the range in view, takes the views of rows
 * outside it and gives them to rows that came in. The setters only mark the rows stale, so several
 * changes in a frame share one pass. A view is held either in `_shown`, under its row, or in
 * `_spare`.
 */
#include "ui/kit/recycled_rows.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/layout.h"
#include "ui/kit/arrange.h"

namespace Brackenhold::Ui::Kit {

void RecycledRows::SetViews(Views views) {
  _views = std::move(views);
  _stale = true;
}

void RecycledRows::SetCount(int count) {
  _count = std::max(count, 0);
  // The last row has no spacing after it: three rows of 100 with spacing 10 take 3 * 110 - 10 =
  // 320. An empty list takes 0, not -10.
  FixHeight(GetNode(), _count > 0 ? (static_cast<float>(_count) * Pitch()) - _wiring.spacing : 0);
  _stale = true;
}

Node* RecycledRows::ViewOf(int index) const {
  const auto found = _shown.find(index);
  return found == _shown.end() ? nullptr : found->second;
}

void RecycledRows::OnActivated() {
  _scroll = GetNode().GetInParents<ScrollView>();
  if (_scroll) _scroll->onScrolled.Add({this, &RecycledRows::Arrange});
  _stale = true;
}

void RecycledRows::OnDeactivated() {
  if (_scroll) _scroll->onScrolled.Remove({this, &RecycledRows::Arrange});
  _scroll = nullptr;
}

std::pair<int, int> RecycledRows::InView() const {
  if (!_scroll) return {0, _count};
  const Node& column = GetNode();
  const Rect view = _scroll->Viewport().WorldBounds();
  // Distances down from the column's top edge.
  const float top = column.LocalRect().max.y;
  const float from = top - column.WorldToLocal({view.min.x, view.max.y}).y;
  const float to = top - column.WorldToLocal({view.min.x, view.min.y}).y;
  // With a pitch of 110, a margin of 2 and a view from 250 to 700 down the column, this gives 2 -
  // 2 = 0 and 6 + 1 + 2 = 9: rows 0 to 8.
  const int first = static_cast<int>(std::floor(from / Pitch())) - _wiring.margin;
  const int end = static_cast<int>(std::floor(to / Pitch())) + 1 + _wiring.margin;
  return {std::clamp(first, 0, _count), std::clamp(end, 0, _count)};
}

void RecycledRows::Arrange() {
  if (!_views.make || !_views.show) return;
  Layout::RebuildPending();  // Where the column stands depends on the rows above it.
  const auto [first, end] = InView();
  if (!_stale && _arranged == std::pair(first, end)) return;
  _arranged = {first, end};
  // Rows that left give up their views first, so that the loop below can reuse them before it
  // makes new ones.
  for (auto row = _shown.begin(); row != _shown.end();) {
    if (row->first >= first && row->first < end) {
      ++row;
      continue;
    }
    _spare.push_back(row->second);
    row = _shown.erase(row);
  }
  for (int index = first; index < end; ++index) {
    // A new index gets a null entry here, which marks a row still without a view.
    Node*& view = _shown[index];
    if (view && !_stale) continue;
    if (!view) view = &TakeView();
    Show(*view, index);
  }
  _stale = false;
  // Views stand in the order of their rows, as every row would, for whatever goes through them in turn.
  int position = 0;
  for (const auto& [index, view] : _shown) view->SetSiblingIndex(position++);
  // Only what is left over goes inactive, so a view that passes straight to another row stays
  // active throughout.
  for (Node* spare : _spare) {
    spare->SetName(_madeName);
    spare->SetActive(false);
  }
}

Node& RecycledRows::TakeView() {
  if (_spare.empty()) {
    Node& made = _views.make(GetNode());
    _madeName = made.Name();
    return made;
  }
  Node& view = *_spare.back();
  _spare.pop_back();
  return view.SetActive(true);
}

void RecycledRows::Show(Node& view, int index) const {
  DockTop(view, _wiring.rowHeight, static_cast<float>(index) * Pitch(), 0);
  _views.show(view, index);
}

RecycledRows& AddRecycledRows(Node& parent, std::string name, const RecycledRows::Wiring& wiring) {
  Node& column = parent.AddChild(std::move(name));
  RecycledRows& rows = column.Add<RecycledRows>(wiring);
  rows.SetCount(0);
  return rows;
}

}  // namespace Brackenhold::Ui::Kit
