/*
 * Builds a deck tab in its resting state and then gives it the view that animates it. `AddDeckTab`
 * makes the parts, the caller may add its own to the node, and `AddDeckButtonView` comes last with
 * the look from `DeckTabLook`. The sizes and colours used at building match the inactive ones in
 * that look.
 */
#include "ui/kit/deck_tab.h"

#include "ui/kit/arrange.h"
#include "ui/kit/buttons.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/symbols.h"
#include "ui/kit/texts.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Ui::Kit {

using namespace Theme;

namespace {

constexpr Vec2 kInactiveSize{190, 170};
/// The icon of the page in view stands above its word.
constexpr Vec2 kActiveIconLift{0, 22};

}  // namespace

DeckTabParts AddDeckTab(Node& slot, std::string name, const Sprite& icon, std::string_view captionTerm) {
  Node& tab = Pin(Fix(slot.AddChild(std::move(name)), kInactiveSize), Anchor::kCenter, {0, kStep / 2});
  CatchTouches(tab);
  auto& button = tab.Add<Button>();
  AddClickFeedback(button);
  Picture& picture = AddPicture(tab, icon, 64, kMute);
  Pin(picture.GetNode(), Anchor::kCenter);
  Label& caption = AddDeckCaption(tab, captionTerm);
  // Added after the icon and caption so that it lies over both. It blocks no touches, so the tab
  // beneath still takes the tap.
  Node& shade = tab.AddChild("Shade").Stretch();
  shade.Add<Shape>({.color = kDeep.WithAlpha(0.5f), .corners = kRadiusTile, .blocksTouch = false});
  return {.node = tab, .button = button, .icon = picture, .caption = caption, .shade = shade};
}

Label& AddDeckCaption(Node& tab, std::string_view term) {
  // Alpha 0 hides the word while its node keeps its place.
  Label& caption = AddText(tab, std::string(term), {.type = Type::Caption, .color = kMute.WithAlpha(0)}).GetLabel();
  DockBottom(caption.GetNode(), 50, kStep / 2, 0);
  return caption;
}

DeckButtonView::Wiring DeckTabLook(Button& button, Graphic& icon, Label& caption) {
  return {.button = button,
          .activeSize = kDeckTabActiveSize,
          .inactiveSize = kInactiveSize,
          .activeColor = kGold,
          .inactiveColor = kMute,
          .activeIconOffset = kActiveIconLift,
          .activeIconSize = Vec2(80),
          .inactiveIconSize = Vec2(64),
          .iconImage = &icon,
          .caption = &caption};
}

DeckButtonView& AddDeckButtonView(const DeckTabParts& tab, Meta::Tutorial::TutorialTargetId tutorialTargetId) {
  // This is a copy of the shared look, so the tutorial target set on it affects this tab alone.
  DeckButtonView::Wiring look = DeckTabLook(tab.button, tab.icon, tab.caption);
  look.tutorialTargetId = tutorialTargetId;
  return tab.node.Add<DeckButtonView>(look);
}

}  // namespace Brackenhold::Ui::Kit
