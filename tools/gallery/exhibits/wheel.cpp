// The prize wheel: its panel before, during and after a spin, and the spin for coins.
#include "engine/core/date_time.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "meta/shop/services/wheel/prize_spinner_animation_controller.h"

namespace Brackenhold::Gallery {
namespace {

void Wheel(Studio& studio) { studio.ShowPanel(LurbinPanelIds::SPINNERVIEW); }

void WheelSpinning(Studio& studio) {
  Wheel(studio);
  studio.Tap("FreeSpinButton");
  studio.Wait(1.2);
}

/// Its lamps flashing over the won prize.
void WheelLanded(Studio& studio) {
  Wheel(studio);
  studio.Tap("FreeSpinButton");
  using Phase = Meta::Shop::PrizeSpinnerAnimationController::LampPhase;
  studio.Until(
      [] {
        const auto* wheel = Scenes::Everything().GetInChildren<Meta::Shop::PrizeSpinnerAnimationController>();
        return wheel && wheel->Phase() == Phase::Celebration;
      },
      "the celebration", 10);
  studio.Wait(0.1);
}

/// Today's free spin taken: the time until the next one, and the spin for coins.
void WheelForCoins(Studio& studio) {
  const DateTime midnight = (DateTime::UtcNow().ToLocal().Date() + TimeSpan::FromDays(1)).ToUtc();
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks", std::to_string(midnight.Ticks()));
  Wheel(studio);
  studio.Wait(0.5);
}

const Exhibits kWheel{
    {"SpinnerView", Wheel},
    {"SpinnerViewSpinning", WheelSpinning},
    {"SpinnerViewLanded", WheelLanded},
    {"SpinnerViewForCoins", WheelForCoins},
};

}  // namespace
}  // namespace Brackenhold::Gallery
