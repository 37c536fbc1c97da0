// The board as a full panel over a game, opened by a `LeaderboardButton` such as the Marathon win's, on the board
// kind that button names. It hosts the same list controller as the home's page.
#pragma once

#include <memory>

#include "game/content/unlockable.h"
#include "game/content/unlockable_content.h"
#include "game/records/content_events.h"
#include "social/leaderboards/screens/views/leaderboard_view_controller.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Social::Leaderboards {

struct LeaderboardInGameViewData {
  Leaderboards::LeaderboardType LeaderboardType = Leaderboards::LeaderboardType::Relative;
};

class LeaderboardInGameView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Game::CheckUnlockContentGameEvent* checkForUnlockContent = nullptr;
    /// Every reference but the host.
    LeaderboardViewReferences references;
  };

  explicit LeaderboardInGameView(const Wiring& wiring)
      : VexaPanel(Ui::LurbinPanelIds::LEADERBOARDINGAMEVIEW, wiring.frame), _wiring(wiring) {}

  LeaderboardViewController& LeaderboardController() const { return *_leaderboardController; }

 protected:
  virtual std::unique_ptr<LeaderboardViewController> CreateLeaderboardController();
  virtual LeaderboardViewReferences CreateLeaderboardViewReferences();

 private:
  void OnCreated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnPlayerProfileChanged() { _leaderboardController->RefreshActiveLeaderboard(); }

  Wiring _wiring;
  std::unique_ptr<LeaderboardViewController> _leaderboardController;
};

/// Opens the in-game board; greyed out while its content is locked, and silent while a lesson forbids it.
class LeaderboardButton final : public Component, public Game::IUnlockable {
 public:
  struct Wiring {
    LeaderboardType leaderboardType = LeaderboardType::Relative;
    Button& button;
    Node& disableButton;
    Game::UnlockableContent& unlockable;
  };

  explicit LeaderboardButton(const Wiring& wiring) : _wiring(wiring) {}

  void UnlockContent() override;
  void OpenLeaderboardView();

 private:
  void OnStarted() override { UnlockContent(); }
  void OnActivated() override { _wiring.button.onClick.Add({this, &LeaderboardButton::OpenLeaderboardView}); }
  void OnDeactivated() override { _wiring.button.onClick.Remove({this, &LeaderboardButton::OpenLeaderboardView}); }

  Wiring _wiring;
};

Ui::VexaPanel& BuildLeaderboardInGameView(Node& parent);
/// The Marathon win's button, on the marathon board around the player; it is the first-win lesson's target.
LeaderboardButton& BuildLeaderboardButton(Node& parent, LeaderboardType leaderboardType);

}  // namespace Brackenhold::Social::Leaderboards
