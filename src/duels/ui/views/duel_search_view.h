// The random search in a panel of its own, and the rules of its clocks: the time searched, the estimated wait and
// how long the screen stays up at least.
#pragma once

#include <string>

#include "duels/core/duel_records.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Duels::Ui {

class DuelSearchContent;

class DuelSearchView final : public Brackenhold::Ui::VexaPanel {
 public:
  static constexpr std::string_view TitleTerm = "Duels/Search/Title";
  static constexpr std::string_view CancelTerm = "Duels/Search/Cancel";
  static constexpr std::string_view FillByTerm = "Duels/Search/FillBy";
  static constexpr std::string_view SearchTimeTerm = "Duels/Search/SearchTime";
  /// The wait when the server names no time by which it fills the seat.
  static constexpr double DefaultWaitSeconds = 30;
  /// Added to the server's time, which a bot may take to arrive.
  static constexpr double FillSlackSeconds = 5;
  /// However quickly the server answers, the search shows this long.
  static constexpr double MinimumSeconds = 3;

  struct Wiring {
    Brackenhold::Ui::PanelFrame frame;
    DuelSearchContent& content;
  };

  explicit DuelSearchView(const Wiring& wiring);

  /// Whole minutes and seconds, counting up: "0:07", "1:05".
  static std::string FormatTimer(double seconds);
  /// The same, rounded up: "0:35".
  static std::string FormatEstimate(double seconds);
  /// The estimated wait for a seat: up to the server's fill time, plus its slack.
  static double WaitSeconds(const Core::DuelMatch& match, DateTime now);

  DuelSearchContent& Content() const { return _content; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Brackenhold::Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnCloseRequested() { Hide(); }

  DuelSearchContent& _content;
};

/// The search's rings, avatars, clocks and cancel button, for either host.
DuelSearchContent& BuildDuelSearchContent(Node& parent);
DuelSearchView& BuildDuelSearchView(Node& parent);

}  // namespace Brackenhold::Duels::Ui
