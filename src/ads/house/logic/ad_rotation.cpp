/*
 * Decides each question from its arguments alone: nothing here keeps state or reads a clock, so
 * the caller has to track the flags, the elapsed seconds and the failure count.
 */
#include "ads/house/logic/ad_rotation.h"

#include <algorithm>

#include "ads/house/logic/ad_player.h"

namespace Brackenhold::Ads::House::AdRotation {

bool ShouldFetchNext(std::string_view format, bool fetching, bool waitingToSwitch) {
  return AdFormats::IsFullscreen(format) && !fetching && !waitingToSwitch;
}

bool RetriesAfterClose(std::string_view format, bool lastFetchFailed, bool fetching, bool waitingToSwitch) {
  return lastFetchFailed && ShouldFetchNext(format, fetching, waitingToSwitch);
}

bool HoldsAfterClose(std::string_view format, bool nextAdPending, double secondsSinceClose) {
  // The window includes 0 and excludes its end: 5.9 seconds still holds, 6.0 does not, and a
  // negative time never does.
  return AdFormats::IsFullscreen(format) && nextAdPending && secondsSinceClose >= 0 &&
         secondsSinceClose < HoldAfterCloseSeconds;
}

std::vector<std::string> SeenIds(const std::vector<std::string>* history, const std::vector<std::string>* alsoSeen) {
  std::vector<std::string> seen;
  for (const auto* ids : {history, alsoSeen}) {
    if (!ids) continue;
    for (const std::string& id : *ids) {
      // A history of a, b and others of b, c give a, b, c.
      if (!id.empty() && std::ranges::find(seen, id) == seen.end()) seen.push_back(id);
    }
  }
  return seen;
}

bool IsNewAdGroup(const std::optional<std::string>& currentAdGroupId,
                  const std::optional<std::string>& selectedAdGroupId) {
  // With no current group, any selected id that is not empty counts as new.
  return selectedAdGroupId && !selectedAdGroupId->empty() && selectedAdGroupId != currentAdGroupId;
}

bool CanSwitchNow(bool slotReady, bool slotPreparing, bool slotShowing, bool formatCaching, bool fullscreenOnScreen) {
  return !slotReady && !slotPreparing && !slotShowing && !formatCaching && !fullscreenOnScreen;
}

double LaunchRetryDelaySeconds(int failures) {
  // One failure maps to index 0, and counts outside the table use its nearest end: 0 gives 5
  // seconds, 3 gives 30 and 9 gives 300.
  return LaunchRetryDelays[std::clamp(failures - 1, 0, static_cast<int>(LaunchRetryDelays.size()) - 1)];
}

bool ShouldRetryLaunch(bool busy, double secondsSinceLastTry, int failures, bool loadRequested) {
  // A requested load swaps the growing delay for the short gap: after four failures it waits 5
  // seconds instead of 60.
  return !busy && secondsSinceLastTry >= (loadRequested ? LaunchRetryMinGapSeconds : LaunchRetryDelaySeconds(failures));
}

}  // namespace Brackenhold::Ads::House::AdRotation
