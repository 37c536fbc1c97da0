/*
 * Redraws from the reward variable on activation, on every tick, after a claim and when the
 * listener responds. A claim changes nothing here directly: it raises an event with the current
 * streak, then redraws from whatever the variable holds.
 */
#include "samples/daily_reward/test_button.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "game/util/time_helper.h"

namespace Brackenhold::Samples {
namespace {

// A tick is 100 nanoseconds, so ten million make a second.
constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerHour = 3600 * kTicksPerSecond;

}  // namespace

void TestButton::OnActivated() {
  _button = GetNode().Get<Button>();
  if (_button) _button->onClick.Add({this, &TestButton::ClaimOnClick});
  Initialize();
  if (_wiring.dailyRewardGameEventListener) {
    _wiring.dailyRewardGameEventListener->response.Add({this, &TestButton::UpdateUI});
  }
}

void TestButton::OnDeactivated() {
  // The button and the listener may be destroyed before this component, so each is checked before
  // its handler is removed.
  if (_button && _button->IsAlive()) _button->onClick.Remove({this, &TestButton::ClaimOnClick});
  if (_wiring.dailyRewardGameEventListener && _wiring.dailyRewardGameEventListener->IsAlive()) {
    _wiring.dailyRewardGameEventListener->response.Remove({this, &TestButton::UpdateUI});
  }
}

// Redrawing on each tick keeps the countdown moving without any event.
void TestButton::Tick() { UpdateUI(_wiring.dailyRewardVariable); }

const Meta::Shop::DailyRewardVariableModel& TestButton::Model() const {
  // Text that cannot be read is set aside and reads as none, as for the game's own readers.
  _wiring.dailyRewardVariable->SetAsideIfUnreadable();
  return _wiring.dailyRewardVariable->Value();
}

bool TestButton::HasVariable() const {
  if (!_wiring.dailyRewardVariable) Log::Error("DailyRewardVariable is not assigned.");
  return _wiring.dailyRewardVariable != nullptr;
}

void TestButton::Initialize() {
  if (HasVariable()) UpdateUI(_wiring.dailyRewardVariable);
}

void TestButton::ClaimOnClick() {
  if (!HasVariable()) return;
  // Copied, not held by reference, so the values checked and raised stay the same even if the
  // variable changes meanwhile.
  const Meta::Shop::DailyRewardVariableModel model = Model();
  if (!model.isRewardReady) return;
  // The streak before the claim.
  _wiring.dailyRewardClaimed.Raise(model.currentStreak);
  UpdateUI(_wiring.dailyRewardVariable);
}

// The parameter is there to fit the listener's response; its value is ignored.
void TestButton::UpdateUI(Meta::Shop::DailyRewardVariable* const& /*rewardVariable*/) {
  if (!HasVariable()) return;
  const Meta::Shop::DailyRewardVariableModel& model = Model();
  _wiring.streakText.SetText(fmt::format("{}", model.currentStreak));
  _wiring.timerText.SetText(model.isRewardReady ? " Ready!" : GetTimeUntilNextReward());
  UpdateIndicator();
}

std::string TestButton::GetTimeUntilNextReward() const {
  const std::int64_t left = Game::TimeHelper::GetRemainingTimeTicks(Model().nextClaimedTimestamp);
  // Whole seconds, with the fraction dropped: 36,615,000,000 ticks are 3661 seconds and read
  // "01:01:01".
  const std::int64_t seconds = left / kTicksPerSecond;
  // The hours are whole hours, not taken modulo a day: 25 hours read "25".
  return fmt::format("{:02}:{:02}:{:02}", left / kTicksPerHour, seconds % 3600 / 60, seconds % 60);
}

void TestButton::UpdateIndicator() {
  if (!HasVariable()) return;
  Meta::Shop::ShowSampleDays(_wiring.dailyRewardExampleIndicators, Model().currentStreak);
}

}  // namespace Brackenhold::Samples
