// Each player's balances of currencies and inventory items, through which the backend hands out prizes.

#include <limits>

#include "engine/core/text.h"
#include "local_backend/players.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {

// Write and Summary call this once the player is known and before they read a balance, so whatever
// it stores in the table shows in the same reply. The grant command does not call it.
void SettleLeaderboardWeeks(const Context& context);

namespace {

enum class Kind { Currency, Item };
enum class Change { Set, Increase, Decrease };

struct Definition {
  Kind kind;
  std::string_view identifier;
  std::string_view name;
  /// Only the server grants it: a client may spend it, never set or raise it.
  bool prize = true;
};

// Summary lists the definitions in this order, and an entry added here appears there with a
// balance of 0 for players who have no row yet. An entry that leaves out the last value is a
// prize, so clients can only decrease it.
constexpr Definition kDefinitions[] = {
    // The samples' own, first in their lists, which a client may write as it likes.
    {Kind::Currency, "DemoCoin", "Demo coins", false},
    {Kind::Item, "DemoGem", "Demo gems", false},
    {Kind::Currency, "WeeklyCoin", "Weekly coins"},
    {Kind::Currency, "ReferralCoin", "Referral coins"},
    {Kind::Currency, "ReferralWelcomeCoin", "Welcome coins"},
    {Kind::Currency, "FeedbackCoin", "Feedback coins"},
    {Kind::Currency, "DuelCoin", "Duel coins"},
    {Kind::Item, "WeeklyRemoveLetter", "Weekly letter removals"},
    {Kind::Item, "WeeklyRevealLetter", "Weekly letter reveals"},
    {Kind::Item, "WeeklyShard", "Weekly shards"},
};

// Amounts and stored balances both stay within this 32-bit limit while the sums are made in 64
// bits. The largest sum, 2147483647 + 2147483647, therefore cannot overflow before Apply checks
// it.
constexpr std::int64_t kMaxBalance = std::numeric_limits<std::int32_t>::max();

// The kind is not stored. An identifier must stay unique across currencies and items, or the two
// would share one balance.
constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS balances (
    player TEXT NOT NULL REFERENCES players ON DELETE CASCADE,
    identifier TEXT NOT NULL,
    balance INTEGER NOT NULL,
    PRIMARY KEY (player, identifier));
)";

// The message goes out twice, as the refusal's own and in a list under the name of the offending
// field. Because this never returns, Find can end with a call to it.
[[noreturn]] void Refuse(int status, std::string_view code, std::string_view field, const std::string& message) {
  const Json errors = Json::Object({{std::string(field), Json::Array({message})}});
  throw Refusal(status, code, message, Json::Object({{"errors", errors}}));
}

// Without a kind, each definition is compared with its own, so the identifier alone decides. With
// one, "DemoGem" asked for as a currency ends in the 404. The reference points into the constant
// table and stays valid.
const Definition& Find(std::string_view identifier, std::optional<Kind> kind) {
  for (const Definition& definition : kDefinitions) {
    if (definition.identifier == identifier && definition.kind == kind.value_or(definition.kind)) return definition;
  }
  Refuse(404, "NOT_FOUND", "identifier", "No such currency or item");
}

// A player who never held this has no row, which reads as 0.
std::int64_t BalanceOf(const Context& context, const std::string& player, const Definition& definition) {
  const Json row = context.db.Row("SELECT balance FROM balances WHERE player = ? AND identifier = ?",
                                  {player, definition.identifier});
  return row["balance"].AsInt64().value_or(0);
}

Json Holding(const Context& context, const std::string& player, const Definition& definition) {
  return Json::Object({{"identifier", definition.identifier},
                       {"name", definition.name},
                       {"balance", BalanceOf(context, player, definition)}});
}

std::string_view FieldOf(Change change) { return change == Change::Set ? "balance" : "amount"; }

/// Runs inside the call's transaction, which is what makes a decrease atomic.
Json Apply(const Context& context, const std::string& player, const Definition& definition, Change change,
           std::optional<std::int64_t> number) {
  const std::string_view field = FieldOf(change);
  if (!number) Refuse(400, "INVALID", field, "The number must be a whole one");
  if (*number < 0 || *number > kMaxBalance) Refuse(422, "OUT_OF_RANGE", field, "The number is out of range");

  // Set counts from 0, so the sum below is the new balance itself: setting 7 over 20 gives 0 + 7.
  // Decreasing 3 by 5 gives -2, which is refused before anything is written.
  const std::int64_t before = change == Change::Set ? 0 : BalanceOf(context, player, definition);
  const std::int64_t after = change == Change::Decrease ? before - *number : before + *number;
  if (after < 0) Refuse(422, "INSUFFICIENT", field, "Insufficient balance");
  if (after > kMaxBalance) Refuse(422, "OUT_OF_RANGE", field, "The balance would be too large");

  context.db.Execute("INSERT OR REPLACE INTO balances VALUES (?, ?, ?)", {player, definition.identifier, after});
  return Holding(context, player, definition);
}

// Kind and change are template parameters so that each route in the table gets a plain handler of
// its own from this one body.
template <Kind kKind, Change kChange>
HttpReply Write(const Call& call) {
  const std::string player = call.Player();
  SettleLeaderboardWeeks(call);
  const Json body = call.Body();
  if (!body["identifier"].IsString()) Refuse(400, "INVALID", "identifier", "The identifier must be a text");
  const Definition& definition = Find(body["identifier"].ToString(), kKind);
  // Spending a prize is allowed here: a decrease of WeeklyCoin passes, while setting or increasing
  // it answers 403.
  if (kChange != Change::Decrease && definition.prize) {
    Refuse(403, "FORBIDDEN", "identifier", "Only the server grants this balance");
  }
  // A missing number or one that is not whole arrives in Apply as an empty optional and is refused
  // there with 400, under the field name that this change uses.
  return JsonReply(Apply(call, player, definition, kChange, body[FieldOf(kChange)].AsInt64()));
}

HttpReply Summary(const Call& call) {
  const std::string player = call.Player();
  SettleLeaderboardWeeks(call);
  Json currencies;
  Json items;
  for (const Definition& definition : kDefinitions) {
    (definition.kind == Kind::Currency ? currencies : items).Push(Holding(call, player, definition));
  }
  return JsonReply(Json::Object({{"virtual_currencies", currencies}, {"inventory_items", items}}));
}

std::string Grant(const Context& context, const std::vector<std::string>& arguments) {
  const std::string player = Players::Find(context, arguments[0]);
  // The prize check sits in Write, so this path can raise balances that clients cannot. Range and
  // overflow are still checked by Apply, and text that is not a number is refused as an empty one.
  return Apply(context, player, Find(arguments[1], std::nullopt), Change::Increase, Text::ParseInt64(arguments[2]))
             .Dump() +
         "\n";
}

}  // namespace

RouteGroup EconomyRoutes() {
  return {.schema = kSchema,
          .routes = {{"GET", "/api/economy/summary/", Summary},
                     {"POST", "/api/economy/currencies/", Write<Kind::Currency, Change::Set>},
                     {"POST", "/api/economy/currencies/increase/", Write<Kind::Currency, Change::Increase>},
                     {"POST", "/api/economy/currencies/decrease/", Write<Kind::Currency, Change::Decrease>},
                     {"POST", "/api/economy/inventory/", Write<Kind::Item, Change::Set>},
                     {"POST", "/api/economy/inventory/increase/", Write<Kind::Item, Change::Increase>},
                     {"POST", "/api/economy/inventory/decrease/", Write<Kind::Item, Change::Decrease>}},
          .commands = {
              {"grant", "Add to a player's balance, such as WeeklyCoin", {"player", "identifier", "amount"}, Grant}}};
}

}  // namespace Brackenhold::LocalBackend
