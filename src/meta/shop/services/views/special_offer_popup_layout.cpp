/*
 * Builds the node tree of the offer dialog from top to bottom and adds the popup to its root, with
 * references to the parts that change with the bundle. The offer's title, tagline and pictures
 * start empty. No reward rows are built here: the popup gets two function pointers with which rows
 * and items can be added once the payouts are known. The popup comes last, because its Wiring
 * needs nodes that already exist.
 */
#include "engine/core/format.h"
#include "meta/shop/catalog/payout_helper_utils.h"
#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/services/shop_art.h"
#include "meta/shop/services/views/special_offer_popup.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {
namespace {

using namespace Ui::Kit;

constexpr float kShowcase = 300;
constexpr float kRewardHeight = 110;
constexpr float kNoAdsIcon = 84;
constexpr float kRaySpeed = 20;
// Serves as the gap between rows and between the items of a row, and AddRewardItem takes it off a
// pair's width, so all three must stay equal.
constexpr float kRewardGap = Theme::kStep / 3;
/// Below this share of a row an item leaves room for a second one.
constexpr float kPairedShare = 0.9f;

Node& AddRewardRow(Node& rewardsContainer) {
  return FixHeight(AddRow(rewardsContainer, "Row", {.spacing = kRewardGap}), kRewardHeight);
}

// The share only picks one of two widths and is not multiplied in. For a content width W and a gap
// g, a share of 0.5 gives (W - g) / 2, so two items and their gap fill W exactly, while a share of
// 1 gives W.
void AddRewardItem(Node& row, const Payouts& payout, float widthShare) {
  const AmountParts item = AddAmount(row, "RewardItem", payout.icon);
  item.amount.SetText(Format(PayoutHelperUtils::GetPayoutQuntityTextFormat(payout.subType), payout.quantity));
  // Items of less than a row stand in pairs, edge to edge with the full rows; one alone keeps that width.
  const float width =
      widthShare < kPairedShare ? (Theme::kDialogContentWidth - kRewardGap) / 2 : Theme::kDialogContentWidth;
  Fix(item.node, {width, kRewardHeight});
}

}  // namespace

SpecialOfferPopup& BuildSpecialOfferPopup(Node& parent) {
  const Dialog dialog = AddDialog(parent, "SpecialOfferPopup",
                                  {.title = "SpecialOffer/Title", .emblem = Icon::kStar, .color = Theme::kGold});

  Node& showcase = FixHeight(dialog.body.AddChild("Showcase"), kShowcase);
  Picture& rays = AddPicture(showcase, Art::kRays, kShowcase, Theme::kGold);
  Pin(rays.GetNode(), Anchor::kCenter);
  // Only the node of the rays turns; the icon is its sibling in the showcase and stays upright.
  auto& rotator = rays.GetNode().Add<Ui::ObjectRotator>({.rotationSpeed = kRaySpeed});
  // The icon takes 240 of the showcase's 300 units, which leaves 30 units of the rays on each
  // side.
  Picture& icon = AddShowpiece(showcase, Sprite(), kShowcase * 0.8f);
  Pin(icon.GetNode(), Anchor::kCenter);

  Label& title = AddLabel(dialog.body, "OfferTitle", {.type = Type::Heading, .wrap = true});

  Shape& tagline = AddWell(dialog.body, "Tagline");
  FixHeight(tagline.GetNode(), Theme::kTouchSize * 0.6f);
  Label& taglineText = AddLabel(tagline.GetNode(), "TaglineText", {.type = Type::Caption, .color = Theme::kOrange});
  taglineText.GetNode().Stretch();

  Node& noAds = FixHeight(AddRow(dialog.body, "NoAds"), kNoAdsIcon);
  Picture& noAdsIcon = AddPicture(noAds, Sprite(), kNoAdsIcon);
  AddText(noAds, "Shop/NoAdsIncluded", {.align = Side::Start});

  Node& rewards = AddColumn(dialog.body, "Rewards", {.spacing = kRewardGap});

  // The spacers at both ends centre the clock and the text. The whole row goes into the Wiring as
  // the timer, so hiding it takes the clock along.
  Node& timer = FixHeight(AddRow(dialog.body, "Timer"), Theme::kTouchSize * 0.5f);
  AddSpacer(timer);
  AddIcon(timer, Icon::kClock, Theme::kTextBody);
  LocalizedLabel& timerValue = AddText(timer, "SpecialOffer/EndsIn", {.type = Type::Caption});
  AddSpacer(timer);

  Node& buyNode = dialog.actions.AddChild("BuyButton");
  const ButtonParts buy = Dress(buyNode.Add<Button>(), {.color = Theme::kGreen});
  FixHeight(buyNode, Theme::kButtonHeight);
  LocalizedLabel& price = AddText(buy.content, "Shop/Price", {.type = Type::Action});
  price.GetNode().Stretch();
  auto& buyButton =
      buyNode.Add<BuyButton>({.buyButton = buy.button, .clickBuyProductGameEvent = &*clickBuyProductGameEvent});
  // One face serves as both background and border, so both settings reach the same shape.
  auto& shopPrice = buyNode.Add<ShopPrice>(
      {.localization = price, .background = buy.face, .border = buy.face, .text = price.GetLabel()});

  return dialog.root.Add<SpecialOfferPopup>({.frame = dialog.frame,
                                             .title = title,
                                             .rewardsContainer = rewards,
                                             .rowTemplate = &AddRewardRow,
                                             .rewardItemTemplate = &AddRewardItem,
                                             .icon = icon,
                                             .noAdsIcon = noAdsIcon,
                                             .noAdsContainer = noAds,
                                             .taglineParent = tagline.GetNode(),
                                             .taglineText = taglineText,
                                             .rayObject = rotator,
                                             .buyButton = buyButton,
                                             .price = shopPrice,
                                             .timer = timer,
                                             .timerValue = timerValue,
                                             .shineMaterial = ShopArt::ShineMaterial(),
                                             .borderImage = dialog.card.Get<Shape>(),
                                             .titleImage = &title});
}

}  // namespace Brackenhold::Meta::Shop
