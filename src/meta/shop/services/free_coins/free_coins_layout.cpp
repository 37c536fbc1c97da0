/*
 * Builds two node trees for free coins and gives both the same behaviour. In each, an outer holder
 * carries the components and an inner block carries what is seen: the button, the gift box and the
 * amount. Both builders end in `AddFreeGemButton`, so they differ only in layout and looks.
 * Neither starts the button: the amount is read and the ad hooked up only once the returned
 * component is initialised.
 */
#include "meta/shop/services/free_coins/free_coins_layout.h"

#include "engine/ui/fitters.h"
#include "meta/shop/services/free_coins/free_gem_button_animation.h"
#include "meta/shop/services/shop_art.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

// References to nodes of the tree, so it must not outlive them.
struct Gift {
  Node& body;
  Node& lid;
};

/// The box and its lid apart, so that the lid can lift. `width` is the box's.
Gift AddGift(Node& parent, float width) {
  const float bodyHeight = width / ShopArt::kGiftBodyAspect;
  const float lidHeight = width / ShopArt::kGiftLidAspect;
  // The holder is shorter than the two pictures stacked: with the body at its bottom and the lid
  // at its top, the lid overlaps the body by a fifth of the lid's height.
  Node& gift = Fix(parent.AddChild("Gift"), {width, bodyHeight + 0.8f * lidHeight});
  Node& body = Pin(Fix(gift.AddChild("GiftBody"), {width, bodyHeight}), Anchor::kBottom);
  body.Add<Picture>({.sprite = ShopArt::kGiftBody, .blocksTouch = false});
  Node& lid = Pin(Fix(gift.AddChild("GiftLid"), {width, lidHeight}), Anchor::kTop);
  lid.Add<Picture>({.sprite = ShopArt::kGiftLid, .blocksTouch = false});
  return {body, lid};
}

// The components sit on `node`, not on the block that gets hidden. `FreeGemButton` looks up the
// `UnlockableContent` on its own node, so the two must stay together. The animation is handed its
// button because the button is not on this node.
FreeGemButton& AddFreeGemButton(Node& node, Button& button, LocalizedLabel& amount, Node& block, Gift gift) {
  auto& ads = node.Add<Ui::RewardAdsButton>({.button = button});
  node.Add<Game::UnlockableContent>({.contentName = Game::ContentName::FreeGem, .button = &button});
  node.Add<FreeGemButtonAnimation>({.button = &button, .giftBody = gift.body, .giftLid = gift.lid});
  return node.Add<FreeGemButton>({.adsButton = ads,
                                  .amountLocalization = amount,
                                  .payCoinGameEvent = &*Game::addResourceGameEvent,
                                  .freeGemButtonBlock = block});
}

}  // namespace

FreeGemButton& BuildFreeGemButtonMenu(Node& parent) {
  constexpr float kSize = 170;
  Node& node = Fix(parent.AddChild("FreeGemButtonMenu"), Vec2(kSize));
  // The button waits hidden for free coins to open; its holder stays to hear it.
  Node& block = node.AddChild("FreeCoinsButton").Stretch();
  const ButtonParts parts = Dress(block.Add<Button>(), {.color = kCard, .radius = 0.3f * kSize, .lip = kLipTile});
  MakeColumn(parts.content, {.spacing = 0, .padding = Insets::All(kStep / 3)});
  const Gift gift = AddGift(parts.content, 0.5f * kSize);
  LocalizedLabel& amount = AddText(parts.content, "Shop/FreeCoinsAmount", {.color = kGold, .size = kTextSmall});
  return AddFreeGemButton(node, parts.button, amount, block, gift);
}

FreeGemButton& BuildFreeCoinsCard(Node& parent, ShopUiLayoutVariant variant) {
  const bool legacy = variant == ShopUiLayoutVariant::Legacy;
  Node& node = parent.AddChild("FreeCoinsCard");
  MakeColumn(node, {.spacing = 0});
  node.Add<SizeFitter>({.height = true});
  // The card waits hidden for free coins to open; its holder stays to hear it.
  Node& block = node.AddChild("Block");
  // The face is a child of the block like the row's items, so it is floated and stretched to fill
  // the block instead of taking a place in the row.
  Shape& card = AddCard(block, "Face", legacy ? kNight : kCard);
  Float(card.GetNode().Stretch());
  MakeRow(block, {.spacing = kStep, .padding = Insets::All(1.5f * kStep)});
  block.Add<SizeFitter>({.height = true});
  const Gift gift = AddGift(block, legacy ? 150 : 180);
  Node& texts = Grow(AddColumn(block, "Texts", {.spacing = kStep / 3, .align = Anchor::kLeft}));
  AddText(texts, "Shop/FreeCoins", {.type = Type::Heading, .align = Side::Start});
  Node& amountRow = AddRow(texts, "Amount", {.spacing = kStep / 3, .align = Anchor::kLeft});
  AddPicture(amountRow, Art::kCoin, 64);
  LocalizedLabel& amount = AddText(amountRow, "Shop/FreeCoinsAmount", {.type = Type::Action, .color = kGold});
  const TextButtonParts watch = AddAdButton(block, "AdButton", {.term = "Shop/Watch", .width = 400});
  // Only the watch button starts the ad here, while in the menu the whole block is the button.
  return AddFreeGemButton(node, watch.button, amount, block, gift);
}

}  // namespace Brackenhold::Meta::Shop
