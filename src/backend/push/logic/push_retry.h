// The back-off of failed registration attempts: 30 s, doubling, at most half an hour, and at once when the plan
// changes.
#pragma once

#include <cstdint>
#include <string>

#include "backend/push/logic/push_types.h"

namespace Brackenhold::Pelm::Push::Logic {

class PushRetry {
 public:
  static constexpr std::int64_t FirstDelaySeconds = 30;
  static constexpr std::int64_t MaxDelaySeconds = 1800;

  static std::int64_t DelaySeconds(int failures);

  void Note(const std::string& key, std::int64_t now, bool settled);
  bool ShouldRun(PushAction due, const std::string& key, std::int64_t now, bool featureOff) const;
  void Reset() { *this = {}; }

  int Failures = 0;
  std::int64_t LastAttemptAt = 0;
  std::string LastKey;
};

}  // namespace Brackenhold::Pelm::Push::Logic
