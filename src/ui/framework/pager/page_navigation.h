// How others steer a pager and follow it. Every index is a place in the pager's whole page list, locked pages included.
#pragma once

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "ui/framework/signal.h"

namespace Brackenhold::Ui {

enum class SwipeDirection { Horizontal = 0, Vertical = 1 };

/// The old page and the new one, which may be the same.
using PageChangedEvent = Event<int, int>;
/// The two pages that the strip stands between, and how far it is from the first to the second.
using PageProgressEvent = Event<int, int, float>;

class IPageNavigationListener {
 public:
  virtual void OnPageChanged(int oldIndex, int newIndex) = 0;
  virtual void OnPageProgress(int fromIndex, int toIndex, float progress) = 0;

 protected:
  ~IPageNavigationListener() = default;
};

namespace PageNavigationSignal {

/// Asks every pager there is to go to that page.
inline PerRun<Signal<int>> OnPageChanged;

}  // namespace PageNavigationSignal

///   button.onClick.Add({&node.Add<OpenPageButtonWithSignal>(2), &OpenPageButtonWithSignal::OpenPage});
class OpenPageButtonWithSignal final : public Component {
 public:
  explicit OpenPageButtonWithSignal(int pageIndex) : PageIndexToOpen(pageIndex) {}

  void OpenPage() const { PageNavigationSignal::OnPageChanged->Dispatch(PageIndexToOpen); }

  int PageIndexToOpen;
};

}  // namespace Brackenhold::Ui
