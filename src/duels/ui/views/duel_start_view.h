// The start screen in a panel of its own: closing the content hides it, and a random start goes on in the search
// panel.
#pragma once

#include <string_view>

#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Duels::Ui {

class DuelStartContent;

class DuelStartView final : public Brackenhold::Ui::VexaPanel {
 public:
  static constexpr std::string_view TitleTerm = "Duels/Start/Title";
  static constexpr std::string_view InviteTerm = "Duels/Start/Invite";
  static constexpr std::string_view RandomTerm = "Duels/Start/Random";
  static constexpr std::string_view FriendsTerm = "Duels/Start/Friends";

  struct Wiring {
    Brackenhold::Ui::PanelFrame frame;
    DuelStartContent& content;
  };

  explicit DuelStartView(const Wiring& wiring);

  DuelStartContent& Content() const { return _content; }
  void OpenSearch();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Brackenhold::Ui::PanelData& data) override;
  void OnCloseRequested() { Hide(); }

  DuelStartContent& _content;
};

DuelStartView& BuildDuelStartView(Node& parent);

}  // namespace Brackenhold::Duels::Ui
