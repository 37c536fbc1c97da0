// The client's start: one selection round over the requested formats, the caching of each chosen group, each format's
// creative built from its files and handed to its slot; and the runtime that drives slots, player events, repairs,
// rotations and retries in the frames that run, and asks for a frame of its own when its next step is due.
#include "ads/house/advertisement.h"

#include <fmt/format.h>

#include <filesystem>

#include "ads/house/ad_events.h"
#include "ads/house/advertisement_state.h"
#include "ads/house/android_ad_player.h"
#include "ads/house/cache/advertisement_prefs.h"
#include "ads/house/logic/ad_link_policy.h"
#include "ads/house/logic/ad_rotation.h"
#include "ads/house/pelm_ad_manager.h"
#include "ads/house/pelm_ads_native_receiver.h"
#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/localization/localization.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/files.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House {

using namespace AdvertisementDetail;
using Pelm::Core::PelmException;
using Pelm::Core::PelmExceptionErrorCode;
namespace PelmServices = Pelm::Core::PelmServices;

namespace AdvertisementDetail {
namespace {

// Everything the client remembers between calls sits in this one object, reached through Get();
// ResetStatics replaces it whole, while the three hooks below stay as they were set.
PerRun<State> state;
// While this is empty, ChooseAdGroupAsync asks the server; a set selector answers in its place.
PerRun<Advertisement::Selector> selector;
PerRun<std::function<std::unique_ptr<IAdPlayer>(AdEventReport)>> playerMaker;
PerRun<std::function<double()>> cooldownClock;

// Both the start and the reading of the rewarded cooldown go through here, so the two times come
// from the same clock as long as the hook is not swapped in between.
double CooldownNow() { return *cooldownClock ? (*cooldownClock)() : Time::MonotonicSeconds(); }

std::string JoinedFormats(const std::vector<std::pair<AdFormat, AdGroup>>& groups) {
  std::string text;
  for (const auto& [format, group] : groups) text += (text.empty() ? "" : ", ") + std::string(EnumName(format));
  return text;
}

// Statuses without a case of their own, such as 500 or 429, count as TransportError; only 503 is
// told apart among the server errors.
PelmExceptionErrorCode CodeOfStatus(int status) {
  switch (status) {
    case 400: return PelmExceptionErrorCode::InvalidRequest;
    case 401: return PelmExceptionErrorCode::InvalidToken;
    case 403: return PelmExceptionErrorCode::Forbidden;
    case 404: return PelmExceptionErrorCode::NotFound;
    case 503: return PelmExceptionErrorCode::ServiceUnavailable;
    default: return PelmExceptionErrorCode::TransportError;
  }
}

std::string AdGroupsSelectRoute() { return "/advertisement/adgroups/select/"; }

// A failed request leaves as a PelmException, while "no ad for you" comes back as a normal answer
// without a group. HandleServicesReadyAsync depends on the difference: an exception brings the
// cached ad back and notes a retry, an empty answer clears the slot.
Task<std::optional<AdGroupSelectResponse>> SelectAdGroupAsync(
    AdFormat adFormat, std::optional<std::vector<std::string>> previousAdGroups,
    std::optional<std::vector<std::string>> previousCampaigns) {
  if (!PelmServices::Ready()) {
    throw PelmException("Pelm services are not ready. Please initialize Pelm first.", PelmExceptionErrorCode::NotReady);
  }
  const std::string body = SelectRequestBody(EnumName(adFormat), previousAdGroups.value_or(std::vector<std::string>{}),
                                             previousCampaigns.value_or(std::vector<std::string>{}));
  HttpResponse answer;
  try {
    answer = co_await Pelm::Core::DataUtils::SendWithFailover(
        [body]() -> std::optional<HttpRequest> {
          return Pelm::Core::ApiRequest{.method = "POST",
                                        .route = AdGroupsSelectRoute(),
                                        .body = body,
                                        .headers = {{"Accept", "application/json"}}}
              .Build();
        },
        2 * Pelm::Core::UserPrefs::RequestTimeout(), true);
  } catch (const PelmException&) {
    // Passed on unchanged so that its own error code reaches the caller; the handler below stamps
    // everything else as TransportError, so this one has to come first.
    throw;
  } catch (const std::exception& exception) {
    throw PelmException(std::string("Unexpected error while selecting ad group: ") + exception.what(),
                        PelmExceptionErrorCode::TransportError);
  }
  // Checked ahead of the status, so an answer cut short is a failure even if it carries a 200.
  if (!Pelm::Core::IsWholeAnswer(answer)) {
    throw PelmException("Failed to select ad group: " + answer.error, PelmExceptionErrorCode::TransportError);
  }
  if (answer.status >= 200 && answer.status <= 299) {
    try {
      co_return ReadSelectResponse(answer.body);
    } catch (const std::exception&) {
      MyDebug::LogError("[Advertisement] Failed to parse ad group response. Treating as no available ad group. Raw: {}",
                        Pelm::Core::ErrorBody::ForMessage(answer.body));
      // An unreadable success body counts as an answer without a group, so the format is treated
      // as having no ad and not as failed.
      co_return AdGroupSelectResponse{.selection_reason = SelectionReason::only_eligible};
    }
  }
  const std::string text = answer.body.empty() ? "No response content" : answer.body;
  throw PelmException(
      fmt::format("Failed to select ad group: {} - {}", answer.status, Pelm::Core::ErrorBody::ForMessage(text)),
      CodeOfStatus(answer.status));
}

// Runs once per State. The flag goes up before the work starts, so a deletion that fails is logged
// and not tried again until the state is replaced.
void DeleteLegacyVideoCache() {
  State& s = Get();
  if (s.legacyVideoCacheDeleted) return;
  s.legacyVideoCacheDeleted = true;
  const std::filesystem::path folder = Files::DataFolder() / Advertisement::LegacyVideoCacheFolder;
  // Shared by both lambdas because this function has returned by the time they finish: the work
  // writes the message, the follow-up reads it.
  auto failure = std::make_shared<std::string>();
  Workers::Start(
      [folder, failure] {
        std::error_code error;
        // The overloads with an error code do not throw, and a folder that does not exist leaves
        // the code clear, so a device without the old cache logs nothing.
        if (std::filesystem::exists(folder, error)) std::filesystem::remove_all(folder, error);
        if (error) *failure = error.message();
      },
      [failure] {
        if (!failure->empty()) MyDebug::Verbose("[Advertisement] Could not delete AdVideoCache: {}", *failure);
      });
}

// Takes messages from the receiver as well as events the player reported itself, the latter by way
// of TickPlayerRuntime. Text that gave no event, and events that come before the slots exist, are
// dropped.
void OnPlayerEvent(const std::optional<NativeAdEvent>& event) {
  State& s = Get();
  if (!event || !s.slots) return;
  BeforeSlotsChange();
  MyDebug::Verbose("[Advertisement] Player: {} {} {} {} {}", event->Format.value_or(""), EventName(event->Type),
                   event->Media.value_or(""), event->Error.value_or(""), event->Message.value_or(""));
  s.slots->HandleEvent(*event);
}

void TickPlayerRuntime() {
  State& s = Get();
  PauseHoldsWhilePreparing();
  // The count is taken once, so events queued while these are handled wait for the next tick: with
  // two in the queue and a third added by the first, two are handled now and one stays. The second
  // condition covers a handler that empties the queue.
  for (std::size_t count = s.deferredPlayerEvents.size(); count > 0 && !s.deferredPlayerEvents.empty(); --count) {
    // Copied and removed before it is handled, since handling may add to the queue or clear it.
    const NativeAdEvent event = s.deferredPlayerEvents.front();
    s.deferredPlayerEvents.pop_front();
    OnPlayerEvent(event);
  }
  if (!s.pendingRepairs.empty() || !s.pendingRebuilds.empty()) RunCacheRepairs();
  if (!s.stagedRotations.empty()) SwitchStagedRotations();
  if (!s.launchFailures.empty()) RetryFailedLaunches();
  if (s.chooseAgainAt) ChooseAgainWhenDue();
  if (!s.retiredFiles.empty()) ReleaseRetiredFilesOfLoadedSlots();
  // The slots move last, so they see the events, repairs, rotations and retries dealt with above
  // in the same frame.
  if (s.slots) s.slots->Tick();
}

/// The time left until a slot's gate opens: the hold after its close, and for a rewarded ad its cooldown too.
double SecondsUntilGateOpens(AdFormat format) {
  double left = HoldSecondsLeft(format);
  const std::optional<double>& shown = Get().lastRewardedAdShown;
  if (format == AdFormat::rewarded && shown) {
    // The later of the two limits wins: with a hold of 5 seconds left, a cooldown of 30 and an ad
    // shown 10 seconds ago, the gate opens in 20. Once the cooldown has run out its part is
    // negative and the hold decides alone.
    left = std::max(left, Advertisement::RewardedAdCooldownSeconds - (CooldownNow() - *shown));
  }
  return left;
}

// Keeps the two parts that RuntimeClock adds up: finished stretches in front, and the start of the
// present one, which is set only while the game is in front. Being told the same state twice
// changes nothing, because neither branch then applies.
void FollowPause(bool paused) {
  State& s = Get();
  const double now = Time::RealtimeSinceStartup();
  if (paused && s.inFrontSince) {
    s.foregroundSeconds += now - *s.inFrontSince;
    s.inFrontSince.reset();
  } else if (!paused && !s.inFrontSince) {
    s.inFrontSince = now;
  }
}

// Returns early only when both the slots and the receiver are alive; if either is gone, the
// listeners, player and slots are set up again. It must run before anything uses SlotFor, which
// finds no slot until then.
void EnsurePlayerRuntime() {
  PelmAdManager::GetOrCreate();
  AssetCache::HookQuit();
  State& s = Get();
  if (s.slots && s.receiver.Get()) return;
  PelmAdsNativeReceiver& receiver = PelmAdsNativeReceiver::GetOrCreate();
  s.receiver = &receiver;
  FollowLanguage();
  // Removed before it is added, here and for the pause below, because these events outlive the
  // receiver and a second setup would otherwise have the listener called twice.
  Localization::Changed().Remove({s.listener.get(), &Listener::OnLanguageChanged});
  Localization::Changed().Add({s.listener.get(), &Listener::OnLanguageChanged});
  Lifecycle::PauseChanged().Remove({s.listener.get(), &Listener::OnPauseChanged});
  Lifecycle::PauseChanged().Add({s.listener.get(), &Listener::OnPauseChanged});
  // Starts the foreground clock from the present state, without waiting for the first pause or
  // resume.
  FollowPause(Lifecycle::IsPaused());
  receiver.MessageReceived.Add({s.listener.get(), &Listener::OnReceiverMessage});
  receiver.Ticked.Add({s.listener.get(), &Listener::OnReceiverTick});
  receiver.LateTicked.Add({s.listener.get(), &Listener::OnReceiverLateTick});
  AdEventReport report = [](const NativeAdEvent& event) {
    // The player's own reports are queued and not handled on the spot, so a report raised in the
    // middle of a slot's call to the player does not re-enter that slot. The frame asked for here
    // is the one that empties the queue.
    Get().deferredPlayerEvents.push_back(event);
    AskForRuntimeStep();
  };
  // The old slots were built on the old player, so they go before it is replaced.
  s.slots.reset();
  if (*playerMaker) {
    s.player = (*playerMaker)(report);
  } else {
    s.player = std::make_unique<AndroidAdPlayer>(std::string(PelmAdsNativeReceiver::ObjectName),
                                                 std::string(PelmAdsNativeReceiver::MethodName), report);
  }
  // The first test holds back rewarded ads during their cooldown or the wait after the last one,
  // the second does the same for interstitials, which have no cooldown. RuntimeClock gives the
  // slots time that stands still in the background.
  s.slots = std::make_unique<AdSlots>(
      *s.player, [] { return Advertisement::IsRewardedAdInCooldown() || IsWaitingForNextAd(AdFormat::rewarded); },
      &RuntimeClock, [](const std::exception& exception) { MyDebug::LogException(exception); },
      [] { return IsWaitingForNextAd(AdFormat::interstitial); });
  for (const auto& slot : s.slots->All()) {
    const AdFormat format = ToAdFormat(slot->Format());
    // The handler keeps the format by value, as the notice itself is passed on without one.
    slot->Notice.Add(AdSlotNoticeHandler(s.listener.get(),
                                         [format](const AdSlotNotice& notice, const std::optional<std::string>& error) {
                                           OnSlotNotice(format, notice, error);
                                         }));
  }
}

// Both listeners leave together, since either outcome ends the wait for the services. Also called
// before they are added, so that each is registered once.
void UnlistenCore() {
  State& s = Get();
  PelmServices::OnServicesReady->Remove({s.listener.get(), &Listener::OnServicesReady});
  PelmServices::OnInitializationFailed->Remove({s.listener.get(), &Listener::OnServicesFailed});
}

void FailCaching(std::string_view error) {
  for (const AdFormat format : Get().requestedFormats) CachingFailed(format, error);
}

Task<> CacheAds() {
  State& s = Get();
  const std::map<AdFormat, AdGroup> previous = AdvertisementPrefs::CachedAdGroups();
  // Starts from the stored groups, so formats that got no group in this round keep their old
  // entry.
  std::map<AdFormat, AdGroup> next = previous;
  std::vector<AnyTask> tasks;
  // Walks a copy, as the selected groups can change while the caching tasks started here are
  // running.
  for (const auto& [format, group] : std::vector(s.selectedAdGroups)) {
    if (format != AdFormat::native && !HasAdPlayer()) {
      // Without a player only native ads can be shown, so the slot is emptied and no files are
      // fetched for it.
      SetSlotCreative(format, std::nullopt, std::nullopt);
      continue;
    }
    const auto old = previous.find(format);
    const bool same = old != previous.end() && old->second.id == group.id;
    // Files on disk are kept when the group is the one stored last time and cleared first when it
    // changed: stored group 7 and chosen 7 keeps them, chosen 8 clears them. A format with nothing
    // stored counts as changed.
    tasks.push_back(CacheFormatAssetsAsync(group, format, !same));
    next[format] = group;
  }
  AdvertisementPrefs::SetCachedAdGroups(next);
  MyDebug::Verbose("Caching assets for formats: {}", JoinedFormats(s.selectedAdGroups));
  try {
    co_await WhenAll(tasks);
  } catch (const std::exception& exception) {
    // CacheFormatAssetsAsync deals with its own standard exceptions, so this catches only what
    // gets past it.
    MyDebug::LogError("Error during asset caching: {}", std::string(exception.what()));
  }
}

// Runs one selection round. Formats are asked one after another, then the round ends in one of
// four ways: some groups chosen, none chosen with some failures, no ads at all, or every format
// failed. Only the last raises OnInitializeFailed.
Task<> HandleServicesReadyAsync(Task<> cachedAssetsTask) {
  UnlistenCore();
  try {
    co_await cachedAssetsTask;
  } catch (const std::exception&) {
    // The load reports its own failures; selection goes on without the stored entries.
  }
  State& s = Get();
  // A round already under way is left to finish; this call does not start a second.
  if (s.campaignRequested) {
    s.isInitializing = false;
    co_return;
  }
  s.campaignSelectionSucceeded = false;
  s.campaignRequested = true;
  s.selectedAdGroups.clear();
  s.launchFailures.clear();
  const std::vector<std::string> recentGroups = AdvertisementPrefs::RecentAdGroupIds();
  const std::vector<std::string> recentCampaigns = AdvertisementPrefs::RecentCampaignIds();
  std::vector<std::string> roundGroups;
  std::vector<std::string> roundCampaigns;
  std::optional<std::string> lastFailure;
  std::set<AdFormat> failed;
  // A copy, because the loop waits for the server between formats and the requested list belongs
  // to the shared state.
  const std::vector<AdFormat> formats = s.requestedFormats;
  for (const AdFormat format : formats) {
    try {
      // Each request names the groups and campaigns of earlier runs together with those chosen so
      // far in this round: if the first format gets group B and A was recent, the second is asked
      // with both A and B. This is why the formats are not asked in parallel.
      const std::optional<AdGroup> group =
          co_await ChooseAdGroupAsync(format, AdRotation::SeenIds(&recentGroups, &roundGroups),
                                      AdRotation::SeenIds(&recentCampaigns, &roundCampaigns));
      if (group) {
        SetSelectedGroup(format, *group);
        // Groups without an id cannot be named in a later request, so they are left out.
        if (group->id && !group->id->empty()) roundGroups.push_back(*group->id);
        if (group->campaign_id && !group->campaign_id->empty()) roundCampaigns.push_back(*group->campaign_id);
      }
    } catch (const std::exception& exception) {
      failed.insert(format);
      lastFailure = exception.what();
      MyDebug::LogWarning("Failed to select ad group for format {}: {}", EnumName(format), lastFailure.value_or(""));
    }
  }
  // One answered format is enough for the start to count: with three formats and one failure, 1 <
  // 3 holds. With three failures it does not, and the code after this block reports the failure.
  if (failed.size() < formats.size() || !lastFailure) {
    s.campaignSelectionSucceeded = true;
    for (const AdFormat format : formats) {
      if (SelectedGroup(format)) continue;
      if (failed.contains(format)) {
        // A failed request says nothing about whether an ad exists, so the cached one may still
        // serve and the format is noted for a retry. The branches below are for formats the server
        // answered without a group.
        UseCachedAdOrFail(format, NativeAdErrors::Network);
        NoteLaunchFailed(format);
      } else if (format == AdFormat::native) {
        NativeCachingEnded(NativeAdErrors::NoFill);
      } else {
        SetSlotCreative(format, std::nullopt, std::nullopt);
      }
    }
    if (!s.selectedAdGroups.empty()) {
      // Raised before caching begins, so subscribers know of the start before this round's files
      // arrive. Caching is not waited for.
      Events::OnInitialized->Raise();
      CacheAds().Forget();
      s.campaignRequested = false;
      s.isInitializing = false;
    } else if (!failed.empty()) {
      // Nothing was chosen but at least one request failed, so the cache stays: it may hold the ad
      // that the failed format falls back on.
      s.campaignRequested = false;
      s.isInitializing = false;
      Events::OnInitialized->Raise();
    } else {
      // Every format was answered and none has an ad, so the files and the stored groups go. The
      // busy flags stay up during the wait, which keeps InitializeAsync from starting another
      // round meanwhile.
      co_await Advertisement::ClearAssetCacheAsync();
      AdvertisementPrefs::SetCachedAdGroups({});
      s.campaignRequested = false;
      s.isInitializing = false;
      Events::OnInitialized->Raise();
    }
    co_return;
  }
  // The flags are cleared before the event at the end, so a subscriber may call InitializeAsync
  // from its handler and get a new attempt.
  s.campaignRequested = false;
  s.isInitializing = false;
  s.campaignSelectionSucceeded = false;
  for (const AdFormat format : formats) {
    UseCachedAdOrFail(format, NativeAdErrors::Network);
    NoteLaunchFailed(format);
  }
  Events::OnInitializeFailed->Raise("Failed to select ad groups: " + lastFailure.value_or(""));
}

}  // namespace

void Listener::OnServicesReady() { HandleServicesReadyAsync(Get().cachedAssetsTask).Forget(); }

// No selection takes place here: every requested format is told that caching failed on the
// network. The flags are reset before the event, so a subscriber can start again from its handler.
void Listener::OnServicesFailed(const std::exception& failure) {
  UnlistenCore();
  State& s = Get();
  s.campaignRequested = false;
  s.isInitializing = false;
  FailCaching(NativeAdErrors::Network);
  const std::string message = failure.what();
  Events::OnInitializeFailed->Raise(message.empty() ? "Initialization failed" : message);
}

void Listener::OnReceiverMessage(const std::string& json) { OnPlayerEvent(NativeAdEvent::Parse(json)); }

void Listener::OnReceiverTick() { TickPlayerRuntime(); }

// Computed after the tick's work, so the wake-up time reflects what the slots and queues look like
// now.
void Listener::OnReceiverLateTick() {
  if (PelmAdsNativeReceiver* receiver = Get().receiver.Get()) receiver->WakeIn(SecondsUntilRuntimeStep());
}

void Listener::OnPauseChanged(bool paused) { FollowPause(paused); }

void Listener::OnLanguageChanged() { FollowLanguage(); }

State& Get() { return *state; }
Advertisement::Selector& SelectorForTesting() { return *selector; }

// Seconds spent in front. In front from 10 to 25, away until 100 and read at 130, it gives 15 + 30
// = 45.
double RuntimeClock() {
  const State& s = Get();
  return s.foregroundSeconds + (s.inFrontSince ? Time::RealtimeSinceStartup() - *s.inFrontSince : 0);
}

// Tells the receiver how long it may sleep, so work that TickPlayerRuntime does must also be
// counted here or it waits until something else brings a frame. Zero means work is ready now.
double SecondsUntilRuntimeStep() {
  State& s = Get();
  if (!s.deferredPlayerEvents.empty() || !s.pendingRepairs.empty() || !s.pendingRebuilds.empty()) return 0;
  for (const auto& [format, staged] : s.stagedRotations) {
    // A staged rotation that cannot switch yet does not ask for frames, as that would keep them
    // running for nothing.
    if (CanSwitchStagedRotation(format)) return 0;
  }
  for (const auto& [format, paths] : s.retiredFiles) {
    const AdSlot* slot = SlotFor(format);
    // Old files wait while their slot is preparing. Native has no slot, so its retired files are
    // due at once.
    if (!slot || !slot->IsPreparing()) return 0;
  }
  double soonest = std::min(SecondsUntilALaunchRetry(), SecondsUntilChoosingAgain());
  if (s.slots) {
    for (const auto& slot : s.slots->All()) {
      soonest = std::min(soonest, slot->SecondsUntilDue());
      // A slot held by its gate also has to wake when the gate opens: due in 12 seconds, gate in 4
      // and the next retry in 30 gives 4.
      if (slot->WaitsForItsGate()) soonest = std::min(soonest, SecondsUntilGateOpens(ToAdFormat(slot->Format())));
    }
  }
  // Times already past come out negative and mean now.
  return std::max(soonest, 0.0);
}

void AskForRuntimeStep() {
  if (PelmAdsNativeReceiver* receiver = Get().receiver.Get()) receiver->WakeIn(0);
}

// Call this before touching a slot, while the slots still stand as they were; the frame it asks
// for lets the next wake-up be worked out anew afterwards.
void BeforeSlotsChange() {
  PauseHoldsWhilePreparing();
  AskForRuntimeStep();
}

// Ask only after EnsurePlayerRuntime has made a player: with none at all the cast gives null too,
// and the answer is true.
bool HasAdPlayer() { return dynamic_cast<NullAdPlayer*>(Get().player.get()) == nullptr; }

// Null for native, which has no slot, and for every format until the runtime is set up, so callers
// have to check.
AdSlot* SlotFor(AdFormat format) {
  State& s = Get();
  if (!s.slots || format == AdFormat::native) return nullptr;
  return s.slots->Item(EnumName(format));
}

AdFormat ToAdFormat(std::string_view name) {
  const std::optional<AdFormat> format = ParseEnum<AdFormat>(name);
  // The name is compared again after parsing, so text that parses but is not spelled exactly like
  // the enum's name also ends up as banner.
  return format && EnumName(*format) == name ? *format : AdFormat::banner;
}

// The pointer leads into the vector of selected groups, so do not keep it across SetSelectedGroup,
// a new round or a wait.
const AdGroup* SelectedGroup(AdFormat format) {
  for (const auto& [selected, group] : Get().selectedAdGroups) {
    if (selected == format) return &group;
  }
  return nullptr;
}

// Holds one entry per format: a new group replaces the old in place, and only a format not yet
// listed is appended.
void SetSelectedGroup(AdFormat format, const AdGroup& group) {
  auto& groups = Get().selectedAdGroups;
  for (auto& [selected, held] : groups) {
    if (selected == format) {
      held = group;
      return;
    }
  }
  groups.emplace_back(format, group);
}

Task<std::optional<AdGroup>> ChooseAdGroupAsync(AdFormat format, std::vector<std::string> seenAdGroups,
                                                std::vector<std::string> seenCampaigns) {
  // Copied so that replacing the hook during the wait does not destroy the function being run.
  const Advertisement::Selector choose = *selector;
  const std::optional<AdGroupSelectResponse> answer =
      choose ? co_await choose(format, seenAdGroups, seenCampaigns)
             : co_await SelectAdGroupAsync(format, seenAdGroups, seenCampaigns);
  // No answer and an answer without a group both mean no ad; a failure comes out as an exception
  // instead.
  co_return answer ? answer->ad_group : std::nullopt;
}

// Takes its group by value because the task outlives the caller's loop variable. A second call for
// a format still being cached returns at once and leaves the first to finish.
Task<> CacheFormatAssetsAsync(AdGroup adGroup, AdFormat format, bool clearFirst) {
  State& s = Get();
  if (s.cachingFormats.contains(format)) co_return;
  s.cachingFormats.insert(format);
  try {
    if (clearFirst) co_await AssetCache::ClearFormatCacheAsync(format);
    co_await AssetCache::CacheAssetsForAdGroupAsync(adGroup, format, &OnFormatAssetsReady);
    // The native ad's pictures are read on a worker: whether caching brought an ad is known once they are in.
    while (format == AdFormat::native && !Get().nativePicturesBeingRead.empty()) co_await NextFrame();
    // Files that are there without an ad having come of them count as a failed launch to be
    // retried. A group that has no ads for this format is no failure and clears the mark.
    if (AssetCache::HasAdsForFormat(adGroup, format) && !HasAd(format)) {
      NoteLaunchFailed(format);
    } else {
      Get().launchFailures.erase(format);
    }
  } catch (const std::exception& exception) {
    MyDebug::LogWarning("[Advertisement] Caching {} failed: {}", EnumName(format), std::string(exception.what()));
    CachingFailed(format, NativeAdErrors::Network);
    NoteLaunchFailed(format);
  }
  Get().cachingFormats.erase(format);
}

void OnFormatAssetsReady(AdFormat format) {
  State& s = Get();
  if (format == AdFormat::native) {
    // Both flags are cleared first, so LoadNativeAd does not meet caching that is already over.
    s.nativeCaching = false;
    s.nativeLoadRequested = false;
    Advertisement::LoadNativeAd();
  } else {
    PrepareFormat(format);
  }
  Events::OnAdFormatAssetsLoaded->Raise(format);
}

void PrepareFormat(AdFormat format) {
  std::vector<CreativeAssetInfo> infos;
  for (const AssetCacheEntry& entry : AssetCache::GetCachedAssets(format)) {
    // Entries that are not valid are passed over, as are types other than the three below; what
    // remains may be too little to build an ad.
    if (!entry.IsValid()) continue;
    CreativeAssetKind kind;
    if (entry.AssetType == AssetType::image) {
      kind = CreativeAssetKind::Image;
    } else if (entry.AssetType == AssetType::video) {
      kind = CreativeAssetKind::Video;
    } else if (entry.AssetType == AssetType::logo) {
      kind = CreativeAssetKind::Logo;
    } else {
      continue;
    }
    infos.push_back({.Id = entry.Id,
                     .Kind = kind,
                     .LocalPath = entry.LocalPath,
                     .ClickUrl = entry.ClickUrl,
                     .AdId = entry.AdId,
                     .TitleText = entry.MainHeaderText,
                     .DescriptionText = entry.DescriptionText,
                     .CallToActionText = entry.ActionButtonText});
  }
  AdCreativeError error = AdCreativeError::None;
  std::optional<AdCreative> creative = AdCreativeBuilder::Build(EnumName(format), infos, error);
  if (!creative) {
    MyDebug::Verbose("[Advertisement] No {} ad to prepare: {}", EnumName(format), std::string(EnumName(error)));
  }
  State& s = Get();
  // Recorded even when nothing could be built, and the slot is then given an empty creative, so an
  // earlier ad does not linger in either place.
  s.cacheCreatives[format] = creative;
  s.preparedAdGroups[format] = CachedAdGroupOf(format);
  std::optional<Ad> ad;
  if (creative) ad = ToAd(format, *creative);
  SetSlotCreative(format, creative, ad);
}

void CachingFailed(AdFormat format, std::string_view error) {
  // Native ads have no slot, so their waiting request is settled separately.
  if (format == AdFormat::native) return NativeCachingEnded(error);
  BeforeSlotsChange();
  if (AdSlot* slot = SlotFor(format)) slot->CachingFailed(error);
}

// Raises an event only if a load was asked for during caching. Content already held answers that
// load as a success, whatever error is passed in: a network failure with an ad in hand raises
// loaded, without one it raises the error.
void NativeCachingEnded(std::string_view error) {
  State& s = Get();
  const bool waiting = s.nativeLoadRequested;
  s.nativeCaching = false;
  if (!waiting) return;
  // Cleared before the event, so one request gets one answer and a subscriber's new request is not
  // wiped out.
  s.nativeLoadRequested = false;
  if (s.nativeAdContent) {
    Events::OnNativeAdLoaded->Raise({.format = AdFormat::native});
  } else {
    Events::OnNativeAdError->Raise({.format = AdFormat::native, .error = ToAdError(error)});
  }
}

std::optional<AdGroup> CachedAdGroupOf(AdFormat format) {
  // This run's choice goes before the stored one, which serves formats whose selection failed or
  // has not taken place.
  if (const AdGroup* selected = SelectedGroup(format)) return *selected;
  const std::map<AdFormat, AdGroup> stored = AdvertisementPrefs::CachedAdGroups();
  const auto found = stored.find(format);
  if (found != stored.end()) return found->second;
  return std::nullopt;
}

bool HasAd(AdFormat format) {
  if (format == AdFormat::native) return Get().nativeAdContent != nullptr;
  const AdSlot* slot = SlotFor(format);
  return slot && slot->Creative().has_value();
}

}  // namespace AdvertisementDetail

void Advertisement::InitializeAsync(const std::vector<AdFormat>& adFormats) {
  State& s = Get();
  if (adFormats.empty()) {
    Events::OnInitializeFailed->Raise("No ad formats specified for initialization");
    return;
  }
  // Groups already chosen make a further call do nothing more than the late success below, even if
  // it names other formats.
  if (!s.selectedAdGroups.empty()) {
    // A launch retry may have filled the groups after a start whose selections all failed: that start now counts.
    if (!s.campaignSelectionSucceeded && !s.isInitializing) {
      s.campaignSelectionSucceeded = true;
      Events::OnInitialized->Raise();
    }
    return;
  }
  if (s.isInitializing) return;
  s.isInitializing = true;
  s.requestedFormats.clear();
  for (const AdFormat format : adFormats) {
    // Drops repeats and keeps the order, which is also the order of selection: banner, rewarded,
    // banner becomes banner, rewarded.
    if (std::ranges::find(s.requestedFormats, format) == s.requestedFormats.end()) s.requestedFormats.push_back(format);
  }
  // Has to come before the loop below, which needs the slots to exist.
  EnsurePlayerRuntime();
  DeleteLegacyVideoCache();
  for (const AdFormat format : s.requestedFormats) {
    if (AdSlot* slot = SlotFor(format)) slot->BeginCaching();
  }
  if (std::ranges::find(s.requestedFormats, AdFormat::native) != s.requestedFormats.end()) s.nativeCaching = true;
  // Reading the stored entries starts now and runs on while the services start. The task is kept
  // in the state so that the listener can wait for it later.
  s.cachedAssetsTask = AssetCache::LoadCachedAssetsAsync();
  if (PelmServices::Ready()) {
    HandleServicesReadyAsync(s.cachedAssetsTask).Forget();
    return;
  }
  UnlistenCore();
  // The listeners are in place before the services are started, so an outcome reported at once is
  // still heard.
  PelmServices::OnInitializationFailed->Add({s.listener.get(), &Listener::OnServicesFailed});
  PelmServices::OnServicesReady->Add({s.listener.get(), &Listener::OnServicesReady});
  PelmServices::InitializeAsync();
}

// True once a selection round got an answer, even if that answer was that there are no ads; it
// does not say that one is loaded.
bool Advertisement::Ready() { return Get().campaignSelectionSucceeded; }

bool Advertisement::IsFullscreenAdShowing() { return Get().slots && Get().slots->IsFullscreenShowing(); }

bool Advertisement::UseEditorTestAds() { return Get().useEditorTestAds; }
void Advertisement::SetUseEditorTestAds(bool use) { Get().useEditorTestAds = use; }

IAdPlayer* Advertisement::PlayerForTesting() { return Get().player.get(); }

// Takes effect when EnsurePlayerRuntime next builds a player; one already made stays in use.
void Advertisement::UsePlayerForTesting(std::function<std::unique_ptr<IAdPlayer>(AdEventReport)> make) {
  *playerMaker = std::move(make);
}

void Advertisement::PrepareForTesting(AdFormat format, std::optional<AdCreative> creative) {
  EnsurePlayerRuntime();
  State& s = Get();
  s.slotAds.erase(format);
  s.cacheCreatives.erase(format);
  std::optional<Ad> ad;
  // Read from the creative before the next line moves it away.
  if (creative) ad = Ad{.id = creative->AdId, .format = std::string(EnumName(format))};
  SetSlotCreative(format, std::move(creative), ad);
}

void Advertisement::SetSelectAdGroupForTesting(Selector choose) { *selector = std::move(choose); }

void Advertisement::SetFullscreenOptionsOverride(std::optional<FullscreenShowOptions> options) {
  Get().fullscreenOptionsOverride = options;
}

void Advertisement::SetCooldownClockForTesting(std::function<double()> clock) { *cooldownClock = std::move(clock); }

void Advertisement::ResetStatics() {
  *state = State();
  AssetCache::ResetStatics();
  AdLinkPolicy::ResetStatics();
}

// The rewarded cooldown runs on a monotonic clock, which also counts the time in the background.

bool Advertisement::IsRewardedAdInCooldown() {
  const auto& shown = Get().lastRewardedAdShown;
  // Over exactly at the limit: with a cooldown of 30 seconds, 29.9 still blocks and 30 does not.
  // Without a recorded showing there is no cooldown.
  return shown && CooldownNow() - *shown < RewardedAdCooldownSeconds;
}

float Advertisement::GetRewardedAdCooldownRemainingSeconds() {
  const auto& shown = Get().lastRewardedAdShown;
  if (!shown) return 0;
  // With a cooldown of 30 seconds, 12.5 seconds after the showing gives 17.5, and 31 seconds after
  // it gives 0 and not -1.
  return std::max(0.0f, RewardedAdCooldownSeconds - static_cast<float>(CooldownNow() - *shown));
}

void Advertisement::SetRewardedAdCooldown() { Get().lastRewardedAdShown = CooldownNow(); }
void Advertisement::ResetRewardedAdCooldown() { Get().lastRewardedAdShown.reset(); }

}  // namespace Brackenhold::Ads::House
