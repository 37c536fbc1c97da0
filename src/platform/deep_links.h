// URLs that the device hands to the app.
#pragma once

#include <string>

#include "engine/core/event.h"

namespace Brackenhold::Platform::DeepLinks {

/// The link that started the app; empty after an ordinary start.
const std::string& LaunchUrl();
/// A link arrived while the app was running.
Event<std::string>& Activated();

/// For the launcher and the driver.
void SetLaunchUrl(std::string url);
void Deliver(const std::string& url);

}  // namespace Brackenhold::Platform::DeepLinks
