#include "app/startup/splash_screen_view.h"
#include "engine/ui/group.h"
#include "game/board/title/lurbin_typo.h"
#include "ui/framework/transitions/fade_transition.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

SplashScreenView& BuildSplashScreenView(Node& parent) {
  Node& root = parent.AddChild("SplashScreenView").Stretch();
  AddBackground(root);
  Node& column = AddColumn(AddSafeArea(root, BannerRoom::No), "Column", {.spacing = 6 * Theme::kStep});
  column.Stretch();
  Game::Board::BuildLurbinTypo(column, 150);
  Game::Board::LurbinLoading& loading = Game::Board::BuildLurbinLoading(column);
  Fix(loading.GetNode(), {1060, Game::Board::LurbinLoading::kBlockSize});

  auto& group = root.Add<Group>();
  auto& fade = root.Add<Ui::FadeTransitionComponent>({.rootBlock = root});
  return root.Add<SplashScreenView>({.frame = {.rootBlock = &root,
                                               .customTransitionComponent = &fade,
                                               .sendsDesignEvents = false,
                                               .canvasGroup = &group},
                                     .loadingBlock = loading});
}

}  // namespace Brackenhold::App
