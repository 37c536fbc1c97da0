// A day of the sample row that shows how the daily rewards go: claimed, in progress or not available yet.
#pragma once

#include <span>

#include "engine/scene/component.h"
#include "engine/ui/shape.h"

namespace Brackenhold::Meta::Shop {

class DailyRewardExampleIndicator final : public Component {
 public:
  struct Wiring {
    Shape& claimedBackground;
    Shape& inprogressBackground;
    Shape& notAvailableBackground;
  };

  explicit DailyRewardExampleIndicator(const Wiring& wiring) : _wiring(wiring) {}

  // Each shows its own background alone.
  void SetClaimedBackground() { Show(_wiring.claimedBackground); }
  void SetInProgressBackground() { Show(_wiring.inprogressBackground); }
  void SetNotAvailableBackground() { Show(_wiring.notAvailableBackground); }

 private:
  void Show(const Shape& shown) const;

  Wiring _wiring;
};

/// The sample row for a streak: the days before it claimed, its own in progress, those after it not available.
void ShowSampleDays(std::span<DailyRewardExampleIndicator* const> days, int streak);

DailyRewardExampleIndicator& BuildDailyRewardExampleIndicator(Node& parent);

}  // namespace Brackenhold::Meta::Shop
