// What the desktop's ad network and consent platform draw: a full-screen ad that counts down and can be closed early,
// a banner at the bottom of the safe area, and the privacy form. Each stands on its own kept node, in front of the
// game.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {
class LocalizedLabel;
}

namespace Brackenhold::Platform::Desktop {

/// Blocks the game while it counts down. A rewarded ad earns its reward when the count reaches 0, before the player
/// closes it; `CloseButton` closes it at any time, and the back key once the count is over.
class FullScreenAd final : public Component {
 public:
  struct Wiring {
    LocalizedLabel& countdown;
    Node& closeButton;
    double seconds = 5;
    bool rewarded = false;
    std::function<void()> onRewardEarned;
    std::function<void()> onClosed;
    /// A tap on the advertiser's card, as a tap on a phone's ad opens what it advertises.
    std::function<void()> onClicked;
  };

  explicit FullScreenAd(Wiring wiring) : _wiring(std::move(wiring)), _left(_wiring.seconds) {}

  void Close();
  void Click() const;
  bool IsRewarded() const { return _wiring.rewarded; }
  /// The count has ended.
  bool IsOver() const { return _left <= 0; }

 private:
  void OnStarted() override;
  void Tick() override;
  void ShowLeft();
  /// 0 for the words after the count.
  void ShowCount(int seconds);
  /// The card keeps its size while it counts: the line is as tall as the tallest of what it will say.
  void KeepOneHeight();

  Wiring _wiring;
  double _left;
  bool _rewardEarned = false;
  bool _closed = false;
};

/// On a kept node of its own, which closing destroys.
FullScreenAd& ShowFullScreenAd(bool rewarded, double seconds, std::function<void()> onRewardEarned,
                               std::function<void()> onClosed, std::function<void()> onClicked = {});

/// A kept node at the bottom of the safe area, inactive until shown.
Node& BuildBanner(std::function<void()> onClicked);

/// The privacy form; `onChoice` hears true for "accept" and false for "only necessary", after the form is gone.
void ShowConsentForm(std::function<void(bool accepted)> onChoice);

}  // namespace Brackenhold::Platform::Desktop
