// A column of many rows of one height in a scroll view, of which only those in view have a view.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/scroll_view.h"

namespace Brackenhold::Ui::Kit {

/// Only the rows within its scroll view's viewport, and `margin` more beyond each edge, have a view: as the list
/// scrolls, the views of the rows that leave show the rows that come, so a list of any length costs about a screenful
/// of views. The column keeps the height of all its rows, so the scroll view's ends stand where they would with every
/// row made. Outside a scroll view every row is in view.
class RecycledRows final : public Component {
 public:
  struct Wiring {
    float rowHeight;
    float spacing = 0;
    int margin = 2;
  };

  struct Views {
    /// Makes one view under the column; every view is made alike, and the column gives it its place.
    std::function<Node&(Node& column)> make;
    /// Shows row `index` in a view that may have shown another row before.
    std::function<void(Node& view, int index)> show;
  };

  /// The rows in view change with a scroll or a layout, in a frame.
  explicit RecycledRows(const Wiring& wiring) : _wiring(wiring) { TickOnlyInFramesThatRun(); }

  /// Rows are shown once the column has its views.
  void SetViews(Views views);
  int Count() const { return _count; }
  /// The rows in view are shown again by the next frame, also those whose index stayed, as their content may have
  /// moved along the list.
  void SetCount(int count);
  /// None for a row out of view.
  Node* ViewOf(int index) const;
  /// Every view made, shown or spare.
  int ViewsMade() const { return static_cast<int>(_shown.size() + _spare.size()); }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void LateTick() override { Arrange(); }

  float Pitch() const { return _wiring.rowHeight + _wiring.spacing; }
  /// The first row in view and the one after the last.
  std::pair<int, int> InView() const;
  void Arrange();
  Node& TakeView();
  void Show(Node& view, int index) const;

  Wiring _wiring;
  Views _views;
  ScrollView* _scroll = nullptr;
  int _count = 0;
  std::pair<int, int> _arranged{0, 0};
  /// The rows in view must be shown again.
  bool _stale = true;
  std::map<int, Node*> _shown;
  /// Views of no row, kept for the next ones that come into view; they stand inactive under their made name, so that
  /// nothing finds a row by a name they once had.
  std::vector<Node*> _spare;
  std::string _madeName;
};

/// Under a column, where it takes the height of all its rows.
RecycledRows& AddRecycledRows(Node& parent, std::string name, const RecycledRows::Wiring& wiring);

}  // namespace Brackenhold::Ui::Kit
