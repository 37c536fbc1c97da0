// The leaderboard page of the home: the page host of the board list, locked until the leaderboard opens.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "game/records/content_events.h"
#include "social/friends/profile_model.h"
#include "social/leaderboards/screens/views/leaderboard_view_controller.h"
#include "ui/framework/pager/deck_button_view.h"
#include "ui/framework/pager/page_view.h"

namespace Brackenhold::Social::Leaderboards {

class LeaderboardView final : public Ui::PageView {
 public:
  struct Wiring {
    Ui::PageView::Wiring page;
    Game::CheckUnlockContentGameEvent* checkForUnlockContent = nullptr;
    LeaderboardViewReferences references;
  };

  explicit LeaderboardView(const Wiring& wiring) : PageView(wiring.page), _wiring(wiring) {}

  /// The parts of content made after the view, and its counters.
  void SetContent(const LeaderboardViewReferences& references, std::vector<Node*> resourceDisplays) {
    _wiring.references = references;
    SetResourceDisplays(std::move(resourceDisplays));
  }

  void NotifyPageEnter() override;
  void NotifyPageExit() override;
  LeaderboardViewController& LeaderboardController() const { return *_controller; }

 protected:
  virtual std::unique_ptr<LeaderboardViewController> CreateLeaderboardController();
  virtual LeaderboardViewReferences CreateLeaderboardViewReferences();

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

 private:
  void OnProfileChanged() { _controller->RefreshActiveLeaderboard(); }

  Wiring _wiring;
  std::unique_ptr<LeaderboardViewController> _controller;
};

/// The page, whose bottom keeps `deckHeight` clear for the tab bar.
Ui::PageView& BuildLeaderboardPage(Node& pages, float deckHeight);
/// Its button in the tab bar, locked until the leaderboard opens.
Ui::DeckButtonView& BuildLeaderboardTab(Node& slot);

}  // namespace Brackenhold::Social::Leaderboards
