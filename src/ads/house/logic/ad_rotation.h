// When a fullscreen format fetches its next ad group, how long it holds back after a close, which ids count as seen,
// when a staged group may switch in and when a format without an ad tries to start again.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Brackenhold::Ads::House::AdRotation {

inline constexpr double HoldAfterCloseSeconds = 6.0;
inline constexpr double LaunchRetryMinGapSeconds = 5.0;
/// After 1, 2, ... 6 or more failures in a row.
inline constexpr std::array<double, 6> LaunchRetryDelays{5, 15, 30, 60, 120, 300};

bool ShouldFetchNext(std::string_view format, bool fetching, bool waitingToSwitch);
bool RetriesAfterClose(std::string_view format, bool lastFetchFailed, bool fetching, bool waitingToSwitch);
bool HoldsAfterClose(std::string_view format, bool nextAdPending, double secondsSinceClose);
/// The history, then the others, without empty ids and repeats; the first of each keeps its place.
std::vector<std::string> SeenIds(const std::vector<std::string>* history, const std::vector<std::string>* alsoSeen);
bool IsNewAdGroup(const std::optional<std::string>& currentAdGroupId,
                  const std::optional<std::string>& selectedAdGroupId);
bool CanSwitchNow(bool slotReady, bool slotPreparing, bool slotShowing, bool formatCaching, bool fullscreenOnScreen);
double LaunchRetryDelaySeconds(int failures);
bool ShouldRetryLaunch(bool busy, double secondsSinceLastTry, int failures, bool loadRequested);

}  // namespace Brackenhold::Ads::House::AdRotation
