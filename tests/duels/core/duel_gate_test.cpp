/*
 * Covers the gate in front of duels, which combines an unlock level, a switch that may not have
 * answered yet and a matches-off flag. The tests set these through static setters and overrides,
 * then check the answers, the toasts a refusal shows and the change announcements.
 */
#include "duels/core/duel_gate.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duels/core/duel_messages.h"

namespace Brackenhold::Duels::Core {
namespace {

class DuelGateTest : public testing::Test {
 protected:
  DuelGateTest() {
    DuelToast::SetSink([this](std::string_view term) { toasts.emplace_back(term); });
    DuelToast::SetParamsSink([this](std::string_view term, const DuelToast::Parameters& parameters) {
      toasts.push_back(std::string(term) + " " + parameters.at("value"));
    });
  }
  ~DuelGateTest() override {
    // The gate is static, so its values would otherwise carry over into the next test. The sinks
    // capture this fixture and must be removed before it is destroyed.
    DuelGate::UnlockedOverride().reset();
    DuelGate::SwitchedOnOverride().reset();
    DuelGate::SwitchAnsweredOverride().reset();
    DuelGate::SetMatchesOff(false);
    DuelGate::SetLevelReached(false);
    DuelGate::SetUnlockLevel(0);
    DuelToast::SetSink(nullptr);
    DuelToast::SetParamsSink(nullptr);
  }

  std::vector<std::string> toasts;
};

TEST_F(DuelGateTest, ARefusedRouteSaysWhyTheLockFirst) {
  DuelGate::UnlockedOverride() = false;
  DuelGate::SwitchedOnOverride() = false;
  DuelGate::SetUnlockLevel(12);
  // Lock and switch both refuse here, yet only the lock is told, with its level 12 as the
  // parameter.
  EXPECT_TRUE(DuelGate::RefuseRoute());
  DuelGate::SetLevelReached(true);
  EXPECT_TRUE(DuelGate::RefuseRoute());
  DuelGate::SwitchedOnOverride() = true;
  EXPECT_FALSE(DuelGate::RefuseRoute());
  EXPECT_THAT(toasts, testing::ElementsAre("ContentManager/UnlockAt 12", "ContentManager/CommingSoon"));
  DuelGate::SetMatchesOff(true);
  EXPECT_TRUE(DuelGate::ShowsOff());
  EXPECT_FALSE(DuelGate::Playable());
  EXPECT_TRUE(DuelGate::CanCall());
}

TEST_F(DuelGateTest, TheSwitchIsSeenToFlipAndToAnswer) {
  DuelGate::SwitchedOnOverride() = false;
  DuelGate::SwitchAnsweredOverride() = false;
  // The first call has nothing to compare with and only notes the value. The next sees the flip
  // from false to true, and the one after that sees no change.
  EXPECT_FALSE(DuelGate::SwitchChanged()) << "the first check";
  DuelGate::SwitchedOnOverride() = true;
  DuelGate::SwitchAnsweredOverride() = true;
  EXPECT_TRUE(DuelGate::SwitchChanged());
  EXPECT_TRUE(DuelGate::SwitchJustAnswered());
  EXPECT_FALSE(DuelGate::SwitchChanged());
}

TEST_F(DuelGateTest, ALevelChangeIsAnnouncedOnceAndARouteWaitsForAnUnansweredSwitch) {
  auto changes = std::make_shared<int>(0);
  DuelGate::Changed().Add(Delegate<>::Unowned([changes] { ++*changes; }));
  // Going from 0 to 15 announces once, repeating 15 does not, and reaching the level announces
  // again, which makes two.
  DuelGate::SetUnlockLevel(15);
  DuelGate::SetUnlockLevel(15);
  DuelGate::SetLevelReached(true);
  EXPECT_EQ(*changes, 2);
  DuelGate::Changed().Clear();

  DuelGate::UnlockedOverride() = false;
  DuelGate::SwitchedOnOverride().reset();
  DuelGate::SwitchAnsweredOverride() = false;
  DuelGate::SwitchedOnOverride() = false;
  DuelGate::SetPendingRouteFromOutside(true);
  EXPECT_TRUE(DuelGate::RouteWaitsForSwitch());
  // The route may open although the gate is locked and switched off, because it came from outside
  // and the switch has not answered.
  EXPECT_TRUE(DuelGate::RouteMayOpen());
  DuelGate::SetPendingRouteFromOutside(false);
  EXPECT_FALSE(DuelGate::RouteMayOpen());
}

}  // namespace
}  // namespace Brackenhold::Duels::Core
