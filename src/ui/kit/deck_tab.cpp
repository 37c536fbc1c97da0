#include "ui/kit/deck_tab.h"

#include "ui/kit/arrange.h"
#include "ui/kit/buttons.h"
#include "ui/kit/surfaces.h"
#include "ui/kit/symbols.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Ui::Kit {

using namespace Theme;

namespace {

constexpr Vec2 kInactiveSize{190, 170};

}  // namespace

DeckTabParts AddDeckTab(Node& slot, std::string name, const Sprite& icon) {
  Node& tab = Pin(Fix(slot.AddChild(std::move(name)), kInactiveSize), Anchor::kCenter, {0, kStep / 2});
  CatchTouches(tab);
  auto& button = tab.Add<Button>();
  AddClickFeedback(button);
  Picture& picture = AddPicture(tab, icon, 64, kMute);
  Pin(picture.GetNode(), Anchor::kCenter);
  Node& shade = tab.AddChild("Shade").Stretch();
  shade.Add<Shape>({.color = kDeep.WithAlpha(0.5f), .corners = kRadiusTile, .blocksTouch = false});
  return {.node = tab, .button = button, .icon = picture, .shade = shade};
}

DeckButtonView::Wiring DeckTabLook(Button& button, Graphic& icon) {
  return {.button = button,
          .activeSize = kDeckTabActiveSize,
          .inactiveSize = kInactiveSize,
          .activeColor = kGold,
          .inactiveColor = kMute,
          .activeIconSize = Vec2(80),
          .inactiveIconSize = Vec2(64),
          .iconImage = &icon};
}

DeckButtonView& AddDeckButtonView(const DeckTabParts& tab, Meta::Tutorial::TutorialTargetId tutorialTargetId) {
  DeckButtonView::Wiring look = DeckTabLook(tab.button, tab.icon);
  look.tutorialTargetId = tutorialTargetId;
  return tab.node.Add<DeckButtonView>(look);
}

}  // namespace Brackenhold::Ui::Kit
