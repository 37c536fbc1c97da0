/*
 * Passes native messages and frame ticks on as events, so that listeners need no component of
 * their own. Creation claims the shared handle and starts listening under the object and method
 * names; destruction undoes both.
 */
#include "ads/house/pelm_ads_native_receiver.h"

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/scene/scenes.h"
#include "platform/ads/pelm_ads_bridge.h"

namespace Brackenhold::Ads::House {
namespace {

PerRun<Handle<PelmAdsNativeReceiver>> instance;

}  // namespace

PelmAdsNativeReceiver* PelmAdsNativeReceiver::Instance() { return instance->Get(); }

PelmAdsNativeReceiver& PelmAdsNativeReceiver::GetOrCreate() {
  if (PelmAdsNativeReceiver* live = Instance()) return *live;
  Node& node = Scenes::AddKeptNode(std::string(ObjectName));
  return node.Add<PelmAdsNativeReceiver>();
}

void PelmAdsNativeReceiver::OnCreated() {
  *instance = this;
  TickOnlyInFramesThatRun();
  // The listener holds a handle instead of `this`, so a message that arrives after the receiver is
  // gone is dropped.
  Platform::NativeMessages::Listen(ObjectName, MethodName,
                                   [self = Handle<PelmAdsNativeReceiver>(this)](const std::string& json) {
                                     if (PelmAdsNativeReceiver* receiver = self.Get()) receiver->OnNativeAdEvent(json);
                                   });
}

void PelmAdsNativeReceiver::OnNativeAdEvent(const std::string& json) {
  Contain([&] { MessageReceived.Raise(json); });
}

void PelmAdsNativeReceiver::Tick() {
  Contain([&] { Ticked.Raise(); });
}

void PelmAdsNativeReceiver::LateTick() {
  Contain([&] { LateTicked.Raise(); });
}

void PelmAdsNativeReceiver::OnDestroyed() {
  // A receiver that a newer one has replaced must not cut off the newer one's listener, which uses
  // the same names.
  if (instance->Get() != this) return;
  *instance = nullptr;
  Platform::NativeMessages::Forget(ObjectName, MethodName);
}

}  // namespace Brackenhold::Ads::House
