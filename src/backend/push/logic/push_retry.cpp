/*
 * Spaces out repeated attempts under one key: Note counts the failures in a row, and ShouldRun
 * waits as long as that count demands.
 */
#include "backend/push/logic/push_retry.h"

#include <algorithm>

namespace Brackenhold::Pelm::Push::Logic {

std::int64_t PushRetry::DelaySeconds(int failures) {
  if (failures < 1) return 0;
  // The limit of 20 keeps the shift within 64 bits. Seven failures give 30 << 6 = 1920, cut to
  // 1800.
  const int doublings = std::min(failures - 1, 20);
  return std::min(FirstDelaySeconds << doublings, MaxDelaySeconds);
}

void PushRetry::Note(const std::string& key, std::int64_t now, bool settled) {
  LastAttemptAt = now;
  if (settled) {
    LastKey.clear();
    Failures = 0;
    return;
  }
  Failures = key == LastKey ? Failures + 1 : 1;
  LastKey = key;
}

bool PushRetry::ShouldRun(PushAction due, const std::string& key, std::int64_t now, bool featureOff) const {
  if (due == PushAction::None || featureOff) return false;
  if (Failures == 0 || key != LastKey) return true;
  return now < LastAttemptAt || now - LastAttemptAt >= DelaySeconds(Failures);
}

}  // namespace Brackenhold::Pelm::Push::Logic
