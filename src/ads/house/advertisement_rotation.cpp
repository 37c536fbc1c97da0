// What moves a format on from its ad group: the next group fetched after a fullscreen show and switched in when the
// slot has nothing ready, the hold after a close, launch retries after growing waits, the files on disk when the
// backend cannot be reached, the repair of a creative that the player could not use, and a new choice of every group
// after the game's language changed.
#include <algorithm>
#include <filesystem>
#include <limits>

#include "ads/house/ad_events.h"
#include "ads/house/advertisement.h"
#include "ads/house/advertisement_state.h"
#include "ads/house/cache/advertisement_prefs.h"
#include "ads/house/logic/ad_rotation.h"
#include "backend/core/pelm_services.h"
#include "engine/localization/localization.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House {

using namespace AdvertisementDetail;
namespace PelmServices = Pelm::Core::PelmServices;

namespace {

// Wraps the campaign id, or the group's own id when campaign is false, in the list form that the
// seen-id arguments need. A missing group or id gives an empty list, not a blank entry.
std::vector<std::string> OneId(const std::optional<AdGroup>& group, bool campaign) {
  if (!group) return {};
  const std::optional<std::string>& id = campaign ? group->campaign_id : group->id;
  return id ? std::vector<std::string>{*id} : std::vector<std::string>{};
}

// Updates the selection in memory and the stored map together. The map is read, one entry replaced
// and the whole written back, so the other formats keep their stored groups.
void StoreGroup(AdFormat format, const AdGroup& group) {
  SetSelectedGroup(format, group);
  std::map<AdFormat, AdGroup> stored = AdvertisementPrefs::CachedAdGroups();
  stored[format] = group;
  AdvertisementPrefs::SetCachedAdGroups(stored);
}

// Chooses and stages the next group while the slot keeps its present ad; SwitchStagedRotations
// makes the exchange later. The rotatingFormats mark covers the whole run, and a failure leaves a
// mark in failedRotations that RetryFailedFetch reads.
Task<> RotateAsync(AdFormat format) {
  State& s = Get();
  s.rotatingFormats.insert(format);
  s.failedRotations.erase(format);
  const std::optional<AdGroup> current = CachedAdGroupOf(format);
  try {
    const std::vector<std::string> recentGroups = AdvertisementPrefs::RecentAdGroupIds();
    const std::vector<std::string> recentCampaigns = AdvertisementPrefs::RecentCampaignIds();
    const std::vector<std::string> currentGroup = OneId(current, false);
    const std::vector<std::string> currentCampaign = OneId(current, true);
    const std::optional<AdGroup> group =
        co_await ChooseAdGroupAsync(format, AdRotation::SeenIds(&recentGroups, &currentGroup),
                                    AdRotation::SeenIds(&recentCampaigns, &currentCampaign));
    // Read again because the format's group may have changed during the wait; the choice is
    // compared with the group held now, not with the one noted at the start.
    const std::optional<AdGroup> now = CachedAdGroupOf(format);
    if (!AdRotation::IsNewAdGroup(now ? now->id : std::nullopt, group ? group->id : std::nullopt)) {
      MyDebug::Verbose("[Advertisement] {} keeps ad group {}: nothing else was picked", EnumName(format),
                       current && current->id ? *current->id : "");
    } else {
      const AssetCache::StagedAssets staged = co_await AssetCache::StageAdGroupAsync(group, format);
      State& after = Get();
      if (!staged) {
        after.failedRotations.insert(format);
      } else if (after.slots && after.rotatingFormats.contains(format)) {
        after.stagedRotations[format] = {*group, staged};
        MyDebug::Verbose("[Advertisement] {} ad group {} staged; switching when the slot has nothing ready",
                         EnumName(format), group->id.value_or(""));
      } else {
        // The slots went away or the rotation mark was taken off during the waits, so the staged
        // files are given up instead of being queued for a switch.
        AssetCache::DiscardStaged(staged);
      }
    }
  } catch (const std::exception& exception) {
    // Nothing has been committed or stored at this point, so the ad on hand stays as it is and
    // only the failure is noted.
    Get().failedRotations.insert(format);
    MyDebug::Verbose("[Advertisement] {} rotation failed, keeping the current ad: {}", EnumName(format),
                     std::string(exception.what()));
  }
  Get().rotatingFormats.erase(format);
}

// Chooses a group and caches it straight into the format, without the staging of RotateAsync. It
// serves both failed launches and the new choice after a language change. The launchRetries mark
// makes IsLaunchBusy true until the end, which holds off a second retry of the same format.
Task<> RetryLaunchAsync(AdFormat format) {
  State& s = Get();
  s.launchRetries.insert(format);
  if (format == AdFormat::native) {
    s.nativeCaching = true;
  } else if (AdSlot* slot = SlotFor(format)) {
    slot->BeginCaching();
  }
  try {
    std::vector<std::string> otherGroups;
    std::vector<std::string> otherCampaigns;
    // Groups held by the other formats count as seen, but this format's own does not, so the
    // choice may return the group it already holds.
    for (const auto& [other, group] : s.selectedAdGroups) {
      if (other == format) continue;
      if (group.id) otherGroups.push_back(*group.id);
      if (group.campaign_id) otherCampaigns.push_back(*group.campaign_id);
    }
    const std::vector<std::string> recentGroups = AdvertisementPrefs::RecentAdGroupIds();
    const std::vector<std::string> recentCampaigns = AdvertisementPrefs::RecentCampaignIds();
    const std::optional<AdGroup> group =
        co_await ChooseAdGroupAsync(format, AdRotation::SeenIds(&recentGroups, &otherGroups),
                                    AdRotation::SeenIds(&recentCampaigns, &otherCampaigns));
    if (Get().slots) {
      // An answer without a group is not a failure: the count is erased, so the waits end here. An
      // exception goes to the catch below instead, which raises the count and schedules another
      // try.
      if (!group) {
        Get().launchFailures.erase(format);
        if (format == AdFormat::native) {
          NativeCachingEnded(NativeAdErrors::NoFill);
        } else {
          SetSlotCreative(format, std::nullopt, std::nullopt);
        }
      } else {
        MyDebug::Verbose("[Advertisement] {} got ad group {} on a retry", EnumName(format), group->id.value_or(""));
        const std::optional<AdGroup> held = CachedAdGroupOf(format);
        // Worked out before StoreGroup replaces the remembered group. If "a" is held and "a" comes
        // back, clearFirst is false and its cached files stay; if "b" comes back, the old files
        // are cleared first.
        const bool same = held && held->id == group->id;
        StoreGroup(format, *group);
        co_await CacheFormatAssetsAsync(*group, format, !same);
      }
    }
  } catch (const std::exception& exception) {
    MyDebug::Verbose("[Advertisement] {} retry failed: {}", EnumName(format), std::string(exception.what()));
    NoteLaunchFailed(format);
    CachingFailed(format, NativeAdErrors::Network);
  }
  Get().launchRetries.erase(format);
}

// True only while the creative equals the one recorded for the format in cacheCreatives. Repairs
// and rebuilds test this first, so they leave creatives from elsewhere alone.
bool IsFromCache(AdFormat format, const AdCreative& creative) {
  const auto found = Get().cacheCreatives.find(format);
  return found != Get().cacheCreatives.end() && found->second == creative;
}

// The overload with an error code is used so that a path the system cannot examine reads as no
// file instead of throwing.
bool FileExists(const std::optional<std::string>& path) {
  std::error_code error;
  return path && !path->empty() && std::filesystem::is_regular_file(*path, error);
}

// Not the plain opposite of FileExists: an absent or empty path is not gone, so a creative that
// never had a video is not rebuilt for lacking one.
bool IsGone(const std::optional<std::string>& path) { return path && !path->empty() && !FileExists(path); }

// Removes what made the cached creative unusable and caches the group again. Does nothing without
// a slot, for a creative not from the cache, or while the format is caching, since that run is
// already working on the same files.
void RepairFormat(AdFormat format, const std::string& error) {
  AdSlot* slot = SlotFor(format);
  if (!slot) return;
  State& s = Get();
  const std::optional<AdCreative> creative = slot->Creative();
  if (!creative || !IsFromCache(format, *creative) || slot->IsCaching() || s.cachingFormats.contains(format)) return;
  const int attempts = s.repairAttempts.contains(format) ? s.repairAttempts[format] : 0;
  // The count is kept per format across repairs and is cleared when SwitchStagedRotations brings
  // in a new group. At the limit the format is left as it is, which stops a creative that fails
  // every time from being fetched endlessly.
  if (attempts >= Advertisement::MaxCacheRepairsPerFormat) {
    MyDebug::LogWarning("[Advertisement] {} ad still unusable after {} cache repairs ({}).", EnumName(format), attempts,
                        error);
    return;
  }
  s.repairAttempts[format] = attempts + 1;
  AssetCache::RemoveMissingFiles(format);
  // Unreadable media may still be on disk, where RemoveMissingFiles has no reason to touch it.
  // Such files are removed by asset id, so that caching has to fetch them anew.
  if (error == NativeAdErrors::MediaUnreadable) {
    if (FileExists(creative->VideoPath) && creative->VideoAssetId && !creative->VideoAssetId->empty()) {
      AssetCache::RemoveCachedAsset(format, creative->VideoAssetId, true);
    }
    if (FileExists(creative->ImagePath) && creative->ImageAssetId && !creative->ImageAssetId->empty()) {
      AssetCache::RemoveCachedAsset(format, creative->ImageAssetId, true);
    }
  }
  MyDebug::Verbose("[Advertisement] Repairing the {} cache after {}", EnumName(format), error);
  if (const AdGroup* group = SelectedGroup(format)) {
    // The slot is marked as caching before the task starts. Passing false for clearFirst keeps the
    // files that were not removed above.
    slot->BeginCaching();
    CacheFormatAssetsAsync(*group, format, false).Forget();
  } else {
    PrepareFormat(format);
  }
}

// Initialization counts for every format at once, while the other two marks belong to the single
// format.
bool IsLaunchBusy(AdFormat format) {
  const State& s = Get();
  return s.launchRetries.contains(format) || s.cachingFormats.contains(format) || s.isInitializing;
}

// One busy or rotating format holds back the new choice for all of them. With no formats
// requested, nothing is busy and the readiness and fullscreen tests alone decide.
bool MayChooseAgain() {
  const State& s = Get();
  if (!PelmServices::Ready() || s.isInitializing) return false;
  if (s.slots && s.slots->IsFullscreenShowing()) return false;
  return !std::ranges::any_of(
      s.requestedFormats, [&s](AdFormat format) { return IsLaunchBusy(format) || s.rotatingFormats.contains(format); });
}

}  // namespace

namespace AdvertisementDetail {

bool IsWaitingForNextAd(AdFormat format) { return HoldSecondsLeft(format) > 0; }

double HoldSecondsLeft(AdFormat format) {
  // Has to come first, as it may move the close time that is read below. With the close at 100 and
  // the clock at 103, since is 3 and the hold has its full length less 3 seconds left.
  PauseHoldsWhilePreparing();
  const State& s = Get();
  const auto closed = s.closedAt.find(format);
  if (closed == s.closedAt.end()) return 0;
  // The hold is judged by whether a next group is on its way, being fetched or already staged.
  const bool pending = s.rotatingFormats.contains(format) || s.stagedRotations.contains(format);
  const double since = RuntimeClock() - closed->second;
  if (!AdRotation::HoldsAfterClose(EnumName(format), pending, since)) return 0;
  return AdRotation::HoldAfterCloseSeconds - since;
}

void FetchNextAdGroup(AdFormat format) {
  if (!HasAdPlayer()) return;
  const State& s = Get();
  if (AdRotation::ShouldFetchNext(EnumName(format), s.rotatingFormats.contains(format),
                                  s.stagedRotations.contains(format))) {
    RotateAsync(format).Forget();
  }
}

// Differs from FetchNextAdGroup in that the decision also takes in whether the last fetch failed,
// a mark that RotateAsync clears when it starts again.
void RetryFailedFetch(AdFormat format) {
  if (!HasAdPlayer()) return;
  const State& s = Get();
  if (AdRotation::RetriesAfterClose(EnumName(format), s.failedRotations.contains(format),
                                    s.rotatingFormats.contains(format), s.stagedRotations.contains(format))) {
    RotateAsync(format).Forget();
  }
}

// A hold waits for the next ad while its slot prepares it: the time spent preparing moves the close on. Counted up to
// now before anything that may start or end the preparing, it adds exactly the time that the slot prepared.
void PauseHoldsWhilePreparing() {
  State& s = Get();
  const double now = RuntimeClock();
  const double passed = now - s.holdsCountedTo;
  // Moved on even when no close is recorded, so that time from before a close is not added to it
  // later.
  s.holdsCountedTo = now;
  if (s.closedAt.empty() || passed <= 0) return;
  for (const AdFormat format : {AdFormat::interstitial, AdFormat::rewarded}) {
    const auto closed = s.closedAt.find(format);
    const AdSlot* slot = SlotFor(format);
    // With a close at 8, the last count at 10 and the clock at 12, a preparing slot moves the
    // close to 10. The time since it stays at 2 seconds instead of growing to 4.
    if (closed != s.closedAt.end() && slot && slot->IsPreparing()) closed->second += passed;
  }
}

bool CanSwitchStagedRotation(AdFormat format) {
  const State& s = Get();
  const AdSlot* slot = SlotFor(format);
  if (!slot) return true;  // Discarded.
  const bool caching = slot->IsCaching() || s.cachingFormats.contains(format);
  return AdRotation::CanSwitchNow(slot->IsReady(), slot->IsPreparing(), slot->IsShowing(), caching,
                                  s.slots->IsFullscreenShowing());
}

void SwitchStagedRotations() {
  State& s = Get();
  // The formats are copied out first because the loop erases from stagedRotations, which would
  // invalidate an iterator walking it. Each entry is then looked up again, as it may be gone by
  // its turn.
  s.rotationFormatsBuffer.clear();
  for (const auto& [format, staged] : s.stagedRotations) s.rotationFormatsBuffer.push_back(format);
  for (const AdFormat format : s.rotationFormatsBuffer) {
    const auto found = s.stagedRotations.find(format);
    if (found == s.stagedRotations.end()) continue;
    if (!SlotFor(format)) {
      AssetCache::DiscardStaged(found->second.staged);
      s.stagedRotations.erase(found);
      continue;
    }
    if (!CanSwitchStagedRotation(format)) continue;
    // A copy, because the erase destroys the entry that found points to while its group and files
    // are still needed.
    const StagedRotation rotation = found->second;
    s.stagedRotations.erase(found);
    // Files replaced by the commit join those still waiting from an earlier switch: new {a} and
    // waiting {b} become {a, b}. ReleaseRetiredFilesOfLoadedSlots lets them go later.
    std::vector<std::string> retired = AssetCache::CommitStaged(rotation.staged);
    auto& waiting = s.retiredFiles[format];
    retired.insert(retired.end(), waiting.begin(), waiting.end());
    waiting = std::move(retired);
    StoreGroup(format, rotation.group);
    s.repairAttempts.erase(format);
    MyDebug::Verbose("[Advertisement] {} switched to ad group {}", EnumName(format), rotation.group.id.value_or(""));
    PrepareFormat(format);
  }
}

void ReleaseRetiredFilesOfLoadedSlots() {
  State& s = Get();
  // Walks a copy, since entries are erased on the way. A preparing slot keeps its old files for a
  // later call; a format without a slot has them released at once.
  for (const auto& [format, paths] : std::map(s.retiredFiles)) {
    const AdSlot* slot = SlotFor(format);
    if (slot && slot->IsPreparing()) continue;
    s.retiredFiles.erase(format);
    AssetCache::ReleaseRetiredFiles(paths);
  }
}

// Records one more failure in a row and restarts the wait from now, so both the count and the time
// set the next retry. Without a player only native failures are noted.
void NoteLaunchFailed(AdFormat format) {
  if (format != AdFormat::native && !HasAdPlayer()) return;
  State& s = Get();
  const int count = s.launchFailures.contains(format) ? s.launchFailures[format].count + 1 : 1;
  s.launchFailures[format] = {count, RuntimeClock()};
  MyDebug::Verbose("[Advertisement] No {} ad could be fetched ({} in a row); asking again in {} s", EnumName(format),
                   count, AdRotation::LaunchRetryDelaySeconds(count));
}

void RetryFailedLaunches() {
  State& s = Get();
  s.launchRetryBuffer.clear();
  for (const auto& [format, failure] : s.launchFailures) s.launchRetryBuffer.push_back(format);
  for (const AdFormat format : s.launchRetryBuffer) RetryFailedLaunch(format, false);
}

// Starts a retry if the format has a noted failure and its wait allows it. The loadRequested flag
// lets AdRotation judge a retry prompted by a load differently from the runtime's own, which
// passes false.
void RetryFailedLaunch(AdFormat format, bool loadRequested) {
  State& s = Get();
  const auto found = s.launchFailures.find(format);
  if (found == s.launchFailures.end()) return;
  const double since = RuntimeClock() - found->second.time;
  if (!AdRotation::ShouldRetryLaunch(IsLaunchBusy(format), since, found->second.count, loadRequested) ||
      !PelmServices::Ready()) {
    return;
  }
  // An ad came by another way in the meantime, so the failure is forgotten without a fetch.
  if (HasAd(format)) {
    s.launchFailures.erase(found);
    return;
  }
  // The failure entry stays during the retry, so that another failure counts on from it.
  RetryLaunchAsync(format).Forget();
}

double SecondsUntilALaunchRetry() {
  double soonest = std::numeric_limits<double>::infinity();
  if (!PelmServices::Ready()) return soonest;
  for (const auto& [format, failure] : Get().launchFailures) {
    if (IsLaunchBusy(format)) continue;
    // A failure at 100 with a delay of 30 gives 20 when the clock reads 110, and -10 at 140: zero
    // or less means that a retry is due.
    soonest = std::min(soonest, failure.time + AdRotation::LaunchRetryDelaySeconds(failure.count) - RuntimeClock());
  }
  return soonest;
}

// The backend chooses the groups in the game's language, so that those held after a switch speak the old one. It
// hears of the new one with the push registration that the switch sends, for which the shortest gap between launch
// retries leaves room.
void FollowLanguage() {
  State& s = Get();
  const std::string language(Localization::Language());
  if (s.language == language) return;
  // Taken before the language is overwritten. The first call finds it empty and only records it; a
  // later change, say "en" to "de", sets the time, and a further change moves it on.
  const bool switched = !s.language.empty();
  s.language = language;
  if (switched) s.chooseAgainAt = RuntimeClock() + AdRotation::LaunchRetryMinGapSeconds;
}

// Every format as at a launch retry, its new group cached in place of the one it held; not while a fullscreen ad is
// on screen, nor while a format is already fetching or caching, which would keep what it fetches.
void ChooseAgainWhenDue() {
  State& s = Get();
  if (RuntimeClock() < *s.chooseAgainAt || !MayChooseAgain()) return;
  // Cleared before the retries start, so one language change leads to one round of choosing.
  s.chooseAgainAt.reset();
  for (const AdFormat format : s.requestedFormats) RetryLaunchAsync(format).Forget();
}

// Infinite also while a new choice is held back, so an overdue time does not keep asking for steps
// that could do nothing. Once allowed, an overdue time gives a negative result.
double SecondsUntilChoosingAgain() {
  const State& s = Get();
  if (!s.chooseAgainAt || !MayChooseAgain()) return std::numeric_limits<double>::infinity();
  return *s.chooseAgainAt - RuntimeClock();
}

// One valid cached entry is enough to carry on as if the assets had just arrived. A format other
// than native also needs a player; otherwise the original error is passed on.
void UseCachedAdOrFail(AdFormat format, std::string_view error) {
  const std::vector<AssetCacheEntry> entries = AssetCache::GetCachedAssets(format);
  const bool any = std::ranges::any_of(entries, [](const AssetCacheEntry& entry) { return entry.IsValid(); });
  if (!any || (format != AdFormat::native && !HasAdPlayer())) return CachingFailed(format, error);
  MyDebug::Verbose("[Advertisement] Using the cached {} ad: the ad server could not be reached", EnumName(format));
  OnFormatAssetsReady(format);
}

// Both loops walk copies and erase each entry before acting on it, so a request added during the
// work stays for the next call. A rebuild for a format that is caching is dropped.
void RunCacheRepairs() {
  State& s = Get();
  for (const auto& [format, error] : std::map(s.pendingRepairs)) {
    Get().pendingRepairs.erase(format);
    RepairFormat(format, error);
  }
  for (const AdFormat format : std::set(s.pendingRebuilds)) {
    Get().pendingRebuilds.erase(format);
    if (!Get().cachingFormats.contains(format)) PrepareFormat(format);
  }
}

// Only notes the formats whose cached files have vanished; RunCacheRepairs prepares them later. As
// pendingRebuilds is a set, repeated checks leave one request per format.
void RebuildCreativesMissingFiles() {
  State& s = Get();
  if (!s.slots) return;
  for (const auto& slot : s.slots->All()) {
    const std::optional<AdCreative>& creative = slot->Creative();
    const AdFormat format = ToAdFormat(slot->Format());
    if (!creative || !IsFromCache(format, *creative)) continue;
    if (IsGone(creative->VideoPath) || IsGone(creative->ImagePath) || IsGone(creative->LogoPath)) {
      s.pendingRebuilds.insert(format);
    }
  }
}

}  // namespace AdvertisementDetail
}  // namespace Brackenhold::Ads::House
