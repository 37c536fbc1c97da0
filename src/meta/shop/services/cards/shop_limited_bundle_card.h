// A special bundle with a window: it counts down to the window's end, and hides its timer once that has passed. The
// page drops the product at its next refresh.
#pragma once

#include <cstdint>
#include <optional>

#include "foundation/clock/wall_clock_seconds.h"
#include "meta/shop/services/cards/shop_bundle_card.h"

namespace Brackenhold::Meta::Shop {

class ShopLimitedBundleCard final : public ShopBundleCard {
 public:
  struct Wiring {
    ShopBundleCard::Wiring bundle;
    Node& timer;
    Label& timerValue;
  };

  explicit ShopLimitedBundleCard(Wiring wiring)
      : ShopBundleCard(std::move(wiring.bundle)), _timer(wiring.timer), _timerValue(wiring.timerValue) {}

  void Initialize(const BundleModel& bundle) override;

  bool IsTimerActive() const { return _isTimerActive; }

 private:
  void OnActivated() override { CountDown(); }
  void CountDown();
  /// Answers the end while there is time left; the timer hides once there is none.
  std::optional<std::int64_t> ShowTimeLeft();

  Node& _timer;
  Label& _timerValue;
  bool _isTimerActive = false;
  /// UTC ticks.
  std::int64_t _expirationTimestamp = 0;
  Countdown _countdown;
};

}  // namespace Brackenhold::Meta::Shop
