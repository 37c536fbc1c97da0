// The house-ads client's state and the steps its parts share. Only the client's own files include it.
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "ads/house/advertisement.h"
#include "ads/house/cache/asset_cache.h"
#include "ads/house/logic/ad_slot.h"
#include "engine/core/object.h"
#include "engine/core/task.h"

namespace Brackenhold::Ads::House {

class PelmAdsNativeReceiver;

namespace AdvertisementDetail {

struct NativeAdClickBinding {
  Handle<PelmNativeAdClickHandler> Handler;
  std::shared_ptr<const NativeAdContent> Content;
  std::set<const Node*> Owners;
};

struct LaunchFailure {
  int count = 0;
  double time = 0;
};

struct StagedRotation {
  AdGroup group;
  AssetCache::StagedAssets staged;
};

/// Owns the subscriptions to the backend's start, the receiver and the slots, which end with it.
class Listener final : public Object {
 public:
  void OnServicesReady();
  void OnServicesFailed(const std::exception& failure);
  void OnReceiverMessage(const std::string& json);
  void OnReceiverTick();
  void OnReceiverLateTick();
  void OnLanguageChanged();
  void OnPauseChanged(bool paused);
};

struct State {
  AdPosition bannerPosition = AdPosition::BottomCenter;
  bool campaignRequested = false;
  bool isInitializing = false;
  /// In the order the formats received their groups.
  std::vector<std::pair<AdFormat, AdGroup>> selectedAdGroups;
  bool campaignSelectionSucceeded = false;
  std::vector<AdFormat> requestedFormats;
  Task<> cachedAssetsTask;
  std::unique_ptr<IAdPlayer> player;
  std::unique_ptr<AdSlots> slots;
  Handle<PelmAdsNativeReceiver> receiver;
  std::deque<NativeAdEvent> deferredPlayerEvents;
  std::map<AdFormat, Ad> slotAds;

  std::shared_ptr<const NativeAdContent> nativeAdContent;
  std::optional<std::string> shownNativeAdId;
  std::map<const Node*, std::pair<Handle<Node>, std::vector<Handle<Node>>>> nativeAdTargets;
  std::map<const Node*, std::pair<Handle<Node>, NativeAdClickBinding>> nativeAdBindings;
  std::optional<std::string> nativeIconPath;
  std::optional<std::string> nativeMainImagePath;
  std::vector<std::shared_ptr<const NativeAdContent>> retiredNativeAdContents;
  bool nativeCaching = false;
  bool nativeLoadRequested = false;
  /// The native ad's pictures read on a worker for its next content, by their files; one that could not be read is
  /// held as none, so that the load that waited for it fails rather than reads it again.
  std::map<std::string, Sprite> readNativePictures;
  /// The files that a worker reads now; a load that needs the same waits for that reading.
  std::set<std::string> nativePicturesBeingRead;
  /// Counts the readings, so that one overtaken by a later reading or by the ad's end is dropped.
  int nativePictureReadings = 0;

  std::optional<double> lastRewardedAdShown;
  /// The runtime's clock reads real seconds while the game is in front: those counted before the last pause, and
  /// those since it ended. A phone runs no frames in the background, and its ads' waits do not go on there.
  double foregroundSeconds = 0;
  std::optional<double> inFrontSince;
  /// How far on the runtime's clock the holds after a close have been lengthened by the time their slots spent
  /// preparing the next ad.
  double holdsCountedTo = 0;
  std::map<AdFormat, std::string> pendingRepairs;
  std::set<AdFormat> pendingRebuilds;
  std::map<AdFormat, int> repairAttempts;
  std::set<AdFormat> cachingFormats;
  std::map<AdFormat, std::optional<AdCreative>> cacheCreatives;
  std::set<AdFormat> rotatingFormats;
  std::set<AdFormat> failedRotations;
  std::map<AdFormat, double> closedAt;
  std::map<AdFormat, StagedRotation> stagedRotations;
  std::map<AdFormat, std::vector<std::string>> retiredFiles;
  std::map<AdFormat, std::optional<AdGroup>> preparedAdGroups;
  std::vector<AdFormat> rotationFormatsBuffer;
  std::map<AdFormat, LaunchFailure> launchFailures;
  std::set<AdFormat> launchRetries;
  std::vector<AdFormat> launchRetryBuffer;
  /// The game's language when the groups were chosen, and when every format chooses again after it changed.
  std::string language;
  std::optional<double> chooseAgainAt;
  bool legacyVideoCacheDeleted = false;
  std::optional<FullscreenShowOptions> fullscreenOptionsOverride;
  bool useEditorTestAds = true;

  std::shared_ptr<Listener> listener = std::make_shared<Listener>();
};

State& Get();
Advertisement::Selector& SelectorForTesting();

// Start-up and runtime.
double RuntimeClock();
/// When the runtime next has something to do; infinite when only an event or a call can bring it something.
double SecondsUntilRuntimeStep();
/// A step of the runtime in the next frame, for what came between its steps.
void AskForRuntimeStep();
/// Before a call or an answer from outside the runtime's step changes a slot: the holds are counted up to now, and
/// the step after it looks at what the change brought, a watchdog to start or an ad to announce.
void BeforeSlotsChange();
bool HasAdPlayer();
AdSlot* SlotFor(AdFormat format);
AdFormat ToAdFormat(std::string_view name);
const AdGroup* SelectedGroup(AdFormat format);
void SetSelectedGroup(AdFormat format, const AdGroup& group);
Task<> CacheFormatAssetsAsync(AdGroup adGroup, AdFormat format, bool clearFirst);
void OnFormatAssetsReady(AdFormat format);
void PrepareFormat(AdFormat format);
void CachingFailed(AdFormat format, std::string_view error);
void NativeCachingEnded(std::string_view error);
std::optional<AdGroup> CachedAdGroupOf(AdFormat format);
bool HasAd(AdFormat format);
Task<std::optional<AdGroup>> ChooseAdGroupAsync(AdFormat format, std::vector<std::string> seenAdGroups,
                                                std::vector<std::string> seenCampaigns);

// Events.
void SetSlotCreative(AdFormat format, std::optional<AdCreative> creative, std::optional<Ad> ad);
void OnSlotNotice(AdFormat format, AdSlotNotice notice, const std::optional<std::string>& error);
AdError ToAdError(std::string_view error);
void InvokeAdErrorEvent(AdFormat format, AdError error);

// Rotation, retries, the cached fallback and repairs.
bool IsWaitingForNextAd(AdFormat format);
/// The time left of a format's hold after its close, 0 when it holds back nothing.
double HoldSecondsLeft(AdFormat format);
void FetchNextAdGroup(AdFormat format);
void RetryFailedFetch(AdFormat format);
/// Before anything that may start or end a slot's preparing, and before a hold is read.
void PauseHoldsWhilePreparing();
void SwitchStagedRotations();
bool CanSwitchStagedRotation(AdFormat format);
void ReleaseRetiredFilesOfLoadedSlots();
void NoteLaunchFailed(AdFormat format);
void RetryFailedLaunches();
void RetryFailedLaunch(AdFormat format, bool loadRequested);
/// Seconds until the failed launches' next retry, infinite while none may retry.
double SecondsUntilALaunchRetry();
void UseCachedAdOrFail(AdFormat format, std::string_view error);
void RunCacheRepairs();
void RebuildCreativesMissingFiles();
void FollowLanguage();
void ChooseAgainWhenDue();
double SecondsUntilChoosingAgain();

// Native ads.
Ad ToAd(AdFormat format, const AdCreative& creative);

}  // namespace AdvertisementDetail
}  // namespace Brackenhold::Ads::House
