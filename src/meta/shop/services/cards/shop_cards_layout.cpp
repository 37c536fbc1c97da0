/*
 * Builds the node trees of the shop's cards and wires their components to them. The Build
 * functions start from a shared frame, add the content and a buy button, and add the card's
 * component last, once the parts it refers to exist. Both bundle cards come from AddBundleParts,
 * whose wiring also names BuildShopCardItemInfo as the maker of payout entries. The trees hold no
 * product: icons, amounts and prices arrive when a card is initialized, and several blocks stay
 * hidden until then.
 */
#include "meta/shop/services/cards/shop_cards_layout.h"

#include "engine/ui/fitters.h"
#include "meta/shop/catalog/shop_events.h"
#include "meta/shop/services/shop_art.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

constexpr float kPayoutHeight = 150;
constexpr float kBundleIcon = 230;
constexpr float kBorderWidth = 6;
constexpr float kShineWidth = 10;

// References into the node tree, good only as long as the card's nodes live.
struct CardFrame {
  Node& root;
  Shape& background;
  Shape& innerBorder;
  /// Where the card's content goes, inside its border.
  Node& content;
};

/// A card whose border is a line inside its edge; the content column fits its height unless `size` is given.
CardFrame AddCardFrame(Node& parent, std::string name, std::optional<Vec2> size) {
  Node& root = parent.AddChild(std::move(name));
  auto& background = root.Add<Shape>({.color = kCard, .corners = kRadiusTile, .lip = kLipTile});
  Node& border = root.AddChild("InnerBorder").Stretch();
  auto& innerBorder = border.Add<Shape>(
      {.color = kLine, .corners = kRadiusTile, .outlineWidth = kBorderWidth, .hollow = true, .blocksTouch = false});
  MakeColumn(root, {.spacing = kStep, .padding = Insets::All(1.5f * kStep)});
  // The border is stretched over the whole card instead of being stacked with the content, so it
  // floats although it is a child of the column's node.
  Float(border);
  if (size) {
    Fix(root, *size);
  } else {
    root.Add<SizeFitter>({.height = true});
  }
  // The root is its own content node, so what callers add to `content` joins the column made
  // above.
  return {root, background, innerBorder, root};
}

ShopCardBase::Wiring AddBuyButton(Node& parent, float height = kButtonHeight) {
  Node& node = FixHeight(parent.AddChild("BuyButton"), height);
  const ButtonParts parts = Dress(node.Add<Button>(), {.color = kGreen});
  MakeRow(parts.content);
  LocalizedLabel& price = AddText(parts.content, "Shop/Price", {.type = Type::Action});
  // The event is dereferenced here, so it has to exist before the first card is built.
  auto& buy = node.Add<BuyButton>({.buyButton = parts.button, .clickBuyProductGameEvent = &*clickBuyProductGameEvent});
  // The button's face is one shape, given as both the background and the border of the price.
  auto& shopPrice = node.Add<ShopPrice>(
      {.localization = price, .background = parts.face, .border = parts.face, .text = price.GetLabel()});
  return {.buyButton = buy, .price = shopPrice};
}

/// A ribbon on the card's top edge, and the badge of a number on its corner.
struct Taglines {
  Node& tagline;
  Label& taglineText;
  Node& badge;
  Label& badgeText;
  Label& badgeNumber;
};

// Both blocks are built visible; ShopBundleCard::Initialize hides them and shows the one that the
// promotion text asks for.
Taglines AddTaglines(Node& card) {
  // The offset of 32 is half of the ribbon's height of 64, so the two belong together.
  Node& ribbon = Float(Pin(FixHeight(card.AddChild("Tagline"), 64), Anchor::kTop, {0, 32}));
  ribbon.Add<Shape>({.color = kGold, .corners = Corners::Round(), .blocksTouch = false});
  MakeRow(ribbon, {.padding = {.left = kStep, .right = kStep}});
  ribbon.Add<SizeFitter>({.width = true});
  Label& ribbonText = AddLabel(ribbon, "TaglineText", {.type = Type::Caption, .color = kInk});

  Node& badge = Float(Pin(Fix(card.AddChild("BadgeTagline"), Vec2(170)), Anchor::kTopLeft, {-kStep, kStep}));
  badge.Add<Shape>({.color = kRose, .corners = Corners::Round(), .lip = kLipTile, .blocksTouch = false});
  MakeColumn(badge, {.spacing = 0, .padding = Insets::All(kStep / 2)});
  Label& number = AddLabel(badge, "BadgeNumber", {.type = Type::Heading, .color = kCream});
  // The English badge repeats its number in its words, which take a second line rather than lose their end.
  Label& words = AddLabel(badge, "BadgeText", {.type = Type::Caption, .color = kCream, .wrap = true, .ellipsis = true});
  // Filled by position, in the order of the struct: the words come before the number, though the
  // number was made first. Both are labels, so swapping them would still compile.
  return {ribbon, ribbonText, badge, words, number};
}

struct BundleParts {
  ShopBundleCard::Wiring wiring;
  /// Takes the card's component.
  Node& holder;
  /// The column of the title and the description.
  Node& texts;
};

// `special` only changes the node's name here; the gold look and the outer border come from the
// style applied later.
BundleParts AddBundleParts(Node& parent, ShopUiLayoutVariant variant, bool special) {
  const bool legacy = variant == ShopUiLayoutVariant::Legacy;
  Node& holder = parent.AddChild(special ? "SpecialBundleCard" : "BundleCard");
  // The holder wraps the framed card and carries the card's component, so a search through its
  // children reaches every payout entry.
  MakeColumn(holder, {.spacing = 0});
  holder.Add<SizeFitter>({.height = true});
  const CardFrame frame = AddCardFrame(holder, "Card", std::nullopt);

  // The outer border shines round offers; styles without one hide it.
  Node& outer = Float(frame.root.AddChild("OutterBorder").Stretch(Insets::All(-kShineWidth)));
  // Reaches kShineWidth past the card on each side, and its corners are rounder by the same
  // amount, so both outlines curve together.
  auto& outterBorder = outer.Add<Shape>({.color = kGold,
                                         .corners = kRadiusTile + kShineWidth,
                                         .outlineWidth = kShineWidth,
                                         .hollow = true,
                                         .blocksTouch = false});
  outer.SetActive(false);

  Node& header = AddRow(frame.content, "Header", {.spacing = kStep, .align = Anchor::kLeft});
  Node& iconSlot = Fix(header.AddChild("IconSlot"), Vec2(kBundleIcon));
  Node& rays = iconSlot.AddChild("Rays").Stretch(Insets::All(-kStep * 2));
  rays.Add<Picture>({.sprite = Art::kRays, .color = kGold.WithAlpha(0.35f), .keepAspect = true, .blocksTouch = false});
  auto& rotator = rays.Add<Ui::ObjectRotator>({.rotationSpeed = 20});
  // Shown at the end of ShopBundleCard::Initialize, for any bundle.
  rays.SetActive(false);
  Picture& icon = AddPicture(iconSlot, Sprite(), kBundleIcon);
  Pin(icon.GetNode(), Anchor::kCenter);
  Node& texts = Grow(AddColumn(header, "Texts", {.spacing = kStep / 3, .align = Anchor::kLeft}));
  Label& title = AddLabel(texts, "Title", {.type = Type::Heading, .align = Side::Start, .ellipsis = true});
  Label& description = AddLabel(texts, "Description", {.type = Type::Note, .align = Side::Start, .wrap = true});

  // The legacy gap of 4 equals kLegacyRowSpacing, so payouts stand as far apart between rows as
  // within them.
  Node& rewards = AddColumn(frame.content, "Rewards", {.spacing = legacy ? 4.0f : kStep / 3});
  Node& noAds = FixHeight(AddRow(frame.content, "NoAds", {.spacing = kStep / 2}), 96);
  noAds.Add<Shape>({.color = Lip(kRose), .corners = kRadiusKey, .blocksTouch = false});
  Picture& noAdsIcon = AddPicture(noAds, Sprite(), 80);
  AddText(noAds, "Shop/NoAdsIncluded", {.type = Type::Caption, .color = kCream});
  // Stays hidden until SeparateNoAds finds the removal of ads among the payouts.
  noAds.SetActive(false);

  const Taglines taglines = AddTaglines(frame.root);
  // The button is added here, after the rewards and the no-ads row, and so ends the column. The
  // addresses taken below are those of the components themselves, since the locals are references.
  // bundleIconData and featuredPayoutLayout keep their defaults: the icon is the bundle's own, and
  // the grid fills rows of up to three.
  return {{.base = AddBuyButton(frame.content),
           .description = description,
           .title = &title,
           .rewardsContainer = rewards,
           .payoutTemplate = &BuildShopCardItemInfo,
           .icon = &icon,
           .noAdsIcon = &noAdsIcon,
           .noAdsContainer = &noAds,
           .background = frame.background,
           .innerBorder = &frame.innerBorder,
           .outterBorder = &outterBorder,
           .shineMaterial = ShopArt::ShineMaterial(),
           .taglineParent = &taglines.tagline,
           .taglineText = &taglines.taglineText,
           .rayObject = &rotator,
           .badgeTaglineParent = &taglines.badge,
           .badgeTaglineText = &taglines.badgeText,
           .badgeTaglineNumberText = &taglines.badgeNumber,
           .layoutMode = legacy ? ShopBundleCardLayoutMode::Legacy : ShopBundleCardLayoutMode::Redesigned,
           .payoutsPerRow = 3,
           .payoutSpacing = kStep / 3},
          holder,
          texts};
}

}  // namespace

ShopCardItemInfo& BuildShopCardItemInfo(Node& row) {
  Node& root = row.AddChild("Payout");
  // Has to be set before the component is added, because ShopCardItemInfo records it on creation.
  // The width of 1000 is what SetXSizePercent takes its share of; inside rows the layout hints
  // govern the width.
  root.SetSize({1000, kPayoutHeight});
  // The card later fetches these same hints to set the entry's width.
  root.Add<LayoutHints>({.preferredHeight = kPayoutHeight});
  auto& background = root.Add<Shape>({.color = kDeep.WithAlpha(0.55f), .corners = kRadiusKey, .blocksTouch = false});
  MakeRow(root, {.spacing = kStep / 3, .padding = {.left = kStep / 2, .right = kStep / 2}});
  Picture& icon = AddPicture(root, Sprite(), 96);
  Label& amount = AddLabel(root, "Amount", {.type = Type::Action, .color = kCream, .ellipsis = true});
  return root.Add<ShopCardItemInfo>({.root = root, .background = background, .icon = icon, .amountText = amount});
}

CoinPackCard& BuildCoinPackCard(Node& parent, ShopUiLayoutVariant variant) {
  const bool legacy = variant == ShopUiLayoutVariant::Legacy;
  const CardFrame frame = AddCardFrame(parent, "CoinPackCard", kCoinPackCardSize);
  Picture& icon = AddPicture(frame.content, Sprite(), legacy ? 150 : 170);
  Label& quantity = AddLabel(frame.content, "Quantity", {.type = Type::Heading, .color = kCream});
  FixHeight(quantity.GetNode(), 80);
  // The card has a fixed size, so the spacer takes up the free height and keeps the button at the
  // bottom.
  AddSpacer(frame.content);
  return frame.root.Add<CoinPackCard>({.base = AddBuyButton(frame.content, kTouchSize),
                                       .quantity = quantity,
                                       .icon = icon,
                                       .background = frame.background,
                                       .border = &frame.innerBorder});
}

ShopBundleCard& BuildBundleCard(Node& parent, ShopUiLayoutVariant variant, bool special) {
  BundleParts parts = AddBundleParts(parent, variant, special);
  // Only the wiring is moved from; `holder` is a reference and stays good to use.
  return parts.holder.Add<ShopBundleCard>(std::move(parts.wiring));
}

ShopLimitedBundleCard& BuildLimitedBundleCard(Node& parent, ShopUiLayoutVariant variant) {
  BundleParts parts = AddBundleParts(parent, variant, /*special=*/true);
  // Joins the column of texts, below the title and the description.
  Node& timer = FixHeight(AddRow(parts.texts, "Timer", {.spacing = kStep / 3, .align = Anchor::kLeft}), 64);
  AddIcon(timer, Icon::kClock, 48, kGold);
  Label& value = AddLabel(timer, "TimerValue", {.type = Type::Action, .color = kGold});
  // Starts hidden; the card gets the node and its label to show the time with.
  timer.SetActive(false);
  return parts.holder.Add<ShopLimitedBundleCard>(
      {.bundle = std::move(parts.wiring), .timer = timer, .timerValue = value});
}

NoAdsCard& BuildNoAdsCard(Node& parent, ShopUiLayoutVariant variant) {
  const bool legacy = variant == ShopUiLayoutVariant::Legacy;
  // No size is given, so the card grows with its texts.
  const CardFrame frame = AddCardFrame(parent, "NoAdsCard", std::nullopt);
  Node& row = AddRow(frame.content, "Row", {.spacing = kStep});
  Picture& icon = AddPicture(row, Sprite(), legacy ? 150 : 190);
  Node& texts = Grow(AddColumn(row, "Texts", {.spacing = kStep / 3, .align = Anchor::kLeft}));
  // Both texts are fixed keys, the same for every product; the bundle brings just the icon and the
  // price.
  AddText(texts, "Shop/NoAdsTitle", {.type = Type::Heading, .align = Side::Start});
  AddText(texts, "Shop/NoAdsBody", {.type = Type::Paragraph, .align = Side::Start});
  return frame.root.Add<NoAdsCard>({.base = AddBuyButton(frame.content), .iconBlock = icon});
}

}  // namespace Brackenhold::Meta::Shop
