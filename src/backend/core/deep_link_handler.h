// The one receiver of the links that open the app. Features subscribe here instead of listening to the platform.
#pragma once

#include <optional>
#include <string>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace Brackenhold::Pelm::Core {

class DeepLinkHandler final : public Component {
 public:
  /// With the cleaned link: its query holds only the "key=value" parts, each followed by "&".
  static inline PerRun<Event<std::string>> OnDeepLinkActivated;

  static DeepLinkHandler* Instance();
  /// How a late subscriber learns of the link that launched the app.
  static const std::optional<std::string>& LastDeeplinkURL();

  static void DeepLinkActivated(const std::string& url);

 private:
  void OnCreated() override;
};

}  // namespace Brackenhold::Pelm::Core
