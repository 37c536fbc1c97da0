// The panel of the prize wheel: it offers the day's free spin, or a spin for coins once that is taken, charges the
// coins and gives them back when the spin cannot start, and heads the wheel with the free spins left and the time
// until the next one.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/resources/resource_events.h"
#include "meta/shop/services/wheel/prize_spinner_animation_controller.h"
#include "meta/shop/services/wheel/prize_spinner_controller.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Meta::Mosaic {

class SpinnerView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    /// Found below the panel when not given.
    Shop::PrizeSpinnerController* spinnerController = nullptr;
    Shop::PrizeSpinnerAnimationController* spinnerAnimationController = nullptr;
    Button& freeSpinButton;
    Button& paidSpinButton;
    /// Its "value" is the time until the next free spin, or "Ready".
    LocalizedLabel* timerText = nullptr;
    /// Its "value" is "1" or "0".
    LocalizedLabel& freeSpinCountText;
    /// Shown with the paid spin: its price and what it is for.
    Node& textsParent;
    Game::GameEventResourceConsume* onSpinWithCoin = &*Game::consumeResourceGameEvent;
    Game::GameEventResourceAdd* refundSpinCost = &*Game::addResourceGameEvent;
    Label& priceText;
  };

  explicit SpinnerView(Wiring wiring);

  bool StartSpin(bool paid);
  void UpdateHeader() { UpdateHeaderState(false); }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  void OnPause() override;
  void OnResume() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnShowTransitionComplete() override;

  bool GateOpen() const { return _isShown && _showCompleted && !_isPaused; }
  void ApplyGate();
  void StopInteraction();
  void OnFreeSpinClicked() { StartSpin(false); }
  void OnPaidSpinClicked();
  void OnPaidSpinConsumed(bool wasPaid);
  void OnSpinFinished(int segmentIndex);
  void UpdateHeaderState(bool animatePaidControls);
  void SetValue(LocalizedLabel& label, std::string& shown, const std::string& value) const;
  void PlayPaidControlsReveal();
  void StopPaidControlsReveal();
  void SetCloseButtonShown(bool shown) const;

  Wiring _wiring;
  bool _isShown = false;
  bool _showCompleted = false;
  bool _isPaused = false;
  bool _awaitingRewardClaim = false;
  double _nextHeaderUpdate = 0;
  int _cost = 0;
  Vec2 _textsBaseScale{1};
  Vec2 _paidButtonBaseScale{1};
  Tween _paidControlsReveal;
  /// The charge being made, while its answer is awaited.
  const Game::ConsumeResourceModel* _charge = nullptr;
  std::string _shownCount;
  std::string _shownTimer;
};

}  // namespace Brackenhold::Meta::Mosaic
