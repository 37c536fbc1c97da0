/*
 * Fills a bundle card that may carry a time limit and keeps its timer text current. Initialising
 * stores the window's end and hands the countdown a callback that redraws the time left;
 * activation starts that countdown again from the stored end.
 */
#include "meta/shop/services/cards/shop_limited_bundle_card.h"

#include "engine/core/time.h"
#include "engine/ui/label.h"
#include "game/util/time_helper.h"

namespace Brackenhold::Meta::Shop {

void ShopLimitedBundleCard::Initialize(const BundleModel& bundle) {
  ShopBundleCard::Initialize(bundle);
  _isTimerActive = bundle.expirationTimestamp > 0;
  _expirationTimestamp = bundle.expirationTimestamp;
  _timer.SetActive(false);
  if (_isTimerActive) ShowTimeLeft();
  CountDown();
}

void ShopLimitedBundleCard::CountDown() {
  if (!_isTimerActive) return _countdown.Stop();
  _countdown.Start(*this, [this] { return ShowTimeLeft(); });
}

// Exactly 0 ticks left already counts as over. Clearing the flag makes a later activation stop the
// countdown.
std::optional<std::int64_t> ShopLimitedBundleCard::ShowTimeLeft() {
  const std::int64_t remaining = _expirationTimestamp - Time::UtcTicks();
  if (remaining < 1) {
    _timer.SetActive(false);
    _isTimerActive = false;
    return std::nullopt;
  }
  _timerValue.SetText(Game::TimeHelper::FormatTimer(remaining));
  _timer.SetActive(true);
  return _expirationTimestamp;
}

}  // namespace Brackenhold::Meta::Shop
