/*
 * Keeps the player's balances in step with the backend through one shared summary read and a set
 * of writes. Requests run through `ExecuteRequest`, which turns failures into `PelmException`s,
 * and current answers are stored in `EconomyPrefs`. `Initialize` waits for `PelmServices` and then
 * fetches a first summary; only its success lets `Ready` return true, and the writes refuse to run
 * before that. The per-run `state` holds these flags and the shared summary call, which a write
 * invalidates on both sides of its request.
 */
#include "backend/data/economy/economy.h"

#include <fmt/format.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "backend/data/economy/economy_prefs.h"
#include "backend/data/economy/shared_call.h"

namespace Brackenhold::Pelm::Economy {
namespace {

using Core::PelmException;
using enum Core::PelmExceptionErrorCode;
namespace PelmServices = Core::PelmServices;

constexpr TimeSpan SummaryFreshFor = TimeSpan::FromSeconds(10);

struct State {
  bool isInitializing = false;
  bool initialized = false;
  SharedCall<EconomySummarySuccess> summaryCall{SummaryFreshFor};
  /// The player for whom `summaryCall` holds.
  std::string summaryUser;
};

PerRun<State> state;

Task<HttpResponse> Send(Core::ApiRequest request) {
  try {
    co_return Core::RequireWholeAnswer(co_await Core::DataUtils::Send(std::move(request)));
  } catch (const PelmException&) {
    // Passed on as it is, so that its own error code survives; the handler below would relabel it
    // as `TransportError`.
    throw;
  } catch (const std::exception& error) {
    throw PelmException(fmt::format("Unexpected error during economy request: {}", error.what()), TransportError);
  }
}

// A body that reads as an `EconomyError` becomes an `EconomyException` with the status; any other
// failed answer becomes a general server error.
void ThrowUnlessOk(const HttpResponse& response) {
  if (response.IsOk()) return;
  if (const auto error = TryFromJsonText<EconomyError>(response.body)) throw EconomyException(*error, response.status);
  throw Core::ServerError(response);
}

template <class Record>
Task<Record> ExecuteRequest(Core::ApiRequest request) {
  const HttpResponse response = co_await Send(std::move(request));
  ThrowUnlessOk(response);
  std::optional<Record> record = TryFromJsonText<Record>(response.body);
  if (!record)
    throw PelmException("Invalid response format. Response: " + Core::ErrorBody::ForMessage(response.body),
                        InvalidResponse);
  co_return std::move(*record);
}

// `ticket` is the generation at the start. If a write, a forced refresh or a change of player has
// raised it since, the prefs are left alone, but those who wait still get this summary.
Task<EconomySummarySuccess> FetchSummary(int ticket) {
  const auto summary = co_await ExecuteRequest<EconomySummarySuccess>({.route = "/economy/summary/"});
  if (state->summaryCall.IsCurrent(ticket)) {
    EconomyPrefs::SetVirtualCurrencies(summary.virtual_currencies);
    EconomyPrefs::SetInventoryItems(summary.inventory_items);
  }
  state->summaryCall.Succeeded(ticket, summary, DateTime::UtcNow());
  co_return summary;
}

/// Currencies and inventory items differ in these only.
template <class Record>
struct Holding {
  const char* route;
  /// A write before the service is ready.
  const char* notReady;
  void (*store)(const Record&);
};

constexpr Holding<UserVirtualCurrency> kCurrency{
    "/economy/currencies/",
    "Economy service is not initialized. Initialize before modifying virtual currency balances.",
    EconomyPrefs::SetVirtualCurrency};
constexpr Holding<UserInventoryItem> kItem{
    "/economy/inventory/", "Economy service is not initialized. Initialize before modifying inventory item balances.",
    EconomyPrefs::SetInventoryItem};

struct Change {
  const char* route;
  const char* member;
};

// Setting posts to the holding's own route, so its suffix is empty. The others append theirs:
// `IncreaseInventoryItem("x", 5)` posts identifier "x" and amount 5 to
// `/economy/inventory/increase/`.
constexpr Change kSet{"", "balance"};
constexpr Change kIncrease{"increase/", "amount"};
constexpr Change kDecrease{"decrease/", "amount"};

template <class Record>
Task<Record> WriteAsync(Holding<Record> holding, Change change, std::string identifier, int number) {
  if (!Ready()) throw PelmException(holding.notReady, NotReady);
  const Json body = Json::Object({{"identifier", identifier}, {change.member, number}});

  // A summary asked for before or during the write may show either balance, so neither kind is kept.
  state->summaryCall.Invalidate();
  const Task<Record> write = ExecuteRequest<Record>(
      {.method = "POST", .route = std::string(holding.route) + change.route, .body = body.Dump()});
  // Waits without throwing, so that the second `Invalidate` also runs after a failure: a write
  // whose answer was lost may still have changed the balance. `Result` then rethrows, before
  // anything is stored.
  co_await Core::FailureOf(write);
  state->summaryCall.Invalidate();

  const Record record = write.Result();
  holding.store(record);
  co_return record;
}

// Both flags are settled before an event is raised, so a handler sees the right `Ready` and can
// call `Initialize` again after a failure.
Task<> EconomyInitSuccess() {
  const std::exception_ptr failure = co_await Core::FailureOf(GetSummary());
  state->isInitializing = false;
  state->initialized = !failure;
  if (!failure) {
    OnEconomyInitialized->Raise();
  } else if (const auto* error = Core::FailureAs<PelmException>(failure)) {
    OnEconomyInitializationFailed->Raise(*error);
  } else {
    OnEconomyInitializationFailed->Raise(PelmException(MessageOf(failure), InvalidResponse, failure));
  }
}

void UnlistenCore();

void PelmInitSuccess() {
  UnlistenCore();
  EconomyInitSuccess().Forget();
}

void PelmInitFailed(const PelmException& error) {
  UnlistenCore();
  state->isInitializing = false;
  OnEconomyInitializationFailed->Raise(error);
}

// Removes both handlers whichever outcome came, so that a later `Initialize` does not add them
// twice.
void UnlistenCore() {
  PelmServices::OnServicesReady->Remove(&PelmInitSuccess);
  PelmServices::OnInitializationFailed->Remove(&PelmInitFailed);
}

}  // namespace

void Initialize() {
  if (Ready() || state->isInitializing) return;
  state->isInitializing = true;
  if (PelmServices::Ready()) return PelmInitSuccess();
  // Both handlers are in place before `InitializeAsync` starts, so an outcome raised during that
  // call is not missed.
  PelmServices::OnInitializationFailed->Add(&PelmInitFailed);
  PelmServices::OnServicesReady->Add(&PelmInitSuccess);
  PelmServices::InitializeAsync();
}

// Turns false again if `PelmServices` stops being ready, even after a successful first summary.
bool Ready() { return state->initialized && PelmServices::Ready(); }

Task<EconomySummarySuccess> GetSummary(bool forceRefresh) {
  PelmServices::RequireReady("PelmServices is not initialized. Cannot get economy summary.");
  SharedCall<EconomySummarySuccess>& call = state->summaryCall;
  // The kept summary and the running call belong to one player, so a change of player drops both;
  // otherwise the new one would get the old one's balances.
  if (const std::string& player = PelmServices::UserInfo().uuid; forceRefresh || player != state->summaryUser) {
    call.Invalidate();
    state->summaryUser = player;
  }
  // A summary received at 12:00:00 is still returned at 12:00:09; at 12:00:10 the code goes on to
  // join a running request or start one.
  if (const EconomySummarySuccess* fresh = call.TryGetFresh(DateTime::UtcNow())) co_return *fresh;

  Task<EconomySummarySuccess> pending = call.TryGetPending();
  if (!pending) {
    pending = FetchSummary(call.NextTicket());
    call.Start(pending);
  }
  co_return co_await pending;
}

Task<UserVirtualCurrency> SetVirtualCurrency(std::string currencyID, int newBalance) {
  return WriteAsync(kCurrency, kSet, std::move(currencyID), newBalance);
}

Task<UserVirtualCurrency> IncreaseVirtualCurrency(std::string currencyID, int amountToAdd) {
  return WriteAsync(kCurrency, kIncrease, std::move(currencyID), amountToAdd);
}

Task<UserVirtualCurrency> DecreaseVirtualCurrency(std::string currencyID, int amountToSubtract) {
  return WriteAsync(kCurrency, kDecrease, std::move(currencyID), amountToSubtract);
}

Task<UserInventoryItem> SetInventoryItem(std::string itemID, int newBalance) {
  return WriteAsync(kItem, kSet, std::move(itemID), newBalance);
}

Task<UserInventoryItem> IncreaseInventoryItem(std::string itemID, int amountToAdd) {
  return WriteAsync(kItem, kIncrease, std::move(itemID), amountToAdd);
}

Task<UserInventoryItem> DecreaseInventoryItem(std::string itemID, int amountToSubtract) {
  return WriteAsync(kItem, kDecrease, std::move(itemID), amountToSubtract);
}

}  // namespace Brackenhold::Pelm::Economy
