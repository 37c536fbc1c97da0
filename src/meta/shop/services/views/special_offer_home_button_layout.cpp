/*
 * Builds the special offer button as a root that stays in place and a "Visual" child with all that
 * is seen: the card, the gift and the tag with its highlight. The component sits on the root and
 * switches only the child, so hiding the offer does not switch off the node that listens for the
 * next one.
 */
#include "engine/ui/group.h"
#include "meta/shop/services/views/special_offer_home_button.h"
#include "ui/kit/button_look.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;

namespace {

constexpr Vec2 kButtonSize{190, 200};
constexpr float kGiftSize = 130;
constexpr Vec2 kTagSize{120, 48};

}  // namespace

SpecialOfferHomeButton& BuildSpecialOfferHomeButton(Node& parent, Callback requestLayout) {
  // The button stays on the node that the home places; only its face comes and goes with the offer.
  Node& root = Fix(parent.AddChild("SpecialOfferButton"), kButtonSize);
  Button& button = root.Add<Button>();
  Node& visual = root.AddChild("Visual").Stretch();
  Shape& face = visual.Add<Shape>({.color = Theme::kCard, .corners = Theme::kRadiusTile, .lip = Theme::kLipButton});
  // Ends above the card's lip, so that what is centred in it sits in the middle of the face.
  Node& content = visual.AddChild("Content").Stretch({.bottom = Theme::kLipButton});
  root.Add<ButtonLook>(
      {.control = button, .face = face, .content = content.Add<Group>(), .disabledColor = Theme::kGrey});
  AddClickFeedback(button);
  Picture& gift = AddPicture(content, Art::kGift, kGiftSize);
  gift.GetNode().SetName("Gift");
  Pin(gift.GetNode(), Anchor::kCenter, {0, Theme::kStep / 2});

  // The tag that wiggles, with a highlight that sweeps across it.
  Node& tag = Pin(Fix(content.AddChild("OfferTag"), kTagSize), Anchor::kBottom, {0, Theme::kStep / 2});
  tag.Add<Shape>({.color = Theme::kRose, .corners = Theme::kRadiusTile});
  AddText(tag, "SpecialOffer/Tag", {.type = Type::Caption, .color = Theme::kCream}).GetNode().Stretch();
  // A child of the tag, so it swings along. The 48-wide square rests 40 left of the centre of a
  // 120-wide tag and covers -64 to -16; the sweep takes it to the mirrored place, 16 to 64. Its
  // alpha is 0 at rest, the value that StopPulse restores.
  Node& sweep = Pin(Fix(tag.AddChild("Highlight"), {kTagSize.y, kTagSize.y}), Anchor::kCenter, {-kTagSize.x / 3, 0});
  Shape& highlight = sweep.Add<Shape>({.color = Theme::kCream.WithAlpha(0), .corners = Theme::kRadiusTile});

  // Passing `offerTag` selects the attention cycle over the simple pulse; the timings keep their
  // defaults.
  return root.Add<SpecialOfferHomeButton>(SpecialOfferHomeButton::Wiring{.button = &button,
                                                                         .visualBlock = &visual,
                                                                         .iconBlock = &gift.GetNode(),
                                                                         .offerTag = &tag,
                                                                         .tagHighlight = &highlight,
                                                                         .requestLayout = std::move(requestLayout)});
}

}  // namespace Brackenhold::Meta::Shop
