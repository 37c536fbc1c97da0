/*
 * Keeps one receiver for each pair of object and method names and hands an incoming text to the
 * one whose names both match.
 */
#include <map>

#include "engine/core/per_run.h"
#include "platform/ads/pelm_ads_bridge.h"

namespace Brackenhold::Platform::NativeMessages {
namespace {

using Names = std::pair<std::string, std::string>;

PerRun<std::map<Names, Receiver>> receivers;

}  // namespace

void Listen(std::string_view object, std::string_view method, Receiver receiver) {
  (*receivers)[Names(object, method)] = std::move(receiver);
}

void Forget(std::string_view object, std::string_view method) { receivers->erase(Names(object, method)); }

void Deliver(std::string_view object, std::string_view method, const std::string& text) {
  const auto found = receivers->find(Names(object, method));
  if (found == receivers->end()) return;
  // Calling the copy also lets a receiver forget itself: erasing the map's entry would otherwise
  // destroy the function while it runs.
  const Receiver receiver = found->second;  // The call may replace it.
  receiver(text);
}

}  // namespace Brackenhold::Platform::NativeMessages
