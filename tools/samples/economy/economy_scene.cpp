// The economy sample: the selector, the amount, the actions and the two lists of balances.
#include "samples/economy/user_economy_demo_handler.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Pelm::Economy::Demo {

using namespace Ui::Kit;

// Passed by address to the handler, which calls it once for each cached balance. The new component
// sits on the row's own node, so destroying that node removes the card, both labels and the
// component together.
DemoEconomyItem& BuildDemoEconomyItem(Node& parent) {
  Node& row = Samples::AddRowCard(parent, "DemoEconomyItem");
  Label& identifier = AddLabel(row, "IdentifierText", {.align = Side::Start});
  Label& balance = AddLabel(row, "BalanceText", {.type = Type::Heading, .align = Side::End, .latinDigits = true});
  Grow(identifier.GetNode());
  // The component keeps references to these labels, so both have to exist first and stay within
  // the same row.
  return row.Add<DemoEconomyItem>({.identifierText = identifier, .balanceText = balance});
}

}  // namespace Brackenhold::Pelm::Economy::Demo

namespace Brackenhold::Samples {

using namespace Ui::Kit;

// Creates the widgets first and the handler last, because most of the handler's wiring is
// references that must be bound at construction.
void BuildEconomyScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/Economy/Title");
  // No options are given here: InitializeEconomyItems fills the selector once the economy is
  // ready.
  Dropdown& selector = AddDropdownRow(page.body, "EconomyItemToChangeDropdown", {.term = "Samples/Economy/Entry"});
  TextField& amount =
      AddTextField(page.body, "AmountInput", {.placeholder = "Samples/Economy/Amount", .latinDigits = true});
  Node& actions = AddButtonRow(page.body, "Actions");
  Button& set = AddSampleButton(actions, "SetButton", "Samples/Economy/Set");
  Button& increase = AddSampleButton(actions, "IncreaseButton", "Samples/Economy/Increase");
  Button& decrease = AddSampleButton(actions, "DecreaseButton", "Samples/Economy/Decrease");
  Button& retry = AddSampleButton(page.body, "RetryInitButton", "Samples/Economy/Retry");
  AddText(page.rows, "Samples/Economy/Items", {.type = Type::Caption, .align = Side::Start});
  // This column and the currency one below get no rows here. The handler adds them and replaces
  // them after each successful change.
  Node& items = AddColumn(page.rows, "DemoInventoryItemContainer", {.spacing = Theme::kStep / 2});
  AddText(page.rows, "Samples/Economy/Currencies", {.type = Type::Caption, .align = Side::Start});
  Node& currencies = AddColumn(page.rows, "DemoVirtualCurrencyContainer", {.spacing = Theme::kStep / 2});
  // Designated initializers have to follow the order in which Wiring declares its members.
  root.AddChild("UserEconomyDemoHandler")
      .Add<Pelm::Economy::Demo::UserEconomyDemoHandler>(
          {.statusTitleText = page.status,
           .DemoEconomyItemTemplate = &Pelm::Economy::Demo::BuildDemoEconomyItem,
           .DemoInventoryItemContainer = items,
           .DemoVirtualCurrencyContainer = currencies,
           .RetryInitButton = retry,
           .SetButton = set,
           .IncreaseButton = increase,
           .DecreaseButton = decrease,
           .amountInput = amount,
           .EconomyItemToChangeDropdown = selector});
}

}  // namespace Brackenhold::Samples
