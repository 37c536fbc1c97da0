// The quest tab of the home, with the day's quests.
#include "drive/profiles.h"
#include "engine/storage/prefs.h"
#include "gallery/exhibit.h"
#include "game/resources/resource_definitions.h"
#include "meta/daily/quests/quest_panel_data.h"

namespace Brackenhold::Gallery {
namespace {

/// Past the level at which the quests open and past every lesson.
void QuestsTab(Studio& studio) {
  Drive::Profiles::MarkLessonsDone();
  const char* language = studio.IsPersian() ? "Persian" : "English";
  Prefs::SetString(fmt::format("PlayerLevelInfo_{}", language), R"({"CurrentJourneyLevel":12})");
  Prefs::SetString("Unlocked_Content", R"({"UnlockedContentName":[1,2,3,4,5,7,8,10,11,12]})");
  studio.PlayToMenu();
  studio.Tap("QuestsTab");
  studio.Wait(1);
}

/// A friend's request and a toast over the tab: its streak and first quest below them, where the cards shrink so far.
void QuestsTabWithMessages(Studio& studio) {
  QuestsTab(studio);
  ShowFriendBannerAndToast(studio);
}

/// The same with the quests whose Persian titles take two lines each, the longest that a day can draw.
void LongestQuestsWithMessages(Studio& studio) {
  Prefs::SetString("Quests", R"({"quests":[
      {"questId":"share_1","progress":0,"state":0,"assignedDate":"2026-10-05"},
      {"questId":"win_within_4","controlValue":"4","progress":0,"state":0,"assignedDate":"2026-10-05"},
      {"questId":"multiply_win_2","progress":0,"state":0,"assignedDate":"2026-10-05"}]})");
  QuestsTabWithMessages(studio);
}

/// The day's quests over a Journey level, as the quest manager drew them.
void QuestsOverTheBoard(Studio& studio) {
  // The starter offer would stand in front of the level.
  Prefs::SetString("PurchaseRecords", R"([{"id": "com.brackenhold.lurbin.special.starterpack",
      "cooldownUntilTimestamp": 9223372036854775807, "specialOfferSchemaVersion": 1}])");
  Prefs::SetInt("IsAdPurchased", 1);
  QuestsTab(studio);
  studio.Tap("HomeTab");
  studio.Wait(1);
  studio.TapWhenReady("JourneyButton");
  studio.Until("Main");
  studio.Wait(2);
  studio.TapWhenReady("QuestInGameButton");
  studio.Wait(2);
}

/// The milestone of a streak of seven days.
void StreakReward(Studio& studio) {
  const auto reward = [](Game::ResourceType type, int amount) {
    return Meta::Shop::RewardDefinition{.Resource = &Game::DefinitionOf(type), .amount = amount};
  };
  studio.ShowPanel(Ui::LurbinPanelIds::CLAIMQUESTSTREAKREWARDVIEW,
                   Meta::Daily::QuestClaimViewData{
                       .rewards = {reward(Game::ResourceType::Coin, 500), reward(Game::ResourceType::Hint, 2),
                                   reward(Game::ResourceType::RemoveLetter, 2), reward(Game::ResourceType::XP, 100)}});
  studio.Wait(1);
}

/// Another epic quest for 200 coins.
void RefreshOffer(Studio& studio) {
  studio.ShowPanel(Ui::LurbinPanelIds::QUESTREFRESHVIEW, Meta::Daily::QuestRefreshViewData{.cost = 200});
  studio.Wait(1);
}

/// What every seventh day of the streak brings.
void StreakPrizes(Studio& studio) {
  const auto reward = [](Game::ResourceType type, int amount) {
    return Meta::Shop::RewardDefinition{.Resource = &Game::DefinitionOf(type), .amount = amount};
  };
  studio.ShowPanel(
      Ui::LurbinPanelIds::QUESTPRIZEINFOVIEW,
      Meta::Daily::QuestPrizeViewData{
          .milestoneRewards = {reward(Game::ResourceType::Coin, 500), reward(Game::ResourceType::Hint, 2),
                               reward(Game::ResourceType::RemoveLetter, 2), reward(Game::ResourceType::XP, 100)}});
  studio.Wait(1);
}

const Exhibits kQuests{{"QuestPrizeInfoView", StreakPrizes},
                       {"QuestsTab", QuestsTab},
                       {"QuestsTabWithMessages", QuestsTabWithMessages},
                       {"QuestsTabLongestWithMessages", LongestQuestsWithMessages},
                       {"ClaimQuestStreakRewardView", StreakReward},
                       {"QuestRefreshView", RefreshOffer},
                       {"QuestInGameView", QuestsOverTheBoard}};

}  // namespace
}  // namespace Brackenhold::Gallery
