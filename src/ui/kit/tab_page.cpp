/*
 * Builds a page's frame from the top down: safe area, column, top bar row, then the room for
 * messages.
 */
#include "ui/kit/tab_page.h"

#include "ui/kit/screens.h"
#include "ui/kit/top_bar.h"
#include "ui/kit/top_message_room.h"

namespace Brackenhold::Ui::Kit {

using namespace Theme;

TabPageParts AddTabPage(Node& page, std::string hudName, const TabPageOptions& options) {
  Node& column = AddColumn(AddSafeArea(page, BannerRoom::WhileShown), "Column",
                           {.spacing = kStep,
                            .padding = {.left = kMargin, .right = kMargin, .top = kStep, .bottom = options.deckRoom},
                            .align = Anchor::kTop});
  column.Stretch();
  Node& hud = FixHeight(AddRow(column, std::move(hudName), {.spacing = kStep}), kTouchSize);
  hud.Add<TopBar>();
  // Comes after the row, because the room is added as the column's next child and can push down
  // only what follows it.
  AddRoomForTopMessages(column, &hud);
  return {column, hud};
}

}  // namespace Brackenhold::Ui::Kit
