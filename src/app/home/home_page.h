// The home page of the menu, and the menu around it: the pages, and the tab bar under them.
#pragma once

#include <functional>
#include <optional>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "game/records/content_model.h"
#include "ui/framework/pager/deck_button_view.h"
#include "ui/framework/pager/page_view.h"
#include "ui/kit/screens.h"

namespace Brackenhold::Game::Board {
class LurbinTypo;
}

namespace Brackenhold::Ui::Kit {
struct ButtonParts;
}

namespace Brackenhold::App {

class GameModeButton;

/// The blocks of the home page that decide where the game's title stands, empty but for the title. The home page
/// fills them, and the loading screen stands its own title in the same place, so that the menu comes in from under
/// it without a jump.
struct HomeFrame {
  /// Under the title in `titleBlock` stands one block this high, which the caller adds.
  static constexpr float kHeightUnderTitle = 200;

  Node& hud;
  /// A column that holds the title.
  Node& titleBlock;
  Game::Board::LurbinTypo& title;
  Node& homeButtons;
};

/// The height of the tab bar, which the pages keep clear of.
inline constexpr float kDeckHeight = 230;

/// On `page`, which covers the screen; the page keeps clear of the `Deck` that stands beside it, and of an ad banner
/// as `bannerRoom` says.
HomeFrame BuildHomeFrame(Node& page, Ui::Kit::BannerRoom bannerRoom = Ui::Kit::BannerRoom::WhileShown);
/// The place of the tab bar, at the bottom of `screen`.
Node& AddDeck(Node& screen);

/// A page of the menu that another area builds, with its button in the tab bar.
struct MenuTab {
  /// Adds the page to `pages`.
  std::function<Ui::PageView&(Node& pages)> buildPage;
  /// Adds the button to its slot of the tab bar.
  std::function<Ui::DeckButtonView&(Node& slot)> buildTab;
};

/// The pages beside the home, in the order of the tab bar: from the left in English, from the right in Persian.
struct MenuTabs {
  std::optional<MenuTab> shop;
  std::optional<MenuTab> quests;
  std::optional<MenuTab> leaderboard;
  std::optional<MenuTab> mosaic;
};

struct HomePageParts {
  Ui::PageView& page;
  Button& journeyButton;
  Button& dailyChallengeButton;
  Button& marathonButton;
};

HomePageParts BuildHomePage(Node& pages);

/// The lock that stands over a game-mode button until its feature opens.
GameModeButton& AddModeLock(const Ui::Kit::ButtonParts& parts, Game::ContentName content);

struct MenuParts {
  HomePageParts home;
  /// Holds the panels' manager in front of everything.
  Node& root;
};

/// The whole menu under `root`.
MenuParts BuildMenu(Node& root, const MenuTabs& tabs = {});

}  // namespace Brackenhold::App
