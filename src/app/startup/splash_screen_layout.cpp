#include "app/home/home_page.h"
#include "app/startup/splash_screen_view.h"
#include "engine/ui/group.h"
#include "ui/framework/transitions/fade_transition.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

SplashScreenView& BuildSplashScreenView(Node& parent) {
  Node& root = parent.AddChild("SplashScreenView").Stretch();
  AddBackground(root);
  // The title stands where the menu's will, so that the menu comes in from under it without a jump, and glides there
  // when an ad banner comes while it stands.
  Node& tiles = root.AddChild("Home").Stretch();
  const HomeFrame home = BuildHomeFrame(tiles, BannerRoom::GlidingWhileShown);
  AddDeck(root);
  Node& under = FixHeight(AddColumn(home.titleBlock, "Loading"), HomeFrame::kHeightUnderTitle);
  Game::Board::LurbinLoading& loading = Game::Board::BuildLurbinLoading(under);
  Fix(loading.GetNode(), {1060, Game::Board::LurbinLoading::kBlockSize});

  auto& group = root.Add<Group>();
  auto& fade = root.Add<Ui::FadeTransitionComponent>({.rootBlock = root});
  return root.Add<SplashScreenView>({.frame = {.rootBlock = &root,
                                               .customTransitionComponent = &fade,
                                               .sendsDesignEvents = false,
                                               .canvasGroup = &group},
                                     .loadingBlock = loading,
                                     .tiles = tiles.Add<Group>({.blocksTouch = false})});
}

}  // namespace Brackenhold::App
