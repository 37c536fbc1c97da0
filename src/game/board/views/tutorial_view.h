// How to play, on two pages: an example guess, then what each of its colours means.
#pragma once

#include <optional>

#include "engine/ui/button.h"
#include "game/board/views/example_row.h"
#include "ui/framework/pager/page_swiper_controller.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

// Its page is plain state: the buttons, the swipe and the example all work on the same wired
// parts.
class TutorialView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& gotItButton;
    Button& nextButton;
    Button& previousButton;
    GuessExample wordLetterCells;
    // Each of these may be empty, so check it before reading the cell inside.
    std::optional<ExampleCell> greenLetterCell;
    std::optional<ExampleCell> yellowLetterCell;
    std::optional<ExampleCell> grayLetterCell;
    Ui::PageSwiperController& swiperController;
  };

  explicit TutorialView(Wiring wiring);

  static const GuessFeedback& Example(bool persian);

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  // The object and method pair names the listener to remove, so it has to be added with the same
  // pair.
  void OnPanelHide() override { _wiring.gotItButton.onClick.Remove({this, &TutorialView::HideOnClick}); }

  void InitializeExample();
  void OnNextButtonClicked();
  void OnPreviousButtonClicked();
  // False is the first page and true the second: a swipe to index 0 passes false, and one to index
  // 1 passes true.
  void ShowPage(bool second);
  /// A swipe turns the page too.
  void OnPageChanged(int /*from*/, int to) { ShowPage(to > 0); }
  void HideOnClick() { Hide(); }

  // Holds references, so the buttons and the swiper must outlive the view.
  Wiring _wiring;
};

Ui::VexaPanel& BuildTutorialView(Node& parent);

}  // namespace Brackenhold::Game::Board
