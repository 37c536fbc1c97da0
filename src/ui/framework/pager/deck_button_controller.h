// The tab bar of a pager: a button for each page, and a highlight that slides to the current one.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "ui/framework/pager/deck_button_view.h"
#include "ui/framework/pager/page_swiper_controller.h"

namespace Brackenhold::Ui {

/// The buttons set their own sizes, so their row is one with `ChildSize::Own`.
class DeckButtonController final : public Component, public IPageNavigationListener {
 public:
  struct Wiring {
    PageSwiperController& pageSwiperController;
    /// Button i stands for page i; a page without a button has a null.
    std::vector<DeckButtonView*> deckButtons;
    /// Its pivot is brought to the pivot of the current button.
    Node* highlight = nullptr;
    bool enableHighlight = true;
    float highlightSmoothSpeed = 10;
    /// Whether a running lesson lets the player use the tab of that target; without it every tab can be used.
    std::function<bool(Meta::Tutorial::TutorialTargetId)> canUseGameplayAction;
  };

  /// The highlight's glide moves it in every tick until it arrives, and each move asks for the next frame.
  explicit DeckButtonController(Wiring wiring) : _wiring(std::move(wiring)) { TickOnlyInFramesThatRun(); }

  void OnPageChanged(int oldIndex, int newIndex) override;
  void OnPageProgress(int fromIndex, int toIndex, float progress) override;

  void RefreshAllButtons();
  Meta::Tutorial::TutorialTargetId GetTutorialTargetId(int pageIndex) const;

 private:
  void OnStarted() override;
  void Tick() override;

  Routine InitializeAfterLayout();
  void SetupButtonClicks();
  void OnDeckButtonClicked(int pageIndex) const;

  DeckButtonView* ButtonOf(int pageIndex) const;
  void ShowProgress(int fromIndex, int toIndex, float progress);
  /// Where the highlight belongs: `progress` of the way from one button to the other.
  void UpdateHighlightProgress(int fromIndex, int toIndex, float progress);
  /// Moves the highlight that fraction of the way to where it belongs.
  void MoveHighlight(float fraction) const;
  void SetHighlightImmediate() const { MoveHighlight(1); }

  Wiring _wiring;

  /// The highlight belongs between these two buttons, wherever the layout has them by now.
  struct {
    const DeckButtonView* from = nullptr;
    const DeckButtonView* to = nullptr;
    float progress = 0;
  } _highlightTarget;
};

}  // namespace Brackenhold::Ui
