// The dots under a pager, one for each page. A dot fills as its page comes into view.
#pragma once

#include <utility>
#include <vector>

#include "engine/ui/picture.h"
#include "ui/framework/pager/page_swiper_controller.h"

namespace Brackenhold::Ui {

class DotIndicatorView final : public Component {
 public:
  struct Wiring {
    Picture& fillImage;
    Graphic* outlineImage = nullptr;
    /// Also the colour of the outline.
    Color activeFillColor{1, 1, 1, 1};
    Color inactiveFillColor{1, 1, 1, 0.3f};
    Color lockedColor{0.5f, 0.5f, 0.5f, 0.3f};
  };

  explicit DotIndicatorView(const Wiring& wiring) : _wiring(wiring) {}

  void UpdateState(float fillAmount, bool isLocked) const;

  int PageIndex = 0;

 private:
  Wiring _wiring;
};

class DotIndicatorController final : public Component, public IPageNavigationListener {
 public:
  struct Wiring {
    PageSwiperController& pageSwiperController;
    /// Dot i stands for page i; a page without a dot has a null.
    std::vector<DotIndicatorView*> dotIndicators;
  };

  explicit DotIndicatorController(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// All dots, since a change of locks is reported this way too.
  void OnPageChanged(int /*oldIndex*/, int /*newIndex*/) override { InitializeDots(); }
  void OnPageProgress(int fromIndex, int toIndex, float progress) override;

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  void InitializeDots() const;
  void Fill(int pageIndex, float amount) const;

  Wiring _wiring;
};

}  // namespace Brackenhold::Ui
