// Free coins for a rewarded ad, on the home and as a card of both shops. Each ad watched to its end pays the coins
// that the economy's configuration gives, with no limit of its own: the ads decide when there is one.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "game/content/unlockable.h"
#include "game/content/unlockable_content.h"
#include "game/resources/resource_events.h"
#include "ui/widgets/reward_ads_button.h"

namespace Brackenhold::Meta::Shop {

class FreeGemButton final : public Component, public Game::IUnlockable {
 public:
  struct Wiring {
    Ui::RewardAdsButton& adsButton;
    /// Shows the amount through its parameter "value".
    LocalizedLabel& amountLocalization;
    Game::GameEventResourceAdd* payCoinGameEvent = nullptr;
    /// What is shown of the button; it waits for the free coins to unlock.
    Node& freeGemButtonBlock;
  };

  explicit FreeGemButton(const Wiring& wiring) : _wiring(wiring) {}

  /// `source` says where the button stands in the grant's analytics: "Menu" or "shop". The amount is read anew.
  void Initialize(std::string source);
  void DeInitialize();
  void UnlockContent() override;

  int CoinReward() const { return _coinReward; }

 private:
  void OnStarted() override;
  void AddPrize();

  Wiring _wiring;
  std::string _source;
  Game::UnlockableContent* _unlockableContent = nullptr;
  int _coinReward = 0;
};

}  // namespace Brackenhold::Meta::Shop
