// The free spin of the day: one stored instant from which the next free spin is allowed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/date_time.h"

namespace Brackenhold::Meta::Shop {

/// Stores the instant as decimal UTC ticks under its key, the form that the cloud save carries too.
class PrizeSpinnerDailySpin {
 public:
  static constexpr const char* DefaultSaveKey = "PrizeSpinner.NextFreeSpinUtcTicks";

  using Clock = std::function<DateTime()>;

  /// The clock reads UTC; without one, the engine's.
  explicit PrizeSpinnerDailySpin(std::string saveKey = DefaultSaveKey, Clock clock = {});

  /// UTC ticks; 0 when no limit is stored, or none that can be read.
  std::int64_t NextFreeSpinTimestamp() const;
  bool IsAvailable() const;
  /// Spends the free spin until the next local midnight, then calls `startSpin`. When that does not start the
  /// spin, returning false or throwing, the key is put back as it was, so that the free spin is not lost.
  bool TryUse(const std::function<bool()>& startSpin);

 private:
  std::string _saveKey;
  Clock _clock;
};

}  // namespace Brackenhold::Meta::Shop
