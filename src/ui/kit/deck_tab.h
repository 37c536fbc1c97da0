// A tab of the home's deck that opens a page: its touch area, button, icon and the shade that dims it while locked.
// The page's own parts (its lock, badge or lesson target) go on the tab between the two calls.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"
#include "ui/framework/pager/deck_button_view.h"

namespace Brackenhold::Ui::Kit {

struct DeckTabParts {
  Node& node;
  Button& button;
  Picture& icon;
  Label& caption;
  Node& shade;
};

/// The size of the tab whose page is in view.
inline constexpr Vec2 kDeckTabActiveSize{230, 200};

/// `captionTerm` names the page; the word shows under the icon while the page is in view.
DeckTabParts AddDeckTab(Node& slot, std::string name, const Sprite& icon, std::string_view captionTerm);
/// The word under a tab's icon, hidden until its page comes into view.
Label& AddDeckCaption(Node& tab, std::string_view term);
/// The deck's one look of a tab with that icon and word: how it grows, brightens, lifts its icon and shows its word
/// as its page comes into view.
DeckButtonView::Wiring DeckTabLook(Button& button, Graphic& icon, Label& caption);
/// How the tab grows and brightens as its page comes into view; added last.
DeckButtonView& AddDeckButtonView(const DeckTabParts& tab, Meta::Tutorial::TutorialTargetId tutorialTargetId =
                                                               Meta::Tutorial::TutorialTargetId::None);

}  // namespace Brackenhold::Ui::Kit
