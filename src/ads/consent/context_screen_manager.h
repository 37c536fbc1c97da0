// The tracking-permission step that comes before the consent platform. Only phones that ask the player about tracking
// show a context screen first; everywhere else the step answers at once with "not determined".
#pragma once

#include <string_view>

#include "engine/core/event.h"
#include "engine/core/per_run.h"
#include "engine/scene/component.h"

namespace Brackenhold::Ads {

class ContextScreenManager final : public Component {
 public:
  static constexpr std::string_view ATTStatusSegmentation = "att_status";

  /// The tracking status, 0 to 3.
  static inline PerRun<Event<int>> OnAuthorizationDecided;

  static void HandleAskingForATTAuthorization();
  static void ATTResponse(int status);
  static void CheckATTStatus();
  static std::string_view ATTStatusName(int status);
  static int LastATTStatus();
  static ContextScreenManager* Instance();

 private:
  void OnCreated() override;
};

}  // namespace Brackenhold::Ads
