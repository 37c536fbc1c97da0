// A tab of the home's deck that opens a page: its touch area, button, icon and the shade that dims it while locked.
// The page's own parts (its lock, badge or lesson target) go on the tab between the two calls.
#pragma once

#include <string>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/picture.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"
#include "ui/framework/pager/deck_button_view.h"

namespace Brackenhold::Ui::Kit {

struct DeckTabParts {
  Node& node;
  Button& button;
  Picture& icon;
  Node& shade;
};

/// The size of the tab whose page is in view.
inline constexpr Vec2 kDeckTabActiveSize{230, 200};

DeckTabParts AddDeckTab(Node& slot, std::string name, const Sprite& icon);
/// The deck's one look of a tab with that icon: how it grows and brightens as its page comes into view.
DeckButtonView::Wiring DeckTabLook(Button& button, Graphic& icon);
/// How the tab grows and brightens as its page comes into view; added last.
DeckButtonView& AddDeckButtonView(const DeckTabParts& tab, Meta::Tutorial::TutorialTargetId tutorialTargetId =
                                                               Meta::Tutorial::TutorialTargetId::None);

}  // namespace Brackenhold::Ui::Kit
