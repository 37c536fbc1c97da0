/*
 * Pays the configured coins when the rewarded-ad button calls `AddPrize`, which `Initialize` hooks
 * up.
 */
#include "meta/shop/services/free_coins/free_gem_button.h"

#include "backend/data/config/economy_config.h"

namespace Brackenhold::Meta::Shop {

void FreeGemButton::OnStarted() {
  _unlockableContent = GetNode().Get<Game::UnlockableContent>();
  // Without an `UnlockableContent` the block shows at once; otherwise it may stay hidden until
  // `UnlockContent`.
  _wiring.freeGemButtonBlock.SetActive(!_unlockableContent || _unlockableContent->ShouldShowContent());
}

void FreeGemButton::Initialize(std::string source) {
  _source = std::move(source);
  // Kept until the next `Initialize`, so the grant equals the amount on the label even if the
  // configuration changes in between.
  _coinReward = Pelm::Config::EconomyPrefs::CurrentInstance().freeGemCount;
  _wiring.amountLocalization.SetParameter("value", _coinReward);
  _wiring.adsButton.Initialize({this, &FreeGemButton::AddPrize});
}

void FreeGemButton::DeInitialize() { _wiring.adsButton.DeInitialize(); }

void FreeGemButton::UnlockContent() { _wiring.freeGemButtonBlock.SetActive(true); }

void FreeGemButton::AddPrize() {
  if (!_wiring.payCoinGameEvent) return;
  _wiring.payCoinGameEvent->Raise(
      {.type = Game::ResourceType::Coin, .amount = _coinReward, .reason = "FreeGemButton", .source = _source});
}

}  // namespace Brackenhold::Meta::Shop
