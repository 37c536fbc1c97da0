// Builds the mosaic's collection page, its cards and its button in the home's tab bar.
#pragma once

#include "meta/mosaic/screens/views/mosaic_card.h"
#include "meta/mosaic/screens/views/mosaic_restoration_tab.h"
#include "ui/framework/pager/deck_button_view.h"

namespace Brackenhold::Meta::Mosaic {

MosaicCard& BuildMosaicCard(Node& content);
/// The page keeps `tabBarHeight` clear at its bottom. A tapped open card raises `requestSelectPattern`.
MosaicRestorationTab& BuildMosaicPage(Node& pages, float tabBarHeight, GameEventTilePattern* requestSelectPattern);
Ui::DeckButtonView& BuildMosaicTab(Node& slot);

}  // namespace Brackenhold::Meta::Mosaic
