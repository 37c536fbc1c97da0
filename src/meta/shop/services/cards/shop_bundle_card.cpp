/*
 * Fills a bundle card and colours it. Initialize clears what an earlier bundle left, sets the
 * texts, price and icon, then hands the payouts to HandleItemInfo, which takes the removal of ads
 * out of them and builds rows for the layout mode. ApplyVisualData stores a copy of the style in
 * _visualData, and SpawnRow reads it, so in the redesigned layout a style may come before or after
 * the bundle. Pointers in the wiring that are null switch off their part of the card.
 */
#include "meta/shop/services/cards/shop_bundle_card.h"

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/render/text/display_text.h"
#include "engine/scene/node.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/line_layout.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "meta/shop/catalog/payout_helper_utils.h"
#include "ui/kit/arrange.h"

namespace Brackenhold::Meta::Shop {
namespace {

/// Legacy rows give a width of this share or more a row of its own.
constexpr float kFullWidth = 0.9f;
// Below kFullWidth, so two payouts of this width may share a row. The value ends up as a flexible
// share, so two equal ones split the row evenly.
constexpr float kNarrowWidth = 0.46f;
constexpr float kLegacyRowSpacing = 4;

std::string LanguageCodeNow() { return std::string(Game::LanguageCode(Game::CurrentLanguage())); }

ShopCatalogType KindOf(const Payouts& payout) { return PayoutHelperUtils::GetPayoutType(payout.subType); }

/// Widths of the legacy rows, by the number of payouts after the coins.
std::vector<float> LegacyWidths(size_t count) {
  // One or two payouts each fill a row, three make a full row and a pair, and from four on all are
  // narrow.
  if (count <= 2) return std::vector<float>(count, 1.0f);
  if (count == 3) return {1.0f, kNarrowWidth, kNarrowWidth};
  return std::vector<float>(count, kNarrowWidth);
}

// The payouts read as the language does: in Persian the first of them stands at the right, as the description and
// the card's title have it.
Node& AddRow(Node& parent, std::string name, const LineLayout::Wiring& layout, const LayoutHints::Wiring& hints) {
  Node& row = parent.AddChild(std::move(name));
  auto& line = row.Add<RowLayout>(layout);
  // The callback holds `line` by reference, so it must not be called once the row's layout is
  // gone.
  Ui::Kit::FollowDirection(row, {&line, [&line](bool rightToLeft) { line.SetReversed(rightToLeft); }});
  row.Add<LayoutHints>(hints);
  return row;
}

}  // namespace

// One pass per kind keeps the product's order inside each kind: Hint, Coin, Heart, Coin comes out
// as Coin, Coin, Hint, Heart.
std::vector<Payouts> OrderPayouts(const std::vector<Payouts>& payouts) {
  using enum ShopCatalogType;
  constexpr std::array kOrder{Coin, Hint, RemoveLetter, SkipLevel, UnLimitedHeart, Heart, NoAds};
  std::vector<Payouts> ordered;
  for (const ShopCatalogType kind : kOrder) {
    std::ranges::copy_if(payouts, std::back_inserter(ordered), [kind](const Payouts& p) { return KindOf(p) == kind; });
  }
  // Kinds that kOrder doesn't name would otherwise be lost. As kOrder names no kind twice, each
  // payout lands in the result exactly once.
  std::ranges::copy_if(payouts, std::back_inserter(ordered),
                       [&](const Payouts& p) { return std::ranges::find(kOrder, KindOf(p)) == kOrder.end(); });
  return ordered;
}

void ShopBundleCard::Initialize(const BundleModel& bundle) {
  // Last first, each deactivated before it goes.
  const std::vector<Node*> entries = _wiring.rewardsContainer.Children();
  // The loop walks a local list of the children, so destroying them can't upset the iteration.
  for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
    (*entry)->SetActive(false);
    (*entry)->Destroy();
  }
  // The steps below show these blocks only when the bundle needs them, and not every path hides
  // them again: a bundle without a badge would keep the badge of the one before.
  if (_wiring.noAdsContainer) _wiring.noAdsContainer->SetActive(false);
  if (_wiring.taglineParent) _wiring.taglineParent->SetActive(false);
  if (_wiring.badgeTaglineParent) _wiring.badgeTaglineParent->SetActive(false);

  const std::string code = LanguageCodeNow();
  const std::string title = bundle.GetLocalizationTitle(code);
  const std::string description = bundle.GetLocalizationDescription(code);
  // A blank description gives way to the title, which then shows in both places when the card has
  // a title label too.
  SetShownText(_wiring.description, Text::IsBlank(description) ? title : description);
  if (_wiring.title) SetShownText(*_wiring.title, title);

  SetProductId(bundle.id);
  SetPrice(bundle.PriceValue(), bundle.currency);

  if (_wiring.icon) {
    Sprite icon;
    const auto coins = std::ranges::find(bundle.payouts, ShopCatalogType::Coin, KindOf);
    // Only the first coin payout picks the icon. Without icon data or coins the sprite stays
    // empty, and the bundle's own icon takes over, as it does when the lookup gives an empty
    // sprite.
    if (_wiring.bundleIconData && coins != bundle.payouts.end()) {
      icon = _wiring.bundleIconData->GetSpriteByQuantity(coins->quantity);
    }
    _wiring.icon->SetSprite(icon ? icon : bundle.icon);
  }

  // Has to follow the clearing above, as it adds rows to the same container and may show the
  // hidden blocks again.
  HandleItemInfo(bundle.payouts, bundle);
  if (_wiring.rayObject) _wiring.rayObject->GetNode().SetActive(true);
}

void ShopBundleCard::SetShownText(Label& label, const std::string& text) const {
  // The letters decide the replacement and the language the direction: Latin text in a
  // right-to-left language stays as it is but is still set right to left.
  const std::string shown = Game::PersianLetterReplacer::DoesTextContainPersianLetter(text)
                                ? Game::PersianLetterReplacer::ReplaceArabicLetters(text)
                                : text;
  label.SetRightToLeft(Game::languageVariable->Value().isRTL);
  label.SetText(Literal(shown));
}

std::vector<Payouts> ShopBundleCard::SeparateNoAds(const std::vector<Payouts>& payouts) {
  std::optional<Payouts> noAds;
  std::vector<Payouts> others;
  // A payout for the removal of ads leaves the rows even when the card has no block to show it in.
  if (!PayoutHelperUtils::TrySeparateNoAdsPayout(payouts, noAds, others)) return payouts;
  if (_wiring.noAdsContainer) _wiring.noAdsContainer->SetActive(true);
  if (_wiring.noAdsIcon) _wiring.noAdsIcon->SetSprite(noAds->icon);
  return others;
}

void ShopBundleCard::HandleItemInfo(const std::vector<Payouts>& payouts, const BundleModel& bundle) {
  // The legacy rows keep the product's order after the coins, while the grid sorts by kind. The
  // grid also shows the tagline for any bundle, the legacy path only for one with coins.
  if (_wiring.layoutMode == ShopBundleCardLayoutMode::Legacy)
    return HandleLegacyItemInfo(SeparateNoAds(payouts), bundle);
  SpawnInGridRows(OrderPayouts(SeparateNoAds(payouts)));
  HandleTagline(bundle);
}

void ShopBundleCard::HandleLegacyItemInfo(std::vector<Payouts> payouts, const BundleModel& bundle) {
  std::optional<Payouts> coins;
  std::vector<Payouts> others;
  if (PayoutHelperUtils::TrySeparateCoinsPayout(payouts, coins, others)) {
    // The coins go straight into the container, without a row, at the whole width the entry was
    // made with.
    SpawnEntry(_wiring.rewardsContainer, *coins).SetXSizePercent(1);
    HandleTagline(bundle);
    // From here on `payouts` holds what is left, so the widths are counted without the coins.
    payouts = std::move(others);
  }
  const std::vector<float> widths = LegacyWidths(payouts.size());
  for (size_t i = 0; i < payouts.size();) {
    Node& row = AddRow(_wiring.rewardsContainer, "Row",
                       {.spacing = kLegacyRowSpacing, .widths = ChildSize::Fill, .heights = ChildSize::Fill},
                       {.flexibleWidth = 1});
    // A full-width payout has its row to itself; the narrow ones go two to a row.
    const size_t count = widths[i] >= kFullWidth || i + 1 == payouts.size() || widths[i + 1] >= kFullWidth ? 1 : 2;
    for (size_t j = i; j < i + count; ++j) {
      // The template may have put hints on its entry already, so they are fetched and only added
      // when absent.
      SpawnEntry(row, payouts[j]).GetNode().GetOrAdd<LayoutHints>().SetWidth({.flexible = widths[j]});
    }
    i += count;
  }
}

void ShopBundleCard::SpawnInGridRows(const std::vector<Payouts>& payouts) {
  // These point into `payouts`, which must stay alive and unchanged until the last row is made.
  std::vector<const Payouts*> left;
  for (const Payouts& payout : payouts) left.push_back(&payout);
  // Cuts the first `count` payouts off `left`; `count` must not be more than `left` holds.
  const auto take = [&left](size_t count) {
    std::vector<const Payouts*> row(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(count));
    left.erase(left.begin(), left.begin() + static_cast<std::ptrdiff_t>(count));
    return row;
  };
  if (_wiring.featuredPayoutLayout) {
    const auto coin = std::ranges::find(left, ShopCatalogType::Coin, [](const Payouts* p) { return KindOf(*p); });
    if (coin != left.end()) {
      // The row is made before the erase, which makes the iterator invalid.
      SpawnRow({*coin});
      left.erase(coin);
    }
    // Taking the odd one first leaves an even number for the pairs: coins and three others give
    // rows of 1, 1 and 2.
    if (left.size() % 2 == 1) SpawnRow(take(1));
    while (!left.empty()) SpawnRow(take(std::min<size_t>(2, left.size())));
    return;
  }
  // At least one per row, since taking zero would never empty `left`. With three per row, seven
  // payouts give 3, 3 and 1.
  const size_t perRow = static_cast<size_t>(std::max(1, _wiring.payoutsPerRow));
  while (!left.empty()) SpawnRow(take(std::min(perRow, left.size())));
}

void ShopBundleCard::SpawnRow(const std::vector<const Payouts*>& payouts) {
  Node& row = AddRow(_wiring.rewardsContainer, "PayoutRow",
                     {.spacing = _wiring.payoutSpacing, .widths = ChildSize::Wished, .heights = ChildSize::Fill},
                     {.flexibleWidth = 1, .flexibleHeight = 1});
  // A short last row stands in the middle between two spacers.
  const float spare = _wiring.featuredPayoutLayout
                          ? 0
                          : static_cast<float>(_wiring.payoutsPerRow - static_cast<int>(payouts.size())) * 0.5f;
  const auto addSpacer = [&] {
    if (spare > 0) {
      row.AddChild("Spacer").Add<LayoutHints>(
          LayoutHints::Wiring{.minWidth = 0, .preferredWidth = 0, .flexibleWidth = spare, .flexibleHeight = 1});
    }
  };
  addSpacer();
  for (const Payouts* payout : payouts) {
    ShopCardItemInfo& entry = SpawnEntry(row, *payout);
    // Passes on the style stored by ApplyVisualData; with none stored, the entry keeps its own
    // colours.
    entry.ApplyVisualData(_visualData ? &*_visualData : nullptr);
    // With no minimum or preferred width, only the flexible share counts, so long amounts don't
    // widen their tile.
    entry.GetNode().GetOrAdd<LayoutHints>().Set(
        {.minWidth = 0, .preferredWidth = 0, .flexibleWidth = 1, .flexibleHeight = 1});
  }
  addSpacer();
}

ShopCardItemInfo& ShopBundleCard::SpawnEntry(Node& parent, const Payouts& payout) {
  // The template has to be set, as calling an empty std::function throws.
  ShopCardItemInfo& entry = _wiring.payoutTemplate(parent);
  entry.SetData(payout.icon, payout.quantity, payout.subType);
  return entry;
}

void ShopBundleCard::HandleTagline(const BundleModel& bundle) {
  const std::string text = bundle.GetLocalizationProductPromotion(LanguageCodeNow());
  if (text.empty()) {
    if (_wiring.taglineParent) _wiring.taglineParent->SetActive(false);
    return;
  }
  // A leading '!' chooses the badge instead of the ribbon: "!50% OFF" shows 50% as the number and
  // "50% OFF" as the words. The ribbon stays hidden, as Initialize left it.
  if (text.starts_with('!')) {
    const std::string badge = text.substr(1);
    if (!_wiring.badgeTaglineParent) return;
    _wiring.badgeTaglineParent->SetActive(true);
    const std::vector<std::string> words = Text::Split(badge, " ");
    if (_wiring.badgeTaglineNumberText) SetShownText(*_wiring.badgeTaglineNumberText, words.empty() ? "" : words[0]);
    if (!_wiring.badgeTaglineText) return;
    // In Persian the number stands apart, so the words go without it.
    if (Game::PersianLetterReplacer::DoesTextContainPersianLetter(badge)) {
      const size_t after = badge.find(' ');
      // Skips the first word and all the spaces after it. Without a space the rest starts at the
      // end and is empty; when only spaces follow, npos is caught below, since substr would throw
      // on it.
      const size_t rest = after == std::string::npos ? badge.size() : badge.find_first_not_of(' ', after);
      return SetShownText(*_wiring.badgeTaglineText, rest == std::string::npos ? "" : badge.substr(rest));
    }
    return SetShownText(*_wiring.badgeTaglineText, badge);
  }
  if (_wiring.taglineParent) _wiring.taglineParent->SetActive(true);
  if (_wiring.taglineText) SetShownText(*_wiring.taglineText, text);
  if (_wiring.rayObject) _wiring.rayObject->StartRotation();
}

void ShopBundleCard::ApplyVisualData(const ShopCardVisualModel* model) {
  // Kept as a copy, so the caller's model need not outlive the call, and rows made later can still
  // take the style.
  _visualData = model ? std::optional(*model) : std::nullopt;
  // Without a style only the outer border changes; the other colours stay as they were last set.
  if (!model) {
    if (_wiring.outterBorder) _wiring.outterBorder->GetNode().SetActive(false);
    return;
  }
  _wiring.background.SetColor(model->backgroundColor);
  if (_wiring.innerBorder) _wiring.innerBorder->SetColor(model->innerBorderColor);
  if (_wiring.outterBorder) {
    _wiring.outterBorder->GetNode().SetActive(model->hasOutterBorder);
    if (model->hasOutterBorder) {
      ApplyTopPlayerMaterial();
      _wiring.outterBorder->SetColor(model->outterBorderColor);
    }
  }
  // The legacy layout takes just the background and the borders from the style; its texts, price
  // and entries keep the colours they were built with.
  if (_wiring.layoutMode == ShopBundleCardLayoutMode::Legacy) return;
  _wiring.description.SetColor(model->titleColor);
  if (_wiring.taglineText) _wiring.taglineText->SetColor(model->taglineTextColor);
  if (_wiring.taglineParent) {
    if (auto* tagline = _wiring.taglineParent->Get<Shape>()) tagline->SetColor(model->taglineBackgroundColor);
  }
  ApplyPriceVisualData(model);
  // Reaches the entries that already exist, hidden ones included; those made later get the style
  // in SpawnRow.
  for (ShopCardItemInfo* entry : GetNode().GetAllInChildren<ShopCardItemInfo>(Search::IncludeInactive)) {
    entry->ApplyVisualData(model);
  }
}

void ShopBundleCard::ApplyTopPlayerMaterial() {
  if (!_wiring.shineMaterial || !_wiring.outterBorder) return;
  // Made once per card and then reused, so applying a style again doesn't change the timing.
  if (!_shineMaterialInstance) {
    Material copy = *_wiring.shineMaterial;
    // Gives between 1.25 and 2.25, drawn for each card, so that cards side by side don't share one
    // timing.
    if (copy.Has("_RandomTiming")) copy.Set("_RandomTiming", Random::Range(0.5f, 1.5f) + 0.75f);
    if (copy.Has("_Delay")) copy.Set("_Delay", 3.0f);
    _shineMaterialInstance = std::move(copy);
  }
  _wiring.outterBorder->SetMaterial(_shineMaterialInstance);
}

}  // namespace Brackenhold::Meta::Shop
