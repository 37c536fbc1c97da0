/*
 * Drives the economy sample through a cycle: start the module, build the rows from the
 * EconomyPrefs caches, run one change, build the rows again. The start reports back through two
 * module events, which decide whether the action buttons or the retry button can be pressed. Each
 * action button goes through RunFlow, which checks the input, blocks the action buttons, awaits
 * DoButtonAction and reports the outcome. The row vectors are the shared state: they supply the
 * selector's options and tell whether an identifier is an item or a currency, so they have to be
 * filled before an action can find its type.
 */
#include "samples/economy/user_economy_demo_handler.h"

#include <fmt/format.h>

#include <cstdint>
#include <limits>
#include <stdexcept>

#include "backend/data/economy/economy.h"
#include "backend/data/economy/economy_exception.h"
#include "backend/data/economy/economy_prefs.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"

namespace Brackenhold::Pelm::Economy::Demo {
namespace {

// GetSelectedItemType returns these two names and DoButtonAction branches on them, so both sides
// have to keep using the same constants.
constexpr std::string_view kInventoryItem = "InventoryItem";
constexpr std::string_view kVirtualCurrency = "VirtualCurrency";
constexpr std::string_view kInvalidAmount = "Invalid amount input, must be a non-negative integer";

/// A decimal 32-bit integer, blanks around it and a sign before it allowed.
std::optional<std::int32_t> ParseAmount(std::string_view typed) {
  // " +7 " gives 7, while an empty text or a lone sign gives no value, because no character is
  // left after the sign.
  const std::string text = Text::Trim(typed);
  std::size_t at = 0;
  const bool negative = !text.empty() && text[0] == '-';
  if (!text.empty() && (text[0] == '-' || text[0] == '+')) at = 1;
  if (at == text.size()) return std::nullopt;
  // 64 bits leave room for one digit too many: the largest value kept is 2147483648, and a further
  // 9 makes 21474836489, which is refused before the next multiplication.
  std::int64_t value = 0;
  for (; at < text.size(); ++at) {
    if (text[at] < '0' || text[at] > '9') return std::nullopt;
    value = value * 10 + (text[at] - '0');
    // The limit is one above the 32-bit maximum because the sign is applied later: "-2147483648"
    // has to pass here.
    if (value > std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // Catches the one value the loop lets through without a minus: "2147483648" is refused,
  // "2147483647" is accepted.
  if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

bool HasIdentifier(const std::vector<DemoEconomyItem*>& rows, const std::string& identifier) {
  for (const DemoEconomyItem* row : rows) {
    if (row->Identifier == identifier) return true;
  }
  return false;
}

/// The shown message of a failed action, by the kind of its error.
std::string DescribeFailure(const std::exception_ptr& failure) {
  // Rethrowing is how the stored exception gets its type back. Handlers are tried from top to
  // bottom, so the general std::exception one has to stay last.
  try {
    std::rethrow_exception(failure);
  } catch (const EconomyException& error) {
    return fmt::format("Economy Error: {} (Code: {})", error.what(), EnumName(error.EconomyErrorCode));
  } catch (const Core::PelmException& error) {
    return fmt::format("Pelm Error: {} (Code: {})", error.what(), EnumName(error.ErrorCode));
  } catch (const std::exception& error) {
    return std::string("Unexpected Error: ") + error.what();
  }
}

// Replaces the rows instead of updating them, and works for any cached type that has an Identifier
// and a Balance. The rows keep the order of the cache.
template <class Row>
void Rebuild(std::vector<DemoEconomyItem*>& shown, const std::vector<Row>& cached,
             DemoEconomyItem& (*make)(Node& parent), Node& container) {
  for (DemoEconomyItem* row : shown) row->GetNode().Destroy();
  // The pointers lead to destroyed rows by now, so they are dropped before new ones are stored.
  shown.clear();
  for (const Row& entry : cached) {
    DemoEconomyItem& row = make(container);
    row.Setup(entry.Identifier, entry.Balance);
    shown.push_back(&row);
  }
}

}  // namespace

// Subscribes before starting the module, so that a result raised during Initialize is heard too.
void UserEconomyDemoHandler::OnStarted() {
  SetStatus("Initializing Economy...");
  OnEconomyInitialized->Add({this, &UserEconomyDemoHandler::OnEconomyInitializationSuccess});
  Economy::OnEconomyInitializationFailed->Add({this, &UserEconomyDemoHandler::OnEconomyInitializationFailed});
  _wiring.RetryInitButton.SetInteractable(false);
  _wiring.RetryInitButton.onClick.Add({this, &UserEconomyDemoHandler::OnRetryInitButtonClick});
  // Has to come before the check below: when the module is ready, the success handler switches
  // these buttons on, and a later call would switch them off again.
  SetButtonsInteractable(false);
  // A module started before raises nothing more, so a second visit goes on at once.
  if (Economy::Ready()) {
    OnEconomyInitializationSuccess();
  } else {
    Economy::Initialize();
  }
  _wiring.SetButton.onClick.Add({this, &UserEconomyDemoHandler::OnSetButtonClick});
  _wiring.IncreaseButton.onClick.Add({this, &UserEconomyDemoHandler::OnIncreaseButtonClick});
  _wiring.DecreaseButton.onClick.Add({this, &UserEconomyDemoHandler::OnDecreaseButtonClick});
}

// The two events belong to the module and not to this screen, so the subscriptions made in
// OnStarted are taken back here.
void UserEconomyDemoHandler::OnDestroyed() {
  OnEconomyInitialized->Remove({this, &UserEconomyDemoHandler::OnEconomyInitializationSuccess});
  Economy::OnEconomyInitializationFailed->Remove({this, &UserEconomyDemoHandler::OnEconomyInitializationFailed});
}

void UserEconomyDemoHandler::SetButtonsInteractable(bool interactable) {
  for (Button* button : {&_wiring.SetButton, &_wiring.IncreaseButton, &_wiring.DecreaseButton}) {
    button->SetInteractable(interactable);
  }
}

void UserEconomyDemoHandler::OnEconomyInitializationSuccess() {
  SetStatus("Economy Ready");
  _wiring.RetryInitButton.SetInteractable(false);
  SetButtonsInteractable(true);
  InitializeEconomyItems();
}

// Leaves retrying as the way on: the action buttons stay off until a later start succeeds.
void UserEconomyDemoHandler::OnEconomyInitializationFailed(const Core::PelmException& exception) {
  SetStatus(std::string("Economy Initialization Failed: ") + exception.what());
  _wiring.RetryInitButton.SetInteractable(true);
  SetButtonsInteractable(false);
}

// The answer arrives through the events subscribed in OnStarted, so nothing is added here. The
// button goes off first and comes back only with another failure.
void UserEconomyDemoHandler::OnRetryInitButtonClick() {
  SetStatus("Retrying Economy Initialization...");
  _wiring.RetryInitButton.SetInteractable(false);
  Economy::Initialize();
}

// Runs after a successful start and after each successful change, so the rows show the balances
// then in the cache.
void UserEconomyDemoHandler::InitializeEconomyItems() {
  Rebuild(demoVirtualCurrencies, EconomyPrefs::VirtualCurrencies(), _wiring.DemoEconomyItemTemplate,
          _wiring.DemoVirtualCurrencyContainer);
  Rebuild(demoInventoryItems, EconomyPrefs::InventoryItems(), _wiring.DemoEconomyItemTemplate,
          _wiring.DemoInventoryItemContainer);
  std::vector<std::string> options;
  // Items come before currencies: with two items and one currency, index 2 is the currency.
  for (const DemoEconomyItem* row : demoInventoryItems) options.push_back(row->Identifier);
  for (const DemoEconomyItem* row : demoVirtualCurrencies) options.push_back(row->Identifier);
  Dropdown& selector = _wiring.EconomyItemToChangeDropdown;
  // The same options keep the selection.
  if (selector.Options() == options) return;
  selector.SetOptions(std::move(options));
  // A changed list makes the old index meaningless, so the selection returns to the first entry.
  selector.SetValueSilently(0);
}

// ParseAmount accepts a sign, so the range is checked apart: "-5" parses but is refused, "0"
// passes.
bool UserEconomyDemoHandler::ValidateAmountInput() const {
  const std::optional<std::int32_t> amount = ParseAmount(_wiring.amountInput.Text());
  return amount && *amount >= 0;
}

bool UserEconomyDemoHandler::IsInventoryItem(const std::string& identifier) const {
  return HasIdentifier(demoInventoryItems, identifier);
}

bool UserEconomyDemoHandler::IsVirtualCurrency(const std::string& identifier) const {
  return HasIdentifier(demoVirtualCurrencies, identifier);
}

// An identifier found in both lists counts as an inventory item, because that list is asked first.
std::optional<std::string> UserEconomyDemoHandler::GetSelectedItemType(
    const std::optional<std::string>& identifier) const {
  if (!identifier) return std::nullopt;
  if (IsInventoryItem(*identifier)) return std::string(kInventoryItem);
  if (IsVirtualCurrency(*identifier)) return std::string(kVirtualCurrency);
  return std::nullopt;
}

void UserEconomyDemoHandler::OnSetButtonClick() {
  RunFlow({.action = "Set", .working = "Setting ", .by = " to ", .success = " updated successfully!"}).Forget();
}

void UserEconomyDemoHandler::OnIncreaseButtonClick() {
  RunFlow({.action = "Increase", .working = "Increasing ", .by = " by ", .success = " increased successfully!"})
      .Forget();
}

void UserEconomyDemoHandler::OnDecreaseButtonClick() {
  RunFlow({.action = "Decrease", .working = "Decreasing ", .by = " by ", .success = " decreased successfully!"})
      .Forget();
}

// Takes the texts by value; their views point to string literals, which stay valid while the
// coroutine is suspended. The amount is checked before the selection, so when both are wrong the
// status names the amount.
Task<> UserEconomyDemoHandler::RunFlow(Flow flow) {
  const Dropdown& selector = _wiring.EconomyItemToChangeDropdown;
  std::optional<std::string> id;
  // An empty selector leaves id without a value, which ends below as a type not found.
  if (!selector.Options().empty()) id = selector.Options().at(selector.Value());
  const std::string amount = _wiring.amountInput.Text();
  if (!ValidateAmountInput()) co_return SetStatus(kInvalidAmount);
  const std::optional<std::string> itemType = GetSelectedItemType(id);
  if (!itemType) co_return SetStatus("Selected item type not found");

  SetButtonsInteractable(false);
  // Reading *id is allowed here because a type is found only for an id that has a value. An
  // increase of "gold" by 5 shows "Increasing gold by 5...".
  SetStatus(std::string(flow.working) + *id + std::string(flow.by) + amount + "...");
  std::exception_ptr failure;
  try {
    co_await DoButtonAction(*id, *itemType, std::string(flow.action), amount);
  } catch (...) {
    // Keeping the exception lets success and failure share the steps below, so the buttons come
    // back after either.
    failure = std::current_exception();
  }
  // The screen may have been left while the request ran.
  if (!IsAlive()) co_return;
  SetStatus(failure ? DescribeFailure(failure) : *id + std::string(flow.success));
  SetButtonsInteractable(true);
}

// Takes its strings by value, so they live in the coroutine's frame across the awaits. The amount
// is parsed again because this method is public and can be called without RunFlow's check.
Task<> UserEconomyDemoHandler::DoButtonAction(std::string identifier, std::string itemType, std::string actionType,
                                              std::string amountText) {
  const std::optional<std::int32_t> parsed = ParseAmount(amountText);
  if (!parsed || *parsed < 0) throw std::invalid_argument(std::string(kInvalidAmount));
  const int n = *parsed;
  if (itemType == kInventoryItem) {
    if (actionType == "Set") {
      co_await SetInventoryItem(identifier, n);
    } else if (actionType == "Increase") {
      co_await IncreaseInventoryItem(identifier, n);
    } else if (actionType == "Decrease") {
      co_await DecreaseInventoryItem(identifier, n);
    } else {
      throw std::invalid_argument("Invalid action type");
    }
  } else if (itemType == kVirtualCurrency) {
    if (actionType == "Set") {
      co_await SetVirtualCurrency(identifier, n);
    } else if (actionType == "Increase") {
      co_await IncreaseVirtualCurrency(identifier, n);
    } else if (actionType == "Decrease") {
      co_await DecreaseVirtualCurrency(identifier, n);
    } else {
      throw std::invalid_argument("Invalid action type");
    }
  } else {
    throw std::invalid_argument("Invalid item type");
  }
  // Reached only when the change did not throw. The component may have gone during the await, and
  // its rows and containers must not be touched then.
  if (IsAlive()) InitializeEconomyItems();
}

}  // namespace Brackenhold::Pelm::Economy::Demo
