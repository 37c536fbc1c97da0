// How a house-ads sample hears the hub: a table of events and the handlers that hear them, with the client's start and
// its failure, added when the sample is made and removed when it goes.
#pragma once

#include <cstddef>
#include <string>

#include "ads/house/ad_events.h"

namespace Brackenhold::Pelm::Advertisement::Demo {

template <class Example>
struct HubSubscription {
  PerRun<Ads::House::AdEvent>* event;
  void (Example::*handler)(const Ads::House::AdEventData&);
};

/// The example answers the start with `OnInitialized` and its failure with `OnInitializeFailed`.
template <class Example, std::size_t Count>
void SubscribeToHub(Example& example, const HubSubscription<Example> (&table)[Count], bool subscribe) {
  using Ads::House::Events;
  for (const HubSubscription<Example>& subscription : table) {
    const Delegate<Ads::House::AdEventData> handler{&example, subscription.handler};
    subscribe ? (*subscription.event)->Add(handler) : (*subscription.event)->Remove(handler);
  }
  const Callback initialized{&example, &Example::OnInitialized};
  const Delegate<std::string> failed{&example, &Example::OnInitializeFailed};
  if (subscribe) {
    Events::OnInitialized->Add(initialized);
    Events::OnInitializeFailed->Add(failed);
  } else {
    Events::OnInitialized->Remove(initialized);
    Events::OnInitializeFailed->Remove(failed);
  }
}

}  // namespace Brackenhold::Pelm::Advertisement::Demo
