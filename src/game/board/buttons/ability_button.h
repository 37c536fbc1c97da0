// The base of the buttons that spend an ability: it shows the player's stock of the ability or, when that is empty,
// its price in coins. A button works only while typing is on and its ability has something left to give.
#pragma once

#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_variable.h"

namespace Brackenhold::Game::Board {

class AbilityButton : public Component {
 public:
  struct Parts {
    Button& button;
    Label& amountText;
    /// Shows the price through its parameter "value".
    LocalizedLabel& priceText;
    Node& priceContainer;
    Node& amountContainer;
    ResourceType type;
  };

  /// Where a busy spinner is placed.
  virtual Node& BusyAnchor() const { return GetNode(); }
  /// The in-game view switches every ability button with typing.
  virtual void ChangeHintButtonStatus(bool status);
  /// Whether the ability has something to give; its handler broadcasts it.
  void ChangeAvailability(bool available);

  int StackAmount() const { return VariableOf(_parts.type).Value().currentValue; }
  int Price() const { return Definition().cost; }
  Button& GetButton() const { return _parts.button; }

 protected:
  explicit AbilityButton(const Parts& parts) : _parts(parts) {}

  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;
  virtual void OnClick() = 0;

  ResourceDefinition& Definition() const { return DefinitionOf(_parts.type); }
  void RaiseAbilityUsed() const;
  /// One unit of stock, or the price in coins when the stock is empty.
  ConsumeResourceModel Payment(std::string source, Delegate<bool> callback) const;

 private:
  void Display(bool writeAmount);
  void OnResourceChanged(ResourceVariable* variable);
  void OnDataChanged();
  /// At once: the price group while coins pay, else the stock.
  void ShowPrice(bool showPrice);
  void RefreshInteractable();

  Parts _parts;
  bool _typingOn = true;
  bool _available = true;
};

}  // namespace Brackenhold::Game::Board
