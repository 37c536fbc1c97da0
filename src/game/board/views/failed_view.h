// The panels after a Journey level or a Marathon run is finally lost: retry or leave, both the mode's actions. The
// Marathon's tells the word it lost.
#pragma once

#include <string_view>

#include "engine/ui/button.h"
#include "game/board/views/result_view_data.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

/// `Data` is the mode's lose record; data of any other kind leaves the buttons doing nothing.
template <class Data>
class FailedViewOf final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Button& retryButton;
    Button& exitButton;
  };

  FailedViewOf(std::string_view panelId, const Wiring& wiring) : VexaPanel(panelId, wiring.frame), _wiring(wiring) {}

  /// The close button leaves too, and says so to the mode before the panel forgets whom to tell.
  void Hide() override {
    OnExitButtonClicked();
    VexaPanel::Hide();
  }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void OnRetryButtonClicked() const { _onRetry(); }
  void OnExitButtonClicked() const { _onExit(); }

  Wiring _wiring;
  Callback _onRetry;
  Callback _onExit;
};

using JourneyFailedView = FailedViewOf<JourneyLoseViewData>;
using MarathonFailedView = FailedViewOf<MarathonLoseViewData>;

Ui::VexaPanel& BuildJourneyFailedView(Node& parent);
Ui::VexaPanel& BuildMarathonFailedView(Node& parent);

}  // namespace Brackenhold::Game::Board
