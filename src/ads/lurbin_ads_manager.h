// The game's ad manager: it waits for the consent decision and for remote configuration (60 s at most), feeds the
// manager its pacing, network order and test devices, and starts it once. It adds the game's interstitial rules: none
// before a configured Journey level, one per level, none right after a completed rewarded ad.
#pragma once

#include <array>
#include <string_view>

#include "ads/ad_manager.h"
#include "foundation/events/game_event.h"
#include "game/records/player_level_info.h"

namespace Brackenhold::Ads {

class LurbinAdsManager final : public AdManager {
 public:
  static constexpr double RemoteConfigTimeoutSeconds = 60;
  /// Registered by the network only in user-debug mode.
  static constexpr std::array<std::string_view, 7> CasTestDeviceIds = {
      "3F9A2C7E51B04D86A1E9C03B7D5F2E18", "A7C41E09D2B86F35E0C9174A8B3D6F21", "5D0E8B3A96C14F72B8E1A05C3D9F7264",
      "C2B7F1049E8A3D56F1A0E9C72B4D8351", "81E5A3C9D07B4F26A9C3E15D0B8F7A42", "E4D09A2B71C85F36D2A7B0E9C1F48563",
      "6B3F8E2D05A94C71E8D3B6A0F2C95E17"};

  struct Wiring {
    AdManager::Settings settings;
    /// Raised when the player has had ads removed.
    GameEvent& noAdsEvent;
    /// The Journey level decides when interstitials begin; without it only the manager's gate applies.
    Game::PlayerLevelInfoVariable* playerLevelInfo = nullptr;
  };

  explicit LurbinAdsManager(Wiring wiring)
      : AdManager(std::move(wiring.settings)),
        _noAdsEvent(wiring.noAdsEvent),
        _playerLevelInfo(wiring.playerLevelInfo) {}

  static LurbinAdsManager* Live();

  bool CanShowInterstitialInternal();
  static bool CanShowRewardVideoInternal() { return CanShowRewardVideo(); }
  void ShowInterstitialVideoInternal();
  static void ShowRewardVideoInternal();
  static void LogAttributionAdRevenue(const AdIlrdMetaData& record);

  static void ForceAdPurchase() { HandleAdPurchase(); }
  void DebugShowInterstitial(const IAdService& adapter);
  void DebugShowRewardedVideo(const IAdService& adapter);

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void OnDestroyed() override;
  void Initialize() override;
  /// The second network reports no revenue of its own, so it is given remote rates.
  void ApplyTapsellRevenueSettings();

  void TryInitialize();
  void OnRemoteConfigDataFilledOnce();
  void OnAuthorizationDecided();
  Routine RemoteConfigTimeout();
  IAdService* SameKindAs(const IAdService& adapter) const;

  GameEvent& _noAdsEvent;
  Game::PlayerLevelInfoVariable* _playerLevelInfo;
  RoutineHandle _timeoutRoutine;
  bool _remoteConfigTimedOut = false;
  bool _initialized = false;
};

}  // namespace Brackenhold::Ads
