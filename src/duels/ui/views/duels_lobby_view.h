// The duels lobby: the player's duels of the duel language in three sections (your turn, their turn, finished), a
// card each, drawn again whenever the hub changes, with the card actions that need the service: nudge, and delete,
// end, resign or remove. In place of the list it shows the start, the random search or the word picker.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "duels/core/duel_lobby.h"
#include "duels/ui/views/duel_lobby_hosted.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Duels::Ui {

class DuelCardView;

/// One section of the list: its header, its cards, and a line while it has none.
class TurnContainerView final : public Component {
 public:
  static constexpr std::string_view EmptyTerm = "Duels/Section/Empty";

  struct Wiring {
    LocalizedLabel& header;
    LocalizedLabel& emptyMessage;
    /// Where the cards go.
    Node& cards;
  };

  explicit TurnContainerView(const Wiring& wiring) : _wiring(wiring) {}

  void SetSection(Core::DuelLobbySection section);
  void SetHasMatches(bool hasMatches);
  Node& Cards() const { return _wiring.cards; }
  LocalizedLabel& HeaderTemplate() const { return _wiring.header; }

 private:
  Wiring _wiring;
};

class DuelsLobbyView final : public Brackenhold::Ui::VexaPanel {
 public:
  static constexpr std::string_view TitleTerm = "Duels/Title";
  static constexpr std::string_view StartTerm = "Duels/Lobby/Start";
  static constexpr std::string_view EmptyTerm = "Duels/Lobby/Empty";
  static constexpr std::string_view LoadingTerm = "Duels/Home/Connecting";
  static constexpr std::string_view FailedTerm = "Duels/Lobby/Failed";
  static constexpr std::string_view ConfirmDeleteTerm = "Duels/Confirm/Delete";
  static constexpr std::string_view ConfirmRemoveTerm = "Duels/Confirm/Remove";
  static constexpr std::string_view ConfirmResignTerm = "Duels/Confirm/GiveUp";
  static constexpr std::string_view ConfirmCancelInviteTerm = "Duels/Confirm/CancelInvite";
  /// How far the list must be pulled down to refresh it.
  static constexpr float PullDistance = 140;

  /// The panel data with which a route, not the home screen, opens the lobby.
  struct OpenedByRoute {};

  struct Wiring {
    Brackenhold::Ui::PanelFrame frame;
    Node& lobbyContainer;
    IDuelLobbyStart* startNewGameContainer = nullptr;
    IDuelLobbySearch* duelSearchContainer = nullptr;
    IDuelLobbyPicker* duelWordPickerContainer = nullptr;
    Button& backButton;
    /// The empty room at the header's end, shown with the back button, so that the title stays in the middle.
    Node& backBalance;
    Button& startButton;
    Button& refreshButton;
    ScrollView& scroll;
    TurnContainerView& yourTurnContainer;
    TurnContainerView& theirTurnContainer;
    TurnContainerView& finishedContainer;
    DuelCardView& (*cardTemplate)(Node& parent);
    Node& statusRoot;
    LocalizedLabel& status;
  };

  explicit DuelsLobbyView(const Wiring& wiring);

  static bool IsOpen();
  /// Shows the picker in the open lobby; false when there is none, or it hosts no picker.
  static bool TryShowPicker(const DuelPickerRequest& request);
  static void Nudge(const Core::DuelMatch& match);
  static void ConfirmDelete(const Core::DuelMatch& match);
  static std::string_view ConfirmTermFor(const Core::DuelMatch* match);
  /// The service turned a delete into a resignation.
  static bool DeleteWasResign(const Core::DuelMatch* before, const Core::DuelMatchResult* result);
  /// Only the home screen's opening asks for a name.
  static bool AsksForProfile(const Brackenhold::Ui::PanelData& data);

  void ShowLobby();
  void ShowStartNewGame();
  void ShowSearch();
  void ShowPicker(const DuelPickerRequest& request);
  void HidePicker();
  void Render();
  void RenderMatches(const std::vector<Core::DuelMatch>& matches);
  void Refresh();
  void AskForProfile();
  void Hide() override;

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Brackenhold::Ui::PanelData& data) override;
  void OnPanelHide() override;

  void OnScrolled();
  void CloseWholeLobby() { RequestClose(); }
  void OnHubChanged() { Render(); }
  void SetBackShown();
  void RegisterBlocker();
  void UnregisterBlocker();
  Node& BlockerNode();
  Task<> RefreshAsync();
  TurnContainerView& ContainerFor(Core::DuelLobbySection section) const;

  Wiring _wiring;
  std::vector<Handle<Node>> _generated;
  bool _refreshing = false;
  bool _pulled = false;
  bool _resourceDisplayBlockerRegistered = false;
};

/// The lobby with the views it hosts.
DuelsLobbyView& BuildDuelsLobbyView(Node& parent, const DuelLobbyHosts& hosts);

}  // namespace Brackenhold::Duels::Ui
