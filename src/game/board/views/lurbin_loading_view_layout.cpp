#include "game/board/views/lurbin_loading_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

using namespace Ui::Kit;

LurbinLoadingView& BuildLurbinLoadingView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "LoadingView",
                                  {.emblem = Icon::kClock, .color = Theme::kTurquoise, .dismiss = Dismiss::ByButton});
  // Nothing to do but wait: no row of actions under the message.
  dialog.actions.SetActive(false);
  LurbinLoading& tiles = BuildLurbinLoading(dialog.body);
  // One row of tiles in either language, shrunk to the card.
  Fix(tiles.GetNode(), {1060, LurbinLoading::kBlockSize}).SetScale(Theme::kDialogContentWidth / 1060);
  LocalizedLabel& message = AddText(dialog.body, "Loading/PleaseWait", {.type = Type::Paragraph});
  return dialog.root.Add<LurbinLoadingView>(
      {.frame = dialog.frame, .loadingMessageText = message, .loadingPanel = tiles});
}

}  // namespace Brackenhold::Game::Board
