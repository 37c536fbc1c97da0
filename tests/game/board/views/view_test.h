// The views around a round, over the real panel table, with the economy and an ad system that the test plays.
#pragma once

#include <string>
#include <vector>

#include "game/resources/resource_manager.h"
#include "meta/shop/rewards/reward_events.h"
#include "support/screen_test.h"
#include "ui/widgets/ad_channels.h"

namespace Brackenhold::Testing {

// Adds a resource manager, recorded reward claims and a scripted ad system to the screen test. A
// derived fixture that overrides OnRunStarted has to call this one first.
class ViewTest : public ScreenTest {
 protected:
  using Type = Game::ResourceType;

  struct Claim {
    Type type;
    int amount;
    std::string source;

    // Lets tests compare whole claims, and PrintTo makes a failed comparison readable.
    bool operator==(const Claim&) const = default;
    friend void PrintTo(const Claim& claim, std::ostream* out) {
      *out << EnumName(claim.type) << ' ' << claim.amount << ' ' << claim.source;
    }
  };

  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    Root().AddChild("Resources").Add<Game::ResourceManager>();
    Meta::Shop::claimRewardGameEvent->RegisterListener(
        {this, [this](const Meta::Shop::RewardDefinition& reward) {
           // Reads through Resource, so a claimed reward has to name one.
           claims.push_back({reward.Resource->Type, reward.amount, reward.analyticSource});
         }});
    // Only rvAdReadyAction reports an ad as ready; ivAdReadyAction answers no.
    Ui::rvAdReadyAction->RegisterListener({this, [](const Delegate<bool>& answer) { answer(true); }});
    Ui::ivAdReadyAction->RegisterListener({this, [](const Delegate<bool>& answer) { answer(false); }});
    // Callbacks of the views are kept in the fixture's own events, so the test decides when an ad
    // pays and closes.
    Ui::subscribeToReward->RegisterListener({this, [this](const Callback& earned) { adEarned.Add(earned); }});
    Ui::unsubscribeToReward->RegisterListener({this, [this](const Callback& earned) { adEarned.Remove(earned); }});
    Ui::subscribeToRewardClosed->RegisterListener({this, [this](const Callback& closed) { adClosed.Add(closed); }});
    Ui::unsubscribeToRewardClosed->RegisterListener(
        {this, [this](const Callback& closed) { adClosed.Remove(closed); }});
    RunFrames();
  }

  void WatchAdToTheEnd() {
    // The reward goes out before the close, so a close handler already finds it earned.
    adEarned.Raise();
    adClosed.Raise();
  }

  static int Balance(Type type) { return Game::VariableOf(type).Value().currentValue; }
  static void SetBalance(Type type, int amount) {
    // Balances change through the game's events, by the difference: from 400 to 1200 adds 800,
    // from 400 to 100 consumes 300, and an equal amount raises nothing.
    const int change = amount - Balance(type);
    if (change > 0) Game::addResourceGameEvent->Raise({.type = type, .amount = change});
    if (change < 0) Game::consumeResourceGameEvent->Raise({.type = type, .amount = -change});
  }

  /// Counts each call of the callback it makes.
  Callback Counter(int& calls) {
    // The counter is held by reference and must outlive the callback.
    return {this, [&calls] { ++calls; }};
  }

  std::vector<Claim> claims;
  Event<> adEarned;
  Event<> adClosed;
};

}  // namespace Brackenhold::Testing
