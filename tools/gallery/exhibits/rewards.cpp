// The rewards outside a level: the daily reward's panel and its button on the home screen.
#include "engine/core/time.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "game/records/content_events.h"
#include "game/resources/resource_definitions.h"
#include "meta/shop/rewards/daily_reward_variable.h"
#include "meta/shop/rewards/reward_claim_view_data.h"
#include "meta/shop/services/rewards/daily_reward_database.h"
#include "meta/shop/services/views/daily_reward_example_indicator.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Meta::Shop;

constexpr std::int64_t kHour = TimeSpan::kTicksPerHour;

/// A player on the second day of a streak, whose next reward comes in `hoursLeft` hours, or now.
void StoreSecondDay(double hoursLeft) {
  const std::int64_t now = Time::UtcTicks();
  const auto next = now + static_cast<std::int64_t>(hoursLeft * kHour);
  dailyRewardVariable->SetValue({.currentStreak = 1,
                                 .lastClaimedTimestamp = now - kHour,
                                 .nextClaimedTimestamp = next,
                                 .lastOpenedTimestamp = now,
                                 .isRewardReady = hoursLeft <= 0});
}

/// With the mosaic open, so that the days show their shards.
void ShowDays(Studio& studio) {
  Game::checkForUnlockContent->RegisterListener(Delegate<Game::ContentName, Delegate<bool>>::Unowned(
      [](Game::ContentName, const Delegate<bool>& answer) { answer(true); }));
  dailyRewardDatabase->Initialize();
  studio.ShowPanel(LurbinPanelIds::DAILYREWARD);
  studio.Wait(0.5);
}

void ReadyToClaim(Studio& studio) {
  StoreSecondDay(0);
  ShowDays(studio);
}

void CountingDown(Studio& studio) {
  StoreSecondDay(14.5);
  ShowDays(studio);
}

/// Past the level at which the daily reward opens and past its lessons, with a reward to come.
void Home(Studio& studio) {
  StoreSecondDay(3.25);
  studio.PlayToMenuAtLevel(8, Studio::kAnnouncedAtLevelEight);
}

/// A prize of the weekly leaderboard, as its queue raises it.
void ClaimPrizes(Studio& studio) {
  const auto reward = [](Game::ResourceType type, int amount) {
    return RewardDefinition{.Resource = &Game::DefinitionOf(type), .amount = amount};
  };
  studio.ShowPanel(LurbinPanelIds::CLAIMREWARDVIEW,
                   RewardClaimViewData{
                       .rewards = {reward(Game::ResourceType::Coin, 250), reward(Game::ResourceType::Hint, 2),
                                   reward(Game::ResourceType::XP, 40)},
                       .term = studio.Pick("You finished the week in the top ten!", "این هفته جزو ده نفر اول شدی!")});
  studio.Wait(1);
}

/// The sample row of a week on the fourth day: three claimed, one in progress, three to come.
void SampleWeek(Studio& studio) {
  Node& row = Ui::Kit::AddRow(studio.Stage(), "Week");
  Ui::Kit::Pin(Ui::Kit::Fix(row, {1000, 160}), Anchor::kCenter);
  std::vector<DailyRewardExampleIndicator*> days;
  for (int day = 0; day < 7; ++day) days.push_back(&BuildDailyRewardExampleIndicator(row));
  ShowSampleDays(days, 3);
  studio.Wait(0.2);
}

const Exhibits kRewards{
    {"DailyRewardExampleIndicator", SampleWeek}, {"ClaimRewardView", ClaimPrizes}, {"DailyReward", ReadyToClaim},
    {"DailyRewardCountdown", CountingDown},      {"HomeDailyReward", Home},
};

}  // namespace
}  // namespace Brackenhold::Gallery
