// The daily-reward test screen: the day's record, the listener of its changes, one indicator a day, the claim event
// and the shop's hub that claims and grants.
#include "meta/shop/rewards/reward_events.h"
#include "meta/shop/services/rewards/reward_handler.h"
#include "samples/daily_reward/test_button.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Samples {

using namespace Ui::Kit;

void BuildDailyRewardScene(Node& root) {
  using namespace Meta::Shop;
  const SamplePage page = AddSamplePage(root, "Samples/DailyReward/Title");
  Meta::Shop::AddRewardHandler(root);
  Node& streak = AddButtonRow(page.body, "Streak");
  AddText(streak, "Samples/DailyReward/Streak", {.align = Side::Start});
  Label& streakText = AddLabel(streak, "StreakText", {.type = Type::Heading, .color = Theme::kGold});
  Node& days = AddButtonRow(page.body, "Days");
  std::vector<DailyRewardExampleIndicator*> indicators;
  // Comes before the loop, which takes its number of indicators from the database's list of days:
  // seven days give seven indicators, an empty list none.
  dailyRewardDatabase->Initialize();
  for (std::size_t day = 0; day < dailyRewardDatabase->DailyRewards.size(); ++day) {
    indicators.push_back(&BuildDailyRewardExampleIndicator(days));
  }
  // The caption starts empty because TestButton writes it, using the button's own label as the
  // timer text.
  const TextButtonParts claim = AddCaptionButton(page.body, "TestButton", "");
  // Created before the button component, which takes its address and subscribes to its response
  // when activated.
  auto& listener = root.AddChild("DailyRewardListener").Add<DailyRewardGameEventListener>(*dailyRewardGameEvent);
  // Has to go on the claim button's node, since TestButton looks up the Button on its own node.
  // The list of indicators is moved into the wiring and must not be used here afterwards.
  claim.node.Add<TestButton>({.timerText = claim.text.GetLabel(),
                              .streakText = streakText,
                              .dailyRewardVariable = &*dailyRewardVariable,
                              .dailyRewardGameEventListener = &listener,
                              .dailyRewardExampleIndicators = std::move(indicators),
                              .dailyRewardClaimed = *dailyRewardClaimed});
}

}  // namespace Brackenhold::Samples
