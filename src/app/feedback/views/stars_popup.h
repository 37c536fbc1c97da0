// The rate-us prompt: one to five stars, then send, not now or never. A high rating goes on to the store, a low one to
// the feedback panel.
#pragma once

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "game/statistics/stats_data_variable.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::App {

class StarsPopup final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    LocalizedLabel& mainText;
    LocalizedLabel& sendButton;
    LocalizedLabel& notNowButton;
    LocalizedLabel& neverButton;
    /// Each star is named "Star_" and its 0-based index.
    Node& starsHolder;
    Button& send;
    Button& notNow;
    Button& never;
    /// The statistics that the success event reports; none leaves them out.
    Game::StatsDataVariable* statsRef = nullptr;
  };

  explicit StarsPopup(const Wiring& wiring);

  /// Chooses the star that `star` is, by the index in its name.
  void StarClicked(const Node& star);
  int StarCount() const { return _starCount; }

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnSend();
  void OnNotNow();
  void OnNever();
  void RaiseDesignEvent(std::string_view name) const;

  Wiring _wiring;
  bool _openUrl = false;
  int _starCount = 0;
};

Ui::VexaPanel& BuildStarsPopup(Node& parent);

}  // namespace Brackenhold::App
