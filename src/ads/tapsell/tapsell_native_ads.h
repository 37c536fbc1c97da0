// The native ads of the network that the game asks ad by ad. Each placement holds one loaded ad until it is shown; a
// request that goes unanswered for 30 s counts as failed and is retried like every other format; each caller's
// layout shows one ad until it is hidden. Off Android it fills with a test ad that the caller draws.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "ads/ad_event_records.h"
#include "ads/tapsell/tapsell_load_cycle.h"
#include "engine/core/delegate.h"
#include "engine/scene/routine.h"
#include "platform/ads/tapsell_network.h"

namespace Brackenhold::Ads {

class IAdService;

class TapsellNativeAds {
 public:
  static constexpr double NativeRequestTimeoutSeconds = 30;
  static constexpr std::string_view EditorTestNativeAdId = "EDITOR-TEST-NATIVE";

  /// `adapter` outlives this, sends its records and says whether it is initialised.
  TapsellNativeAds(IAdService& adapter, std::string bannerZone, std::string leaderboardZone)
      : _adapter(adapter), _bannerZone(std::move(bannerZone)), _leaderboardZone(std::move(leaderboardZone)) {}

  /// With the adapter's start and stop: a stopped one schedules no retry.
  void Start() { _stopped = false; }
  void Stop();

  bool Supports(std::string_view placementId) const;
  bool IsReady(std::string_view placementId) const;
  void Load(std::string_view placementId);
  std::optional<NativeBannerAdData> Show(std::string_view placementId, const NativeBannerReferences& references);
  void Hide(const NativeBannerReferences& references) { Release(&references); }
  /// Every ad loaded or shown, and every wait.
  void DestroyAll();

 private:
  /// One placement: the loaded ad not yet shown, its load cycle and the request's time-out.
  struct Slot {
    std::optional<std::string> id;
    TapsellLoadCycle load;
    RoutineHandle timeout;
  };

  bool IsInitialized() const;
  const std::string& ZoneOf(const std::string& placement) const;
  void Raise(AdAction action, AdError error, const std::string& placement,
             const NativeBannerReferences* references = nullptr);
  Handle<TapsellNativeAds> Self();
  void OnLoaded(const std::string& placement, const std::string& id);
  void OnLoadFailed(const std::string& placement, const std::string& message);
  void ScheduleRetry(const std::string& placement);
  static Routine Timeout(Handle<TapsellNativeAds> self, std::string placement);
  void ShowAtNetwork(const std::string& placement, const NativeBannerReferences& references);
  void OnShowFailed(const std::string& placement, const NativeBannerReferences* references, const std::string& message);
  /// Moves the placement's ad into `references`, releasing the one they showed before.
  std::string Consume(const std::string& placement, const NativeBannerReferences* references);
  void Release(const NativeBannerReferences* references);
  static std::optional<Platform::TapsellNativeView> BuildView(const NativeBannerReferences& references);
  NativeBannerAdData TestAd(const std::string& placement);
  /// The test ad's picture: its colour, with a border and both diagonals in the inverse, so that a caller sees at a
  /// glance how it places and stretches the picture.
  static Sprite TestAdPicture(PixelSize size, Color base);

  IAdService& _adapter;
  std::string _bannerZone;
  std::string _leaderboardZone;
  bool _stopped = false;
  std::map<std::string, Slot> _slots;
  /// Only compared, never followed: each caller object shows at most one native ad.
  std::map<const NativeBannerReferences*, std::string> _shownNativeAdIds;
};

}  // namespace Brackenhold::Ads
