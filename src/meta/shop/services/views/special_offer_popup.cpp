/*
 * Presents one special offer in a popup. Showing it checks the data, clears what the last offer
 * left, fills in the title, price, icon and rewards, starts a countdown if the offer ends, and
 * then raises an event that the offer was shown. Rewards are split on the way: no-ads goes to a
 * container of its own, coins to a full-width row at the top, and the rest into rows of one or two
 * items. The shine material is copied once and kept for later shows.
 */
#include "meta/shop/services/views/special_offer_popup.h"

#include <optional>

#include "engine/core/date_time.h"
#include "engine/core/random.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "foundation/logging/my_debug.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/util/time_helper.h"
#include "meta/shop/catalog/payout_helper_utils.h"
#include "meta/shop/catalog/string_formater_utils.h"
#include "meta/shop/offers/special_offer_popup_data.h"
#include "meta/shop/services/offers/offer_popup_events.h"

namespace Brackenhold::Meta::Shop {
namespace {

/// An item below this share leaves room for a second one in its row.
constexpr float kPairedWidth = 0.9f;
// Two halves take 0.92 of a row, which leaves 0.08 for the gaps.
constexpr float kHalfWidth = 0.46f;

/// What the game draws of a text from the catalogue: its Arabic letter forms as Persian ones.
std::string ForDisplay(const std::string& text) {
  return Game::PersianLetterReplacer::DoesTextContainPersianLetter(text)
             ? Game::PersianLetterReplacer::ReplaceArabicLetters(text)
             : text;
}

}  // namespace

SpecialOfferPopup::SpecialOfferPopup(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::SPECIALOFFERPOPUP, wiring.frame), _wiring(wiring) {}

void SpecialOfferPopup::OnPanelShow(const Ui::PanelData& data) {
  const auto* offer = data.As<SpecialOfferPopupData>();
  // Null data and data of another type both end here: the popup hides itself and raises no event.
  if (!offer) {
    MyDebug::LogError("Invalid data passed to SpecialOfferPopup: {}", data ? "unknown data" : "");
    Hide();
    return;
  }
  Initialize(offer->ProductModel);
  ApplyTopPlayerMaterial();
  if (Game::OfferStateChangedGameEvent* shown = &*offerPopupShownGameEvent)
    shown->Raise({.eventType = Game::OfferLifecycleEventType::Shown,
                  .occurredAtUtcTicks = DateTime::UtcNow().Ticks(),
                  .productId = offer->ProductModel.id});
}

void SpecialOfferPopup::Initialize(const BundleModel& bundle) {
  // Comes first because the steps below mostly switch things on: without it the no-ads container,
  // tagline, timer or rewards of an earlier offer would stay.
  ResetVisualState();
  const std::string language(Localization::LanguageCode());
  // Logical text: the label shapes it and sets it right to left.
  _wiring.title.SetText(ForDisplay(bundle.GetLocalizationTitle(language)));
  _wiring.title.SetRightToLeft(Localization::IsRightToLeft());
  SetProductId(bundle.id);
  SetPrice(bundle.PriceValue(), bundle.currency);
  _wiring.icon.SetSprite(bundle.icon);
  _wiring.icon.GetNode().SetActive(static_cast<bool>(bundle.icon));
  // Must be set before HandleItemInfo, which reads it for the tagline.
  _promotion = bundle.GetLocalizationProductPromotion(language);
  HandleItemInfo(bundle);
  _wiring.rayObject.GetNode().SetActive(true);
  // An expiry of 0 or less means that the offer has no end, and the timer stays hidden as the
  // reset left it.
  if (bundle.expirationTimestamp > 0) {
    _expirationTimestamp = bundle.expirationTimestamp;
    // The first call draws the time at once and tells whether any is left, so no countdown starts
    // for an offer that is already over.
    if (ShowTimeLeft()) _countdown.Start(*this, [this] { return ShowTimeLeft(); });
  }
}

void SpecialOfferPopup::ResetVisualState() {
  _wiring.noAdsContainer.SetActive(false);
  _wiring.taglineParent.SetActive(false);
  _wiring.timer.SetActive(false);
  _countdown.Stop();
  _expirationTimestamp = 0;
  // Works on a copy of the list, since destroying a child may change the container's own. Each is
  // hidden first, so that it is out of sight before the new rows come.
  const std::vector<Node*> children = _wiring.rewardsContainer.Children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    (*child)->SetActive(false);
    (*child)->Destroy();
  }
}

void SpecialOfferPopup::SetPrice(double priceValue, const std::string& currency) {
  _wiring.price.SetPrice(StringFormaterUtils::FormatPrice(priceValue, currency, Game::CurrentLanguage(), false, true));
}

void SpecialOfferPopup::HandleItemInfo(const BundleModel& bundle) {
  std::optional<Payouts> noAds;
  std::vector<Payouts> rest;
  if (PayoutHelperUtils::TrySeparateNoAdsPayout(bundle.payouts, noAds, rest)) {
    _wiring.noAdsContainer.SetActive(true);
    _wiring.noAdsIcon.SetSprite(noAds->icon);
  }
  std::optional<Payouts> coins;
  std::vector<Payouts> others;
  if (PayoutHelperUtils::TrySeparateCoinsPayout(rest, coins, others)) {
    rest = std::move(others);
    // Coins get a row alone at full width and are taken out of `rest`, so they do not count
    // towards the sizes of the grid below. The tagline is shown only for offers with coins.
    _wiring.rewardItemTemplate(_wiring.rowTemplate(_wiring.rewardsContainer), *coins, 1);
    HandleTagline(_promotion);
  }
  SpawnInGridRows(rest);
}

void SpecialOfferPopup::HandleTagline(const std::string& text) {
  if (text.empty()) {
    _wiring.taglineParent.SetActive(false);
    return;
  }
  _wiring.taglineText.SetText(ForDisplay(text));
  _wiring.taglineText.SetRightToLeft(Localization::IsRightToLeft());
  _wiring.taglineParent.SetActive(true);
  // The rays turn only when there is a tagline; an empty text returns before this.
  _wiring.rayObject.StartRotation();
}

// One or two payouts get a full row each; three get one full row and a shared one. The count is
// held at 0 or more, as a negative one would turn into a huge size.
std::vector<float> SpecialOfferPopup::GetRewardItemSizes(int payoutCount) {
  if (payoutCount <= 2) return std::vector<float>(static_cast<size_t>(std::max(0, payoutCount)), 1.0f);
  if (payoutCount == 3) return {1.0f, kHalfWidth, kHalfWidth};
  // Four and more stand two to a row.
  return std::vector<float>(static_cast<size_t>(payoutCount), kHalfWidth);
}

// Fills rows in order, closing one after a wide item or a second narrow one. Widths 1.0, 0.46,
// 0.46 give the rows [a] and [b, c]; five of 0.46 give [a, b], [c, d] and [e].
std::vector<std::vector<SpecialOfferPopup::RowItem>> SpecialOfferPopup::BuildRows(const std::vector<Payouts>& payouts,
                                                                                  const std::vector<float>& widths) {
  std::vector<std::vector<RowItem>> rows;
  std::vector<RowItem> row;
  // Stops at the shorter list, so neither is read past its end.
  const size_t count = std::min(payouts.size(), widths.size());
  for (size_t i = 0; i < count; ++i) {
    row.emplace_back(payouts[i], widths[i]);
    const bool nextPairs = i + 1 < count && widths[i] < kPairedWidth && widths[i + 1] < kPairedWidth && row.size() == 1;
    const bool roomLeft = widths[i] < kPairedWidth && row.size() < 2;
    if (nextPairs || roomLeft) continue;
    rows.push_back(std::move(row));
    // A moved-from vector has no specified content; clearing makes it an empty row to fill again.
    row.clear();
  }
  // Picks up a last narrow item that found no partner, such as the fifth of five.
  if (!row.empty()) rows.push_back(std::move(row));
  return rows;
}

void SpecialOfferPopup::SpawnInGridRows(const std::vector<Payouts>& payouts) {
  for (const std::vector<RowItem>& items : BuildRows(payouts, GetRewardItemSizes(static_cast<int>(payouts.size())))) {
    Node& row = _wiring.rowTemplate(_wiring.rewardsContainer);
    for (const auto& [payout, width] : items) _wiring.rewardItemTemplate(row, payout, width);
  }
}

void SpecialOfferPopup::ApplyTopPlayerMaterial() {
  if (!_wiring.shineMaterial) return;
  // Made on the first show only, so the random timing, between 1.25 and 2.25, stays the same for
  // this popup. The settings go to the copy, not to the wired material.
  if (!_shineMaterialInstance) {
    _shineMaterialInstance = *_wiring.shineMaterial;
    // Popups shown side by side do not shine in step.
    if (_shineMaterialInstance->Has(RandomTimingProperty))
      _shineMaterialInstance->Set(RandomTimingProperty, Random::Range(0.5f, 1.5f) + 0.75f);
    if (_shineMaterialInstance->Has(DelayProperty)) _shineMaterialInstance->Set(DelayProperty, 3.0f);
  }
  for (Graphic* image : {_wiring.borderImage, _wiring.titleImage}) {
    if (image) image->SetMaterial(_shineMaterialInstance);
  }
}

std::optional<std::int64_t> SpecialOfferPopup::ShowTimeLeft() {
  // Both values are in ticks, and the expiry must count them in UTC from the same start as the
  // clock.
  const std::int64_t left = _expirationTimestamp - DateTime::UtcNow().Ticks();
  if (left < 1) {
    // The popup stays open when the time runs out.
    _wiring.timer.SetActive(false);
    return std::nullopt;
  }
  _wiring.timerValue.SetParameter("value", Game::TimeHelper::FormatTimer(left));
  _wiring.timer.SetActive(true);
  // Returns the end and not the time left; an empty result says that there is nothing more to
  // count.
  return _expirationTimestamp;
}

}  // namespace Brackenhold::Meta::Shop
