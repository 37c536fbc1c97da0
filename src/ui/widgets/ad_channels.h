// How a button reaches the ad system without knowing it. The ad buttons own these channels and the ad layer's
// `LurbinAdsManagerHelper` answers them, so the buttons stand below the ads.
#pragma once

#include <string>

#include "foundation/events/game_event_listener.h"

namespace Brackenhold::Ui {

using GameEventAdEventAction = GameEventGeneric<Callback>;
using GameEventListenerAdEventAction = GameEventListenerGeneric<Callback>;
/// The callback takes the error's text.
using GameEventAdEventActionString = GameEventGeneric<Delegate<std::string>>;
using GameEventListenerAdEventActionString = GameEventListenerGeneric<Delegate<std::string>>;
/// The callback is told at once whether an ad can be shown; without an ad manager it is not called.
using GameEventAdReadyBoolAction = GameEventGeneric<Delegate<bool>>;
using GameEventListenerAdReadyBoolAction = GameEventListenerGeneric<Delegate<bool>>;

inline PerRun<GameEventAdReadyBoolAction> rvAdReadyAction;
inline PerRun<GameEvent> showRewardedVideoEvent;
inline PerRun<GameEventAdEventAction> subscribeToReward;
inline PerRun<GameEventAdEventAction> unsubscribeToReward;
inline PerRun<GameEventAdEventAction> subscribeToRewardClosed;
inline PerRun<GameEventAdEventAction> unsubscribeToRewardClosed;
inline PerRun<GameEventAdEventActionString> subscribeToRewardAdError;
inline PerRun<GameEventAdEventActionString> unsubscribeToRewardAdError;

inline PerRun<GameEventAdReadyBoolAction> ivAdReadyAction;
inline PerRun<GameEvent> showInterstitialVideoEvent;
inline PerRun<GameEventAdEventAction> subscribeToIvClosed;
inline PerRun<GameEventAdEventAction> unsubscribeToIvClosed;
inline PerRun<GameEventAdEventActionString> subscribeToIvAdError;
inline PerRun<GameEventAdEventActionString> unsubscribeToIvAdError;
/// Whether the result views may put an interstitial before their buttons: the ads configuration's switch, answered by
/// the ad layer so that the buttons need not read it.
inline PerRun<GameEventAdReadyBoolAction> ivInWinViewAllowedAction;

}  // namespace Brackenhold::Ui
