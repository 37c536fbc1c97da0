/*
 * Checks the spinner's button on the home screen: its lock, its free-spin badge and the small
 * wheel turning on it. The fixture sets the clock and unlocks the content before it builds the
 * button, and the tests then change the lock, the stored time or the clock and let time run. The
 * badge follows the stored time of the next free spin, and the small wheel repeats a fixed cycle
 * that starts over when the button is shown again.
 */
#include "meta/shop/services/wheel/views/spinner_home_button.h"

#include <gmock/gmock.h>

#include "engine/storage/prefs.h"
#include "game/records/content_events.h"
#include "support/engine_test.h"

namespace Brackenhold::Meta::Shop {
namespace {

class SpinnerHomeButtonTest : public Brackenhold::Testing::EngineTest {
 protected:
  void SetUp() override {
    // The base goes first, as the clock set on the next line comes from it.
    EngineTest::SetUp();
    clock->SetUtcTicks(DateTime::Parse("2026-11-17T09:00:00Z")->Ticks());
    Game::unlockedContentVariable->SetValue({.UnlockedContentName = {Game::ContentName::Spinner}});
  }

  SpinnerHomeButtonParts& Build() {
    parts.emplace(BuildSpinnerHomeButton(Root()));
    RunFrames();
    return *parts;
  }

  // A missing badge counts as hidden, so a test cannot tell the two apart.
  bool BadgeShown() const { return parts->node.Find("Badge") && parts->node.Find("Badge")->IsActiveSelf(); }
  Node& MiniWheel() const { return *parts->node.FindDescendant("MiniWheel"); }

  std::optional<SpinnerHomeButtonParts> parts;
};

TEST_F(SpinnerHomeButtonTest, LockedItHidesTheWheelAndItsBadge) {
  Build();
  parts->unlockable.ApplyUnlockState(false);
  RunFor(1);
  EXPECT_FALSE(MiniWheel().IsActiveSelf());
  EXPECT_FALSE(parts->button.IsInteractableSelf());
  EXPECT_FALSE(BadgeShown());

  parts->unlockable.UnlockContent();
  EXPECT_TRUE(MiniWheel().IsActiveSelf());
  EXPECT_TRUE(parts->button.IsInteractableSelf());
  EXPECT_TRUE(BadgeShown());
}

TEST_F(SpinnerHomeButtonTest, TheBadgeFollowsTheStoredFreeSpin) {
  Build();
  const std::int64_t midnight = DateTime::Parse("2026-11-18T00:00:00Z")->Ticks();
  // Text that is no number, a moment long past and empty text all leave the free spin available.
  for (const std::string& text : {std::string("soon"), std::string("12"), std::string()}) {
    Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks", text);
    RunFor(0.6);
    EXPECT_TRUE(BadgeShown()) << text;
  }
  Prefs::SetString("PrizeSpinner.NextFreeSpinUtcTicks", std::to_string(midnight));
  RunFor(0.6);
  EXPECT_FALSE(BadgeShown());
  // The free spin is back at the very tick that was stored, not one tick later.
  clock->SetUtcTicks(midnight);
  RunFor(0.6);
  EXPECT_TRUE(BadgeShown());
}

TEST_F(SpinnerHomeButtonTest, TheMiniWheelTurnsOnceEveryFourSecondsAndRestartsFromItsWindUp) {
  Build();
  // A wind-up counter-clockwise, a clockwise turn, and a rest on the turn's end until the cycle of 4.05 s is over.
  RunFor(0.08);
  EXPECT_GT(MiniWheel().Rotation(), 2);
  RunFor(1.6);
  EXPECT_NEAR(MiniWheel().Rotation(), -360, 1);
  // This brings the sum to 3.98 s, just short of the cycle's end; the next 0.15 s lead to 4.13 s,
  // which is 0.08 s into the second wind-up.
  RunFor(2.3);
  EXPECT_FLOAT_EQ(MiniWheel().Rotation(), -360);
  RunFor(0.15);
  EXPECT_GT(MiniWheel().Rotation(), 2);

  parts->node.SetActive(false);
  EXPECT_EQ(MiniWheel().Rotation(), 0);
  parts->node.SetActive(true);
  RunFor(0.08);
  EXPECT_GT(MiniWheel().Rotation(), 2);
}

}  // namespace
}  // namespace Brackenhold::Meta::Shop
