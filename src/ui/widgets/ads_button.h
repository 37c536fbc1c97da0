// What the buttons that play an ad share.
#pragma once

#include "engine/ui/button.h"
#include "ui/widgets/ad_channels.h"

namespace Brackenhold::Ui {

/// Its screen calls `Initialize` when it shows and `DeInitialize` when it hides. From the request for an ad until that
/// ad has closed or failed, clicks are ignored.
class AdsButton : public Component {
 public:
  struct Wiring {
    Button& button;
  };

  void Initialize(Callback onRewarded);
  virtual void DeInitialize();

  /// Asks the ad system anew.
  bool isAdReady();
  void HandleShowAddButton() { RefreshRewardReady(); }
  void OnRewarded() const { _onRewarded(); }
  Button& GetButton() const { return _button; }

 protected:
  AdsButton(Button& button, GameEventAdReadyBoolAction& readiness) : _button(button), _readiness(readiness) {}

  virtual void HandleClick() = 0;
  /// `Initialize` sets it up for a new show, after `DeInitialize`.
  virtual void OnInitialize() {}
  void SetAdInProgress(bool inProgress) { _adInProgress = inProgress; }

 private:
  void OnActivated() override;
  void OnDeactivated() override;

  void OnCLick();
  void RefreshRewardReady() { _readiness.Raise({this, &AdsButton::UpdateRewardReady}); }
  void UpdateRewardReady(bool ready) { _isAdReady = ready; }

  Button& _button;
  GameEventAdReadyBoolAction& _readiness;
  Callback _onRewarded;
  bool _isAdReady = false;
  bool _adInProgress = false;
};

}  // namespace Brackenhold::Ui
