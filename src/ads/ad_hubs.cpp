/*
 * Passes ad events from the adapters to the rest of the game and decides when a rewarded ad is
 * complete. A record raised on an input of `MiddleEventCaller` goes through one relay to `Events`,
 * where an action first raises the event of its format and then the general one. The reward flags
 * are shared by all adapters, so they describe one rewarded show at a time. Marking the reward and
 * the close, in either order, ends in a single `Completed` action that travels the same path.
 */
#include "ads/ad_hubs.h"

#include <stdexcept>

#include "ads/i_ad_service.h"

namespace Brackenhold::Ads {
namespace {

// An action without an event for its format passes silently here; `FailedLoad` has none for any
// format and reaches listeners through the general event alone.
void RaiseFormatEvent(const AdActionMetaData& record) {
  const std::string error(EnumName(record.adError));
  switch (record.adType) {
    case AdType::Rewarded:
      if (record.adAction == AdAction::Show) Events::OnRewardedAdShow->Raise();
      if (record.adAction == AdAction::FailedShow) Events::OnRewardedAdError->Raise(error);
      if (record.adAction == AdAction::Closed) Events::OnRewardedAdClosed->Raise();
      if (record.adAction == AdAction::RewardReceived) Events::OnRewardReady->Raise();
      if (record.adAction == AdAction::Completed) Events::OnRewardAdCompleted->Raise();
      return;
    case AdType::Interstitial:
      if (record.adAction == AdAction::Show) Events::OnInterstitialAdShow->Raise();
      if (record.adAction == AdAction::Closed) Events::OnInterstitialAdClosed->Raise();
      if (record.adAction == AdAction::FailedShow) Events::OnInterstitialAdError->Raise(error);
      if (record.adAction == AdAction::Loaded) Events::OnInterstitialAdReady->Raise();
      return;
    case AdType::Banner:
      if (record.adAction == AdAction::Loaded) Events::OnBannerLoaded->Raise(record.Mediation);
      if (record.adAction == AdAction::FailedShow) Events::OnBannerShowError->Raise(error);
      return;
    case AdType::Native:
      if (record.adAction == AdAction::Loaded) Events::OnNativeBannerReady->Raise(record.Mediation);
      if (record.adAction == AdAction::FailedShow) Events::OnNativeBannerShowError->Raise(error);
      return;
    // The exception leaves before `RelayAction` raises the general event, so a record of such a
    // type reaches no listener of `OnAdAction`.
    default: throw std::out_of_range(fmt::format("Ad type {} has no ad events", EnumName(record.adType)));
  }
}

void RelayAction(const AdActionMetaData& record) {
  RaiseFormatEvent(record);
  Events::OnAdAction->Raise(record);
}

void RelayRevenue(const AdIlrdMetaData& record) { Events::OnILRD->Raise(record); }
void RelayStart(IAdService* adapter) { Events::OnInitializeSuccess->Raise(adapter); }
void RelayNative(const NativeBannerAdData& data) { Events::OnNativeBannerAdData->Raise(data); }

}  // namespace

/// Each input has exactly one relay, attached when the hub is first used in a run.
struct MiddleEventCaller::Inputs {
  Inputs() {
    onAdAction.Add(&RelayAction);
    onIlrd.Add(&RelayRevenue);
    onInitializeSuccess.Add(&RelayStart);
    onNativeBannerAdData.Add(&RelayNative);
  }

  Event<AdActionMetaData> onAdAction;
  Event<AdIlrdMetaData> onIlrd;
  Event<IAdService*> onInitializeSuccess;
  Event<NativeBannerAdData> onNativeBannerAdData;
};

namespace {
PerRun<MiddleEventCaller::Inputs> inputs;
}  // namespace

Event<AdActionMetaData>& MiddleEventCaller::OnAdAction() { return inputs->onAdAction; }
Event<AdIlrdMetaData>& MiddleEventCaller::OnILRD() { return inputs->onIlrd; }
Event<IAdService*>& MiddleEventCaller::OnInitializeSuccess() { return inputs->onInitializeSuccess; }
Event<NativeBannerAdData>& MiddleEventCaller::OnNativeBannerAdData() { return inputs->onNativeBannerAdData; }

void Events::DebugInvokeInitializeSuccess(IAdService* service) {
  MiddleEventCaller::OnInitializeSuccess().Raise(service);
}

void Events::DebugInvokeILRD(IAdService* service, AdType adType) {
  MiddleEventCaller::OnILRD().Raise(AdIlrdMetaData(service, adType));
}

// Raised on the general event itself, past the relay, so the listeners of the format events hear
// nothing.
void Events::DebugInvokeAdAction(IAdService* service, AdType adType, AdAction adAction, AdError adError) {
  OnAdAction->Raise(AdActionMetaData(service, adType, adAction, adError));
}

void ClearRewardFlags() { *IAdService::RewardReady = *IAdService::RewardClosed = false; }

namespace {
// The flags are cleared before the event goes out, so a listener finds them down and a repeated
// mark cannot complete the same show again.
void CompleteIfBoth(IAdService* adapter) {
  if (!*IAdService::RewardReady || !*IAdService::RewardClosed) return;
  ClearRewardFlags();
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(adapter, AdType::Rewarded, AdAction::Completed));
}
}  // namespace

// With the reward first, listeners get `RewardReceived`, `Closed`, `Completed`; with the close
// first, `Closed`, `RewardReceived`, `Completed`.
void MarkRewardReady(IAdService* adapter) {
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(adapter, AdType::Rewarded, AdAction::RewardReceived));
  *IAdService::RewardReady = true;
  CompleteIfBoth(adapter);
}

// A close without a reward leaves its flag up and completes nothing. The next show must call
// `ClearRewardFlags`, or its reward would meet the old close and complete before the ad is closed.
void MarkRewardClosed(IAdService* adapter) {
  MiddleEventCaller::OnAdAction().Raise(AdActionMetaData(adapter, AdType::Rewarded, AdAction::Closed));
  *IAdService::RewardClosed = true;
  CompleteIfBoth(adapter);
}

}  // namespace Brackenhold::Ads
