// The home page of the menu, and the menu around it: the pages, and the tab bar under them.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "ui/framework/pager/page_view.h"

namespace Brackenhold::App {

struct HomePageParts {
  Ui::PageView& page;
  Button& journeyButton;
  Button& marathonButton;
};

HomePageParts BuildHomePage(Node& pages);

struct MenuParts {
  HomePageParts home;
  /// Holds the panels' manager in front of everything.
  Node& root;
};

/// The whole menu under `root`.
MenuParts BuildMenu(Node& root);

}  // namespace Brackenhold::App
