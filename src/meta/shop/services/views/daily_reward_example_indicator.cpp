/*
 * Switches a sample day among its three backgrounds and spreads a streak over a row of such days.
 */
#include "meta/shop/services/views/daily_reward_example_indicator.h"

#include "engine/scene/node.h"

namespace Brackenhold::Meta::Shop {

// Compares addresses, so `shown` must be one of the wiring's own shapes: a copy would match none
// and switch all three off.
void DailyRewardExampleIndicator::Show(const Shape& shown) const {
  for (Shape* background :
       {&_wiring.claimedBackground, &_wiring.inprogressBackground, &_wiring.notAvailableBackground}) {
    background->GetNode().SetActive(background == &shown);
  }
}

void ShowSampleDays(std::span<DailyRewardExampleIndicator* const> days, int streak) {
  for (int day = 0; day < static_cast<int>(days.size()); ++day) {
    DailyRewardExampleIndicator& indicator = *days[static_cast<std::size_t>(day)];
    // With five days and a streak of 2, days 0 and 1 are claimed, 2 is in progress, 3 and 4 are
    // not available; a streak of 5 or more marks the whole row claimed.
    if (day < streak) {
      indicator.SetClaimedBackground();
    } else if (day == streak) {
      indicator.SetInProgressBackground();
    } else {
      indicator.SetNotAvailableBackground();
    }
  }
}

}  // namespace Brackenhold::Meta::Shop
