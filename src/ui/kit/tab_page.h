// The frame of a page of the home's deck, the same on every tab so that their counters and titles line up as the
// player swipes between them. Only those pages' layouts use it, so it stands apart from kit.h.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "ui/kit/arrange.h"

namespace Brackenhold::Ui::Kit {

struct TabPageParts {
  /// A column that fills the page's safe area, within the screen's margins, from the top.
  Node& column;
  /// A row at the column's top, as tall as a touch, for the page's counters and its title: the screen's top bar.
  Node& hud;
};

struct TabPageOptions {
  /// Kept free under the column for the deck; 0 where the page's content keeps it itself.
  float deckRoom = 0;
};

/// The frame, added to `page`. It leaves room for an ad banner only while one shows, so that the deck stays in reach.
TabPageParts AddTabPage(Node& page, std::string hudName, const TabPageOptions& options = {});

}  // namespace Brackenhold::Ui::Kit
