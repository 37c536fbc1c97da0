/*
 * Keeps an ability button in step with the player's stock, the price and two switches. Stock
 * changes arrive from creation on, price changes only while the button is active. Both the display
 * and Payment take a stock below 1 to mean that coins pay.
 */
#include "game/board/buttons/ability_button.h"

#include "foundation/events/game_event_listener.h"
#include "game/board/hints/hint_events.h"

namespace Brackenhold::Game::Board {

void AbilityButton::OnCreated() {
  _parts.button.onClick.Add({this, &AbilityButton::OnClick});
  Listen(this, VariableOf(_parts.type).changed, &AbilityButton::OnResourceChanged);
}

void AbilityButton::OnActivated() {
  Display(true);
  Definition().OnDataChanged.Add({this, &AbilityButton::OnDataChanged});
}

// Pairs with the Add in OnActivated; without it each activation would add another subscription.
void AbilityButton::OnDeactivated() { Definition().OnDataChanged.RemoveAllOf(this); }

void AbilityButton::ChangeHintButtonStatus(bool status) {
  _typingOn = status;
  RefreshInteractable();
}

void AbilityButton::ChangeAvailability(bool available) {
  _available = available;
  RefreshInteractable();
}

// Two separate flags, so that turning typing on again does not enable a button whose ability has
// nothing to give.
void AbilityButton::RefreshInteractable() { _parts.button.SetInteractable(_typingOn && _available); }

// A rise is written by the gain's flight, which lands on the button; only falls are written here.
void AbilityButton::OnResourceChanged(ResourceVariable* variable) {
  const ResourceVariableModel& model = variable->Value();
  // A rise from 0 to 3 leaves the number alone but can still swap the price for the stock.
  Display(model.currentValue <= model.oldValue);
}

void AbilityButton::Display(bool writeAmount) {
  if (writeAmount) _parts.amountText.SetNumber(StackAmount());
  if (Definition().canUseWithCoin) ShowPrice(StackAmount() < 1);
}

void AbilityButton::ShowPrice(bool showPrice) {
  _parts.priceContainer.SetActive(showPrice);
  _parts.amountContainer.SetActive(!showPrice);
  if (showPrice) OnDataChanged();
}

void AbilityButton::OnDataChanged() { _parts.priceText.SetParameter("value", std::to_string(Price())); }

void AbilityButton::RaiseAbilityUsed() const { onAbilityUsed->Raise(_parts.type); }

ConsumeResourceModel AbilityButton::Payment(std::string source, Delegate<bool> callback) const {
  // Read at the time of the call: with stock 2 it asks for 1 unit, with stock 0 and a price of 50
  // for 50 coins.
  const bool withCoins = StackAmount() < 1;
  return {.type = withCoins ? ResourceType::Coin : _parts.type,
          .callback = std::move(callback),
          .amount = withCoins ? Price() : 1,
          .reason = "useAbility",
          .source = std::move(source)};
}

}  // namespace Brackenhold::Game::Board
