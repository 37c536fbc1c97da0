/*
 * Keeps the link that started the app and the event for links that come later, both per run;
 * `Deliver` raises that event inside `Contain`.
 */
#include "platform/deep_links.h"

#include "engine/core/log.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Platform::DeepLinks {
namespace {

PerRun<std::string> launchUrl;
PerRun<Event<std::string>> activated;

}  // namespace

const std::string& LaunchUrl() { return *launchUrl; }
Event<std::string>& Activated() { return *activated; }

void SetLaunchUrl(std::string url) { *launchUrl = std::move(url); }

void Deliver(const std::string& url) {
  Contain([&] { activated->Raise(url); });
}

}  // namespace Brackenhold::Platform::DeepLinks
