/*
 * Checks the record that keeps a won prize from the draw until its claim. The record is one JSON
 * text under one prefs key, so it outlives a restart, while the mark that the wheel is still
 * turning does not. A begin sets both, the end of the animation clears only the mark, and a
 * removal by the right id clears both. Reading has a side effect: a stored value that yields no
 * prize is deleted on the way.
 */
#include "engine/storage/prefs.h"
#include "meta/shop/wheel/prize_spinner_pending_reward.h"
#include "support/engine_test.h"

namespace Brackenhold::Meta::Shop {
namespace {

using Game::ResourceType;
using Testing::EngineTest;
namespace Pending = PrizeSpinnerPendingReward;

class PendingRewardTest : public EngineTest {
 protected:
  const PrizeSpinnerReward hints{ResourceType::Hint, 2, 3, PrizeSpinnerRewardGroup::Green, false};
};

TEST_F(PendingRewardTest, AWonPrizeIsSavedBeforeTheWheelTurnsAndOutlivesARestart) {
  std::string id;
  ASSERT_TRUE(Pending::TryBegin(hints, id));
  EXPECT_THAT(id, testing::MatchesRegex("[0-9a-f]{32}"));
  // The type is stored as its number, 3 for a hint, so renumbering ResourceType would change what
  // saved records mean.
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.PendingReward.v1"), R"({"id":")" + id + R"(","type":3,"amount":2})");
  EXPECT_TRUE(Pending::IsAnimationInProgress());

  Restart();
  EXPECT_FALSE(Pending::IsAnimationInProgress());
  Pending::Snapshot snapshot;
  ASSERT_TRUE(Pending::TryGet(snapshot));
  EXPECT_EQ(snapshot.id, id);
  EXPECT_EQ(snapshot.type, ResourceType::Hint);
  EXPECT_EQ(snapshot.amount, 2);
}

TEST_F(PendingRewardTest, ASecondPrizeIsNeverSavedOverAnUnclaimedOne) {
  std::string first;
  // Filled beforehand, so that the empty text below proves that a refused begin clears the id it
  // was handed.
  std::string second = "kept";
  ASSERT_TRUE(Pending::TryBegin(hints, first));
  const std::string saved = Prefs::GetString("PrizeSpinner.PendingReward.v1");
  EXPECT_FALSE(Pending::TryBegin({ResourceType::Coin, 500, 1, PrizeSpinnerRewardGroup::Jackpot, true}, second));
  EXPECT_EQ(second, "");
  EXPECT_EQ(Prefs::GetString("PrizeSpinner.PendingReward.v1"), saved);
  EXPECT_FALSE(Pending::TryBegin({ResourceType::Coin, 0, 1, PrizeSpinnerRewardGroup::Red, false}, second));
}

TEST_F(PendingRewardTest, OnlyTheRecordOfItsIdIsRemoved) {
  std::string id;
  ASSERT_TRUE(Pending::TryBegin(hints, id));
  // An id of the right form that belongs to no saved prize must leave both the record and the
  // animation mark alone.
  Pending::Remove("0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(Pending::HasPending());
  EXPECT_TRUE(Pending::IsAnimationInProgress());
  Pending::FinishAnimation();
  EXPECT_FALSE(Pending::IsAnimationInProgress());
  EXPECT_TRUE(Pending::HasPending());

  Pending::Remove(id);
  EXPECT_FALSE(Prefs::HasKey("PrizeSpinner.PendingReward.v1"));
  EXPECT_FALSE(Pending::IsAnimationInProgress());
}

TEST_F(PendingRewardTest, ARecordThatMeansNothingIsDeletedAtTheFirstLook) {
  struct Case {
    const char* text;
    bool warns;
  };
  // Only text that does not parse is logged. JSON without a usable id, a known type or a positive
  // amount is dropped silently, as are an array and null.
  for (const Case c :
       {Case{R"({"id":"","type":3,"amount":2})", false}, Case{R"({"type":3,"amount":2})", false},
        Case{R"({"id":"ab","type":12,"amount":2})", false}, Case{R"({"id":"ab","type":3,"amount":0})", false},
        Case{R"({"id":"ab","type":3,"amount":"many"})", false}, Case{"[1,2]", false}, Case{"null", false},
        Case{"{garbage", true}}) {
    // The log keeps growing over the cases, so each one compares with the count taken just before
    // it.
    const int warnings = CountLogged("Invalid saved spinner reward: ");
    Prefs::SetString("PrizeSpinner.PendingReward.v1", c.text);
    Pending::Snapshot snapshot;
    EXPECT_FALSE(Pending::TryGet(snapshot)) << c.text;
    EXPECT_FALSE(Prefs::HasKey("PrizeSpinner.PendingReward.v1")) << c.text;
    EXPECT_EQ(CountLogged("Invalid saved spinner reward: "), warnings + (c.warns ? 1 : 0)) << c.text;
  }
  // A number under the key is no text to parse, so it is deleted like a broken record.
  Prefs::SetInt("PrizeSpinner.PendingReward.v1", 7);
  EXPECT_FALSE(Pending::HasPending());
  EXPECT_FALSE(Prefs::HasKey("PrizeSpinner.PendingReward.v1"));

  // Empty text is no record at all, and stays as it is; members it does not know are passed over.
  Prefs::SetString("PrizeSpinner.PendingReward.v1", "");
  EXPECT_FALSE(Pending::HasPending());
  EXPECT_TRUE(Prefs::HasKey("PrizeSpinner.PendingReward.v1"));
  Prefs::SetString("PrizeSpinner.PendingReward.v1", R"({"id":"ab","type":0,"amount":75,"seen":true})");
  EXPECT_TRUE(Pending::HasPending());
}

}  // namespace
}  // namespace Brackenhold::Meta::Shop
