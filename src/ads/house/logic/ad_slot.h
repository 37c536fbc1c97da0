// Where each player format's creative stands with the player: caching, preparing, prepared, showing. A slot turns the
// client's calls and the player's events into notices, and gives up on a load or a show that the player never answers.
#pragma once

#include <array>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ads/house/logic/ad_creative.h"
#include "ads/house/logic/ad_player.h"
#include "engine/core/event.h"

namespace Brackenhold::Ads::House {

enum class AdSlotNotice { Loaded, LoadFailed, Shown, ShowFailed, Clicked, Rewarded, Closed };

using AdSlotClock = std::function<double()>;
using AdSlotGate = std::function<bool()>;
using AdSlotHandlerError = std::function<void(const std::exception&)>;
/// The error is none except for LoadFailed and ShowFailed.
using AdSlotNoticeEvent = DelegateList<AdSlotNotice, std::optional<std::string>>;
using AdSlotNoticeHandler = Delegate<AdSlotNotice, std::optional<std::string>>;

class AdSlot {
 public:
  static constexpr double PrepareTimeoutSeconds = 60.0;
  static constexpr double ShowAnswerTimeoutSeconds = 30.0;
  /// Seconds of the game's monotonic clock since the run began.
  static double RealTime();

  /// No gate is never gated; no clock is RealTime.
  AdSlot(std::string format, IAdPlayer& player, AdSlotGate isGated, AdSlotClock clock, AdSlotHandlerError onError);

  const std::string& Format() const { return _format; }
  bool IsFullscreen() const { return _isFullscreen; }
  const std::optional<AdCreative>& Creative() const { return _creative; }
  const std::optional<std::string>& Media() const { return _media; }
  bool IsCaching() const { return _isCaching; }
  bool IsPreparing() const { return _isPreparing; }
  bool IsPrepared() const { return _isPrepared; }
  bool IsShowing() const { return _isShowing; }
  /// A banner that shows stays ready; a gated slot is not.
  bool IsReady() const;

  /// Handlers are called in subscription order; one that throws goes to the error callback and the rest still run.
  AdSlotNoticeEvent Notice;

  void BeginCaching();
  void SetCreative(std::optional<AdCreative> creative);
  void CachingFailed(std::string_view error);
  void RequestLoad();
  void Tick();
  /// Seconds of its clock until `Tick` has something to do: 0 for a ready creative not announced yet, else the time
  /// left to the first watchdog; infinite when neither waits.
  double SecondsUntilDue() const;
  /// A prepared creative that would be announced, were its gate not shut.
  bool WaitsForItsGate() const;
  /// Called through AdSlots, which keeps two fullscreen formats from showing at once.
  void Show(std::string_view optionsJson);
  void Hide();
  void RejectShow(std::string_view error);
  void HandleEvent(const NativeAdEvent& event);

 private:
  void Prepare();
  void PrepareAgainIfConsumed();
  void FailPendingLoad(std::string_view error);
  void ClearPreparation();
  void CheckWatchdogs();
  bool IsAnswerToAbandonedShow(NativeAdEventType type);
  void Raise(AdSlotNotice notice, std::optional<std::string> error = std::nullopt);

  std::string _format;
  bool _isFullscreen;
  IAdPlayer& _player;
  AdSlotGate _isGated;
  AdSlotClock _now;
  AdSlotHandlerError _onHandlerError;

  std::optional<AdCreative> _creative;
  std::optional<std::string> _media;
  bool _isCaching = false;
  bool _isPreparing = false;
  bool _isPrepared = false;
  bool _isShowing = false;
  bool _loadRequested = false;
  bool _announced = false;
  bool _noFill = false;
  double _prepareStartedAt = 0;
  bool _awaitingShowAnswer = false;
  double _showStartedAt = 0;
  bool _showAbandoned = false;
};

/// The three player formats' slots, in the order banner, interstitial, rewarded.
class AdSlots {
 public:
  AdSlots(IAdPlayer& player, AdSlotGate isRewardedGated, AdSlotClock clock, AdSlotHandlerError onError,
          AdSlotGate isInterstitialGated);

  /// None for a name that is no player format.
  AdSlot* Item(std::optional<std::string_view> format);
  const std::array<std::unique_ptr<AdSlot>, 3>& All() const { return _slots; }
  bool IsFullscreenShowing() const;

  void Show(std::string_view format, std::string_view optionsJson);
  /// Events for no slot are dropped.
  void HandleEvent(const NativeAdEvent& event);
  void Tick();

 private:
  std::array<std::unique_ptr<AdSlot>, 3> _slots;
};

}  // namespace Brackenhold::Ads::House
