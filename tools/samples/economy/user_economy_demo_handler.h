// The sample of the backend's balances: lists the player's inventory items and currencies, and sets, increases or
// decreases the one chosen in the selector by the amount typed. A failed start can be tried again.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "backend/core/errors/pelm_exception.h"
#include "engine/core/task.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/text_field.h"
#include "samples/economy/demo_economy_item.h"

namespace Brackenhold::Pelm::Economy::Demo {

class UserEconomyDemoHandler final : public Component {
 public:
  struct Wiring {
    Label& statusTitleText;
    DemoEconomyItem& (*DemoEconomyItemTemplate)(Node& parent);
    Node& DemoInventoryItemContainer;
    Node& DemoVirtualCurrencyContainer;
    Button& RetryInitButton;
    Button& SetButton;
    Button& IncreaseButton;
    Button& DecreaseButton;
    TextField& amountInput;
    Dropdown& EconomyItemToChangeDropdown;
  };

  explicit UserEconomyDemoHandler(const Wiring& wiring) : _wiring(wiring) {}

  void OnEconomyInitializationSuccess();
  void OnEconomyInitializationFailed(const Core::PelmException& exception);
  void OnRetryInitButtonClick();
  void OnSetButtonClick();
  void OnIncreaseButtonClick();
  void OnDecreaseButtonClick();
  /// "InventoryItem" or "VirtualCurrency"; "Set", "Increase" or "Decrease".
  Task<> DoButtonAction(std::string identifier, std::string itemType, std::string actionType, std::string amountText);
  void InitializeEconomyItems();
  void SetButtonsInteractable(bool interactable);
  bool ValidateAmountInput() const;
  bool IsInventoryItem(const std::string& identifier) const;
  bool IsVirtualCurrency(const std::string& identifier) const;
  std::optional<std::string> GetSelectedItemType(const std::optional<std::string>& identifier) const;

 private:
  /// The texts of one action.
  struct Flow {
    std::string_view action;
    std::string_view working;
    std::string_view by;
    std::string_view success;
  };

  void OnStarted() override;
  void OnDestroyed() override;
  Task<> RunFlow(Flow flow);
  void SetStatus(std::string_view text) { _wiring.statusTitleText.SetText(text); }

  Wiring _wiring;
  std::vector<DemoEconomyItem*> demoInventoryItems;
  std::vector<DemoEconomyItem*> demoVirtualCurrencies;
};

}  // namespace Brackenhold::Pelm::Economy::Demo
