/*
 * Runs the economy client against the test backend: writes, refusals, shared summaries and the
 * balances cached in EconomyPrefs. A write's answer updates the cached entry, and a refused one
 * leaves it alone. Writes need Start first, since signing in does not make the economy ready.
 * Grant changes a balance on the server only, and the client learns of it from its next answer.
 */
#include "backend/data/economy/economy.h"

#include "backend/core/user/user_prefs.h"
#include "backend/data/economy/economy_prefs.h"
#include "engine/storage/prefs.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Pelm::Economy;
using Pelm::Core::PelmException;
using enum Pelm::Core::PelmExceptionErrorCode;

constexpr const char* kSummary = "/economy/summary/";
/// A client may write these; the prizes' balances only the server grants.
constexpr const char* kCoin = "DemoCoin";
// An inventory item, where DemoCoin is a currency. The two kinds are looked up apart, so writing a
// currency as an item is refused as not found.
constexpr const char* kShard = "DemoGem";
constexpr const char* kPrize = "WeeklyCoin";

class EconomyTest : public BackendTest {
 public:
  // A failed ASSERT leaves only this helper; the test that called it still runs on.
  void Start() {
    Initialize();
    ASSERT_TRUE(RunUntil(Ready));
  }

  // Needs a signed-in player, whose uuid it passes on. A test that expects the amount in the cache
  // grants before Start.
  void Grant(const std::string& identifier, int amount) {
    backend.Server().Run("grant", {Pelm::Core::PelmServices::UserInfo().uuid, identifier, std::to_string(amount)});
  }

  static int CachedCoins() { return BalanceIn(EconomyPrefs::VirtualCurrencies(), kCoin); }

  template <class Holdings>
  static int BalanceIn(const Holdings& holdings, std::string_view identifier) {
    for (const auto& holding : holdings) {
      if (holding.Identifier == identifier) return holding.Balance;
    }
    // Marks an absent holding, which a balance of 0 could not.
    return -1;
  }

  // Throws if the task succeeded or failed with another kind of exception, so a refusal cannot be
  // confused with a lost connection. Returned by value, because the exception belongs to the local
  // pointer.
  EconomyException Refusal(const AnyTask& task) {
    const std::exception_ptr failure = Await(Pelm::Core::FailureOf(task));
    const auto* refusal = Pelm::Core::FailureAs<EconomyException>(failure);
    if (!refusal) throw std::runtime_error("The backend did not refuse");
    return *refusal;
  }
};

TEST_F(EconomyTest, WritesChangeTheBalanceAndItsPlaceInTheCache) {
  Start();
  // Compared after the writes, to show that they update an entry in place instead of adding a
  // second one.
  const std::size_t currencies = EconomyPrefs::VirtualCurrencies().size();
  EXPECT_EQ(Await(SetVirtualCurrency(kCoin, 10)).Balance, 10);
  EXPECT_EQ(Await(IncreaseVirtualCurrency(kCoin, 5)).Balance, 15);
  EXPECT_EQ(Await(DecreaseVirtualCurrency(kCoin, 3)).Balance, 12);
  EXPECT_EQ(Await(SetInventoryItem(kShard, 4)).Balance, 4);
  EXPECT_EQ(Await(IncreaseInventoryItem(kShard, 2)).Balance, 6);
  EXPECT_EQ(Await(DecreaseInventoryItem(kShard, 1)).Balance, 5);

  // Drops what is held in memory, so the balances below come from the store: 10 + 5 - 3 = 12 coins
  // and 4 + 2 - 1 = 5 shards.
  Restart();
  EXPECT_EQ(CachedCoins(), 12);
  EXPECT_EQ(EconomyPrefs::VirtualCurrencies().size(), currencies);
  EXPECT_EQ(BalanceIn(EconomyPrefs::InventoryItems(), kShard), 5);
}

TEST_F(EconomyTest, ARefusedWriteChangesNothing) {
  SignIn();
  EXPECT_EQ(AwaitFailure(SetVirtualCurrency(kCoin, 1)).ErrorCode, NotReady);
  Grant(kCoin, 100);
  Start();

  // One more than the 100 granted. A negative amount, and an increase by INT_MAX that would
  // overflow the balance, are refused with the same code.
  const EconomyException tooMuch = Refusal(DecreaseVirtualCurrency(kCoin, 101));
  EXPECT_EQ(tooMuch.EconomyErrorCode, EconomyErrorCode::InsufficientBalanceOrOutOfRange);
  EXPECT_EQ(tooMuch.ErrorCode, InvalidResponse);
  EXPECT_THAT(tooMuch.what(), testing::EndsWith("\nAmount: Insufficient balance"));
  EXPECT_EQ(Refusal(DecreaseVirtualCurrency(kCoin, -1)).EconomyErrorCode, tooMuch.EconomyErrorCode);
  EXPECT_EQ(Refusal(IncreaseVirtualCurrency(kCoin, INT_MAX)).EconomyErrorCode, tooMuch.EconomyErrorCode);
  EXPECT_EQ(Refusal(SetInventoryItem(kCoin, 1)).EconomyErrorCode, EconomyErrorCode::ItemOrCurrencyNotFound);
  // Sent as another player and without a balance, so it tests the server's own check and leaves
  // this player's coins alone.
  EXPECT_EQ(backend.Ask(backend.RegisterPlayer(), "POST", "/economy/currencies/", Json::Object({{"identifier", kCoin}}))
                .status,
            400);

  // A conflict whose body carries no economy code becomes InternalError with a fixed message.
  backend.Inject("/economy/", Faults::Answer(409, "{}"));
  const EconomyException unknown = Refusal(SetVirtualCurrency(kCoin, 1));
  EXPECT_EQ(unknown.EconomyErrorCode, EconomyErrorCode::InternalError);
  EXPECT_STREQ(unknown.what(), "Unknown Economy Error");

  EXPECT_EQ(CachedCoins(), 100);
  EXPECT_EQ(BalanceIn(Await(GetSummary()).virtual_currencies, kCoin), 100);
}

// Only the server grants a prize: a client that sets or raises one is refused, and may still spend it.
TEST_F(EconomyTest, AClientMaySpendAPrizeButNeverSetOrRaiseIt) {
  Start();
  Grant(kPrize, 50);
  // Raw requests show that the server enforces the rule itself, whatever a client sends. The one
  // body carries both balance and amount, so it suits setting and raising alike.
  const auto player = backend.RegisterPlayer();
  for (const char* route : {"/economy/currencies/", "/economy/currencies/increase/"}) {
    EXPECT_EQ(backend.Ask(player, "POST", route, Json::Object({{"identifier", kPrize}, {"balance", 5}, {"amount", 5}}))
                  .status,
              403);
  }
  EXPECT_EQ(backend
                .Ask(player, "POST", "/economy/inventory/increase/",
                     Json::Object({{"identifier", "WeeklyShard"}, {"amount", 5}}))
                .status,
            403);
  EXPECT_EQ(Await(DecreaseVirtualCurrency(kPrize, 20)).Balance, 30);
}

TEST_F(EconomyTest, ADecreaseWhoseAnswerIsLostIsNotSentAgain) {
  Start();
  Grant(kCoin, 100);
  // The server carries out the decrease and only its answer is lost. A second sending would leave
  // 40 coins instead of the 70 expected below.
  backend.Inject("/decrease/", Faults::DropAnswer());
  EXPECT_THAT(AwaitFailure(DecreaseVirtualCurrency(kCoin, 30)).what(), testing::StartsWith("No answer: "));
  EXPECT_EQ(BalanceIn(Await(GetSummary()).virtual_currencies, kCoin), 70);
}

TEST_F(EconomyTest, CallersShareASummaryForTenSecondsAndForOnePlayer) {
  SignIn();
  // Two calls made together share one request, and so does the call nine seconds later.
  Await(WhenAll({GetSummary(), GetSummary()}));
  RunFor(9);
  Await(GetSummary());
  EXPECT_EQ(backend.Count(kSummary), 1);

  // 9 + 1.1 seconds is just past the ten, so the next call asks the server again.
  RunFor(1.1);
  Await(GetSummary());
  EXPECT_EQ(backend.Count(kSummary), 2);
  // A summary from what is now the future, after the clock was set back, is not taken as fresh.
  clock->MoveWallClock(-5);
  Await(GetSummary());
  EXPECT_EQ(backend.Count(kSummary), 3);

  // The summary kept for the previous player must not be handed to this one, however fresh it is.
  Pelm::Core::UserPrefs::SetUserInfo({.uuid = "successor"});
  Await(GetSummary());
  EXPECT_EQ(backend.Count(kSummary), 4);
}

TEST_F(EconomyTest, ASummaryOvertakenByAWriteReachesItsCallerButIsNotKept) {
  Start();
  backend.Inject(kSummary, Faults::AnswerLate(2));
  const Task<EconomySummarySuccess> slow = GetSummary(true);
  // Lets the summary request go out before the write, so that its late answer describes the
  // balance from before it.
  RunFrames(2);
  Await(SetVirtualCurrency(kCoin, 9));
  // The caller gets the old 0, but neither the cache nor the next summary may fall back from 9 to
  // it.
  EXPECT_EQ(BalanceIn(Await(slow).virtual_currencies, kCoin), 0);
  EXPECT_EQ(CachedCoins(), 9);
  EXPECT_EQ(BalanceIn(Await(GetSummary()).virtual_currencies, kCoin), 9);
}

TEST_F(EconomyTest, AFailedStartCanBeTriedAgain) {
  std::vector<Pelm::Core::PelmExceptionErrorCode> failures;
  OnEconomyInitializationFailed->Add({this, [&](const PelmException& error) { failures.push_back(error.ErrorCode); }});
  backend.Inject("/register/", Faults::Answer(503, "{}"));
  backend.Inject(kSummary, Faults::Answer(200, "null"));
  Initialize();
  // A second call while the first is under way joins it: the two produce a single
  // ServiceUnavailable.
  Initialize();
  ASSERT_TRUE(RunUntil(Pelm::Core::PelmServices::Ready, 120));
  // This attempt gets past registration and meets the null summary, which gives the
  // InvalidResponse. Nothing is cached by then, and Start succeeds afterwards.
  Initialize();
  RunFor(1);
  EXPECT_THAT(failures, testing::ElementsAre(ServiceUnavailable, InvalidResponse));
  EXPECT_FALSE(Prefs::HasKey(EconomyPrefs::VirtualCurrenciesKey()));
  Start();
}

TEST_F(EconomyTest, BalancesAreClampedAndAnUnreadableCacheIsEmpty) {
  // Fractions are cut towards zero, null counts as 0, and values beyond int stop at its limits:
  // 2147483648 is INT_MAX + 1. Strings may have spaces and a plus sign but no fraction, so "1.5"
  // throws below although the number -5.9 is accepted.
  const std::pair<const char*, int> cases[] = {
      {"-5.9", -5},
      {"null", 0},
      {"2147483648", INT_MAX},
      {"-99999999999999999999", INT_MIN},
      {R"(" +12 ")", 12},
      {R"("99999999999999999999")", INT_MAX},
  };
  for (const auto& [text, balance] : cases) EXPECT_EQ(ReadClampedInt(Json::Parse(text)), balance) << text;
  for (const char* text : {"true", R"("1.5")", "[]"})
    EXPECT_THROW(ReadClampedInt(Json::Parse(text)), JsonError) << text;

  // An object where a list belongs is unreadable, so the write starts a new list. Names are read
  // in lower case but stored capitalised, and the balance "3" is stored as a number.
  Prefs::SetString(EconomyPrefs::VirtualCurrenciesKey(), "{}");
  EconomyPrefs::SetVirtualCurrency(FromJsonText<UserVirtualCurrency>(R"({"identifier":"a","name":"b","balance":"3"})"));
  EXPECT_EQ(Prefs::GetString(EconomyPrefs::VirtualCurrenciesKey()), R"([{"Identifier":"a","Name":"b","Balance":3}])");
  EXPECT_EQ(CountLogged("Failed to deserialize virtual currencies"), 1);
}

TEST_F(EconomyTest, TheBalancesFollowTheirStoredTextHoweverItChanges) {
  const std::string key = EconomyPrefs::VirtualCurrenciesKey();
  Prefs::SetString(key, R"([{"Identifier":"DemoCoin","Name":"c","Balance":3}])");
  EXPECT_EQ(CachedCoins(), 3);
  EconomyPrefs::SetVirtualCurrency(FromJsonText<UserVirtualCurrency>(R"({"Identifier":"DemoCoin","Balance":4})"));
  EXPECT_EQ(CachedCoins(), 4);
  // Written past this list's own setters, as a cloud save's restore or a damaged file does.
  Prefs::SetString(key, R"([{"Identifier":"DemoCoin","Name":"c","Balance":5}])");
  EXPECT_EQ(CachedCoins(), 5);
  Prefs::SetString(key, "[{");
  EXPECT_EQ(CachedCoins(), -1);
  // Read twice to show that the damaged text is logged once and not on each read.
  EXPECT_EQ(CachedCoins(), -1);
  EXPECT_EQ(CountLogged("Failed to deserialize virtual currencies"), 1);
  Prefs::DeleteKey(key);
  EXPECT_TRUE(EconomyPrefs::VirtualCurrencies().empty());
  // A value of another type under the key reads as an empty list, just as a deleted one does.
  Prefs::SetInt(key, 7);
  EXPECT_TRUE(EconomyPrefs::VirtualCurrencies().empty());

  // The inventory follows its stored text too, both at once and after a restart.
  Prefs::SetString(EconomyPrefs::InventoryItemsKey(), R"([{"Identifier":"DemoGem","Name":"g","Balance":2}])");
  EXPECT_EQ(BalanceIn(EconomyPrefs::InventoryItems(), kShard), 2);
  Restart();
  EXPECT_EQ(BalanceIn(EconomyPrefs::InventoryItems(), kShard), 2);
}

}  // namespace
}  // namespace Brackenhold::Testing
