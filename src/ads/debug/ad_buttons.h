// Buttons for testers that drive the ad manager directly, without the game's level rules, and log what follows.
//
//   AddSecondaryButton(debug, "DebugRewardedButton", {...}).node.Add<ShowRewardedButton>();
#pragma once

#include <string>

#include "engine/scene/component.h"

namespace Brackenhold::inline Engine {
class Button;
}

namespace Brackenhold::Ads {

/// Goes on a node that carries a `Button`; without one it fails at creation.
class AdButton : public Component {
 protected:
  void OnCreated() override;
  void OnDestroyed() override;
  virtual void OnClick() = 0;

  Button* button = nullptr;
};

class ShowRewardedButton final : public AdButton {
  void OnActivated() override;
  void OnDeactivated() override;
  void OnClick() override;

  void OnClosed();
  void OnError(const std::string& error);
  void OnCompleted();
};

class ShowInterstitialButton final : public AdButton {
  void OnActivated() override;
  void OnDeactivated() override;
  void OnClick() override;

  void OnClosed();
  void OnError(const std::string& error);
};

class ToggleBannerButton final : public AdButton {
  void OnActivated() override;
  void OnDeactivated() override;
  void OnClick() override;

  void OnError(const std::string& error);
};

class AdTestSuiteButton final : public AdButton {
  void OnClick() override;
};

}  // namespace Brackenhold::Ads
