// A panel for waiting: the flipping letter tiles, a message, and a close button that may come at once or after a
// while.
#pragma once

#include <cstdint>
#include <string>

#include "engine/localization/localized_label.h"
#include "game/board/widgets/lurbin_loading.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game::Board {

class LurbinLoadingView final : public Ui::VexaPanel {
 public:
  struct LoadingViewData {
    /// Empty keeps the message of the layout.
    std::string loadinMessageTerm;
    bool hasClose = false;
    /// Shows the close button after `timeoutMs`.
    bool hasTimeout = false;
    std::int64_t timeoutMs = 0;
  };

  struct Wiring {
    Ui::PanelFrame frame;
    LocalizedLabel& loadingMessageText;
    LurbinLoading& loadingPanel;
  };

  explicit LurbinLoadingView(const Wiring& wiring);

  void EnableCloseButton() const;
  void StartLooping() const { _wiring.loadingPanel.FlipSequntially(); }

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  Wiring _wiring;
};

LurbinLoadingView& BuildLurbinLoadingView(Node& parent);

}  // namespace Brackenhold::Game::Board
