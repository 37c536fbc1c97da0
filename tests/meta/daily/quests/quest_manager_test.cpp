/*
 * Takes the quest manager with a small three-tier catalogue through whole days of play: picking
 * quests, counting wins, claiming, paying, streaks, refreshes and restoring from Prefs. Start
 * builds the manager on a node and initialises it; the tests then raise global game events or call
 * the manager, and read the outcome from shared variables, the stored text and the rewards caught
 * by the fixture. Payment and the change of day take time, so frames have to run before their
 * results can be checked.
 */
#include "meta/daily/quests/manager/quest_manager.h"

#include "engine/scene/lifecycle.h"
#include "engine/storage/prefs.h"
#include "game/modes/level_events.h"
#include "game/records/content_events.h"
#include "game/records/player_level_info.h"
#include "game/resources/resource_definitions.h"
#include "meta/daily/quests/manager/quest_catalogue.h"
#include "meta/daily/quests/quest_progress_logic.h"
#include "meta/shop/rewards/reward_events.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using Game::FinishLevelDataModel;
using Game::GameMode;
using Game::ResourceType;
using Meta::Daily::QuestDatabase;
using Meta::Daily::QuestDefinition;
using Meta::Daily::QuestManager;
using Meta::Daily::QuestState;
using Meta::Shop::RewardDefinition;

// The list is shared, so two definitions can hold the same one, as in the shard test.
std::shared_ptr<std::vector<RewardDefinition>> Rewards(std::initializer_list<std::pair<ResourceType, int>> list) {
  auto rewards = std::make_shared<std::vector<RewardDefinition>>();
  for (const auto& [type, amount] : list) rewards->push_back({.Resource = &Game::DefinitionOf(type), .amount = amount});
  return rewards;
}

// Wins reach this quest through the LevelFinished listener and the CountWinEvent handler. The XP
// reward matters to the payment tests, as it is paid later than the coins.
QuestDefinition Win(std::string id, int target) {
  return {.id = std::move(id),
          .description = "Quests/WinGames",
          .gameEventListener = "LevelFinished",
          .target = target,
          .handlerMethodName = "CountWinEvent",
          .quickActionGameMode = GameMode::Journey,
          .rewards = Rewards({{ResourceType::Coin, 30}, {ResourceType::XP, 10}})};
}

/// One quest a tier in the first two, two in the refreshable third.
QuestDatabase ThreeTiers() {
  // A tier of one quest makes the pick certain, so tests can name win_1 and win_2. In the third
  // tier it may be win_3 or win_4, so they ask for its id.
  QuestDatabase database;
  database.tiers.push_back(QuestDatabase::Tier{.quests = {Win("win_1", 1)}});
  database.tiers.push_back(QuestDatabase::Tier{.quests = {Win("win_2", 2)}});
  database.tiers.push_back(QuestDatabase::Tier{.quests = {Win("win_3", 3), Win("win_4", 4)}});
  return database;
}

class QuestManagerTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    // Answers from the two flags at the moment of asking, so a test can open content midway. With
    // unlocked off everything is closed; mosaicOpen concerns MosaicRestore alone.
    Game::checkForUnlockContent->RegisterListener({this, [this](Game::ContentName name, const Delegate<bool>& answer) {
                                                     answer(unlocked &&
                                                            (name != Game::ContentName::MosaicRestore || mosaicOpen));
                                                   }});
    // Keeps the resource type and not the amount, so 30 coins make one entry.
    Meta::Shop::claimRewardGameEvent->RegisterListener(
        {this, [this](const RewardDefinition& reward) { granted.push_back(reward.Resource->Type); }});
    Meta::Daily::onMilestoneRewardClaimed->RegisterListener({this, [this] { ++milestones; }});
  }

  // Can be called again after Restart: it adds a new node and points manager at the new instance,
  // which then finds the quests stored before.
  QuestManager& Start(QuestDatabase database = ThreeTiers()) {
    Node& node = Root().AddChild("Quests");
    QuestManager::Wiring wiring{.database = std::move(database),
                                .milestoneRewards = *Rewards({{ResourceType::Coin, 500}}),
                                .listeners = Meta::Daily::AddQuestListeners(node)};
    manager = &node.Add<QuestManager>(std::move(wiring));
    manager->Initialize();
    RunFrames(1);
    return *manager;
  }

  static void WinLevel(int attempts = 3) {
    Game::finishLevelGameEvent->Raise(FinishLevelDataModel{.IsWin = true, .AttemptsUsed = attempts});
  }

  // Looks up by place in the list, which equals the tier after a fresh pick but need not after a
  // restore. The reference leads into the live value, so what has to outlast a change must be
  // copied.
  static const Meta::Daily::QuestData& Quest(int tier) {
    return Meta::Daily::currentQuestsVariable->Value().quests.at(static_cast<std::size_t>(tier));
  }

  /// Wins every quest of the day and claims it.
  void CompleteTheDay() {
    // Four wins finish the day whichever quest the third tier picked, since its larger target is
    // 4.
    for (int win = 0; win < 4; ++win) WinLevel();
    for (int tier = 0; tier < 3; ++tier) EXPECT_TRUE(manager->TryClaimQuest(Quest(tier).questId));
    // Two seconds are enough for the delayed XP too, so no payment is left over for the next day.
    RunFor(2);
  }

  void NextDay() {
    // The manager looks for a new day at intervals, so moving the clock is not enough: time has to
    // run for a little longer than one interval.
    clock->MoveWallClock(24 * 3600);
    RunFor(QuestManager::QuestCheckInterval + 0.1);
  }

  bool unlocked = true;
  bool mosaicOpen = false;
  QuestManager* manager = nullptr;
  std::vector<ResourceType> granted;
  int milestones = 0;
};

TEST_F(QuestManagerTest, TheFirstStartPicksOneQuestPerTierForTodayAndStoresThem) {
  Start();
  const auto& quests = Meta::Daily::currentQuestsVariable->Value().quests;
  ASSERT_EQ(quests.size(), 3U);
  for (int tier = 0; tier < 3; ++tier) {
    EXPECT_EQ(Quest(tier).tierIndex, tier);
    EXPECT_EQ(Quest(tier).assignedDate, "2026-10-05");
    EXPECT_EQ(Quest(tier).state, QuestState::Open);
  }
  EXPECT_EQ(Quest(0).questId, "win_1");
  EXPECT_THAT(Prefs::GetString("Quests"), testing::HasSubstr(R"("questId":"win_1")"));
  // A new player's streak counts from yesterday.
  EXPECT_EQ(Meta::Daily::streakVariable->Value().lastCompletedDate, "2026-10-04");

  // The same day's restart keeps the pick and its progress.
  WinLevel();
  RunFrames(1);
  Restart();
  Start();
  // No level is won after the restart, so this state and the progress below can only have come
  // from storage.
  EXPECT_EQ(Quest(0).state, QuestState::ReadyToClaim);
  EXPECT_EQ(Quest(1).progress, 1);
}

TEST_F(QuestManagerTest, WinsMoveTheQuestsOnAndACompletedOneWaitsForItsClaim) {
  std::vector<std::string> completed;
  std::vector<std::pair<std::string, int>> progressed;
  Meta::Daily::onQuestCompleted->RegisterListener({this, [&](const std::string& id) { completed.push_back(id); }});
  // The second argument is the progress before the step, so a move from 1 to 2 reports 1.
  Meta::Daily::onQuestProgress->RegisterListener(
      {this, [&](const std::string& id, int old) { progressed.emplace_back(id, old); }});
  Start();
  WinLevel();
  EXPECT_EQ(completed, std::vector<std::string>{"win_1"});
  EXPECT_EQ(Quest(0).state, QuestState::ReadyToClaim);
  EXPECT_EQ(Quest(1).progress, 1);
  // Counts quests that wait for their claim: the claim test sees it fall back to 0.
  EXPECT_EQ(Meta::Daily::questInfoVariable->Value().completedCount, 1);
  EXPECT_EQ(Meta::Daily::streakVariable->Value().completedQuestsCount, 1);

  // A completed quest follows nothing more, and a loss counts for nobody.
  WinLevel();
  Game::finishLevelGameEvent->Raise(FinishLevelDataModel{.IsWin = false});
  EXPECT_EQ(Quest(0).progress, 1);
  // The second win completes win_2, whose target is 2. A third entry would mean that win_1 had
  // been reported again.
  EXPECT_EQ(completed.size(), 2U);
  EXPECT_EQ(Quest(2).progress, 2);
  EXPECT_THAT(progressed, testing::Contains(std::pair<std::string, int>(Quest(2).questId, 1)));
}

TEST_F(QuestManagerTest, NothingMovesWhileTheQuestsAreLocked) {
  unlocked = false;
  // Quests are picked even while locked, as Quest(0) can be read; it is their progress that stands
  // still.
  Start();
  WinLevel();
  EXPECT_EQ(Quest(0).progress, 0);
  unlocked = true;
  Game::playerLevelInfoGameEvent->Raise({});
  WinLevel();
  EXPECT_EQ(Quest(0).progress, 1);
}

TEST_F(QuestManagerTest, AClaimPaysOnceCoinsAtTheEndOfTheFrameAndXpAMomentLater) {
  Start();
  WinLevel();
  EXPECT_FALSE(manager->TryClaimQuest("win_2")) << "still open";
  // The event is handled within Raise, so the direct call after it already finds win_1 claimed.
  Meta::Daily::onTryClaimQuestReward->Raise("win_1");
  EXPECT_FALSE(manager->TryClaimQuest("win_1")) << "a claim pays once";
  EXPECT_EQ(Quest(0).state, QuestState::Claimed);
  EXPECT_EQ(Meta::Daily::questInfoVariable->Value().completedCount, 0);
  // The claim itself pays nothing yet: the coins need a frame, and the XP follows within the next
  // 1.6 seconds.
  EXPECT_TRUE(granted.empty());
  RunFrames(1);
  EXPECT_EQ(granted, std::vector<ResourceType>{ResourceType::Coin});
  RunFor(1.6);
  EXPECT_EQ(granted, (std::vector<ResourceType>{ResourceType::Coin, ResourceType::XP}));
  // Claimed is stored as the number 2, and the restore test reads 1 as ReadyToClaim, so changing
  // these enum values would change what stored quests mean.
  EXPECT_THAT(Prefs::GetString("Quests"), testing::HasSubstr(R"("questId":"win_1","controlValue":"",)"
                                                             R"("controlValueLanguage":0,"englishControlValue":"",)"
                                                             R"("persianControlValue":"","progress":1,"state":2)"));
}

TEST_F(QuestManagerTest, AShardRewardIsPaidOnlyOnceTheMosaicIsOpen) {
  QuestDatabase database = ThreeTiers();
  database.tiers[0]->quests[0]->rewards = Rewards({{ResourceType::Coin, 30}, {ResourceType::MosaicRandomShard, 3}});
  // Both quests share one list, so the two claims differ in mosaicOpen and not in their rewards.
  database.tiers[1]->quests[0]->rewards = database.tiers[0]->quests[0]->rewards;
  Start(std::move(database));
  WinLevel();
  ASSERT_TRUE(manager->TryClaimQuest("win_1"));
  RunFor(2);
  EXPECT_EQ(granted, std::vector<ResourceType>{ResourceType::Coin});

  mosaicOpen = true;
  WinLevel();
  ASSERT_TRUE(manager->TryClaimQuest("win_2"));
  RunFor(2);
  // The single shard entry is from win_2: what was withheld from win_1 isn't paid later when the
  // mosaic opens.
  EXPECT_EQ(granted,
            (std::vector<ResourceType>{ResourceType::Coin, ResourceType::Coin, ResourceType::MosaicRandomShard}));
}

TEST_F(QuestManagerTest, WhatAClaimStillOwesIsPaidAtOnceWhenTheGameGoesToTheBackgroundOrTheManagerStops) {
  Start();
  WinLevel();
  ASSERT_TRUE(manager->TryClaimQuest("win_1"));
  RunFrames(1);
  // After one frame the coins are paid and the XP is still owed; pausing pays it without any time
  // passing.
  Lifecycle::SetPaused(true);
  EXPECT_EQ(granted, (std::vector<ResourceType>{ResourceType::Coin, ResourceType::XP}));
  Lifecycle::SetPaused(false);
  RunFor(2);
  EXPECT_EQ(granted.size(), 2U) << "nothing twice";

  WinLevel();
  ASSERT_TRUE(manager->TryClaimQuest("win_2"));
  // No frame has run since this claim, so coins and XP are both owed, and stopping the manager
  // pays them at once: 2 + 2 = 4.
  manager->GetNode().SetActive(false);
  EXPECT_EQ(granted.size(), 4U);
}

TEST_F(QuestManagerTest, SevenFinishedDaysInARowReachTheMilestoneOnceAndAMissedDayBreaksTheStreak) {
  Start();
  for (int day = 1; day <= 7; ++day) {
    CompleteTheDay();
    EXPECT_EQ(Meta::Daily::streakVariable->Value().currentStreak, day);
    // The seventh day isn't left inside the loop, because the next day would reset
    // claimedQuestsCount before it is checked.
    if (day < 7) NextDay();
  }
  EXPECT_EQ(milestones, 1);
  EXPECT_EQ(Meta::Daily::streakVariable->Value().lastMilestoneRewarded, 7);
  // Three claims a day for seven days.
  EXPECT_EQ(Meta::Daily::streakVariable->Value().claimedQuestsCount, 21);

  // The next day starts a new cycle and keeps the streak; a whole day missed breaks it.
  NextDay();
  EXPECT_EQ(Meta::Daily::streakVariable->Value().claimedQuestsCount, 0);
  EXPECT_EQ(Meta::Daily::streakVariable->Value().currentStreak, 7);
  // Day 8 passed with nothing finished, so reaching day 9 breaks the streak. Reaching day 8
  // didn't, as day 7 was complete.
  NextDay();
  EXPECT_EQ(Meta::Daily::streakVariable->Value().currentStreak, 0);
  EXPECT_EQ(milestones, 1);
}

TEST_F(QuestManagerTest, PastMidnightTheNewDaysQuestsReplaceTheOldOnesAndAnUnclaimedOneIsLost) {
  Start();
  WinLevel();
  ASSERT_EQ(Quest(0).state, QuestState::ReadyToClaim);
  NextDay();
  // This tier has one quest, so win_1 is picked again, and its state and date tell the new one
  // from the old.
  EXPECT_EQ(Quest(0).state, QuestState::Open);
  EXPECT_EQ(Quest(0).assignedDate, "2026-10-06");
  EXPECT_FALSE(manager->TryClaimQuest("win_1"));
  EXPECT_TRUE(granted.empty());
}

TEST_F(QuestManagerTest, TheRefreshableTierTakesAnotherQuestAndATierOfOneIsRefused) {
  Start();
  // A copy, as Quest refers to the live list that the reset changes.
  const std::string before = Quest(2).questId;
  // Moves the old quest to 1, so that the 0 after the reset shows a fresh start.
  WinLevel();
  Meta::Daily::onResetQuestInTier->Raise(2);
  EXPECT_NE(Quest(2).questId, before);
  EXPECT_EQ(Quest(2).progress, 0);
  WinLevel();
  EXPECT_EQ(Quest(2).progress, 1) << "the new quest follows its event";

  // A reset has to give a different quest, which a tier of one can't. A tier that doesn't exist,
  // such as 5, is refused as well.
  EXPECT_FALSE(manager->ResetQuestInTier(0));
  EXPECT_EQ(CountLogged("ResetQuestInTier: Tier 0 has 1 quest(s). Can't pick a different one."), 1);
  EXPECT_FALSE(manager->ResetQuestInTier(5));
}

TEST_F(QuestManagerTest, StoredQuestsComeBackFromTheirDefinitionsAndAnUnreadableTextIsSetAside) {
  Prefs::SetString("Quests", R"({"quests":[{"questId":"gone","assignedDate":"2026-10-05"},)"
                             R"({"questId":"win_4","progress":2,"assignedDate":"2026-10-05"},)"
                             R"({"questId":"win_1","state":1,"assignedDate":"2026-10-05"},)"
                             R"({"questId":"win_2","assignedDate":"2026-10-05"}]})");
  Start();
  // The gone quest is dropped; the others keep their progress, and take their tier and target from the catalogue.
  const auto& quests = Meta::Daily::currentQuestsVariable->Value().quests;
  ASSERT_EQ(quests.size(), 3U);
  // The stored order is kept, so the first place holds a quest of tier 2.
  EXPECT_EQ(quests[0].questId, "win_4");
  EXPECT_EQ(quests[0].tierIndex, 2);
  EXPECT_EQ(quests[0].target, 4);
  EXPECT_EQ(quests[0].progress, 2);
  EXPECT_EQ(quests[1].state, QuestState::ReadyToClaim);

  Restart();
  // This text can't be parsed. It is kept under a key of its own, and the day starts with a new
  // pick of three.
  Prefs::SetString("Quests", "{broken");
  Start();
  EXPECT_EQ(Prefs::GetString("Quests.Unreadable"), "{broken");
  EXPECT_EQ(Meta::Daily::currentQuestsVariable->Value().quests.size(), 3U);
  EXPECT_TRUE(granted.empty());
}

TEST_F(QuestManagerTest, TheShippedCatalogueHasWhatTheScreensNeed) {
  Node& node = Root().AddChild("Listeners");
  const auto listeners = Meta::Daily::AddQuestListeners(node);
  const auto catalogue = Meta::Daily::LoadQuestCatalogue();
  EXPECT_THAT(Meta::Daily::ValidateQuestCatalogue(catalogue, listeners), testing::IsEmpty());
  EXPECT_FALSE(catalogue.milestoneRewards.empty());

  auto broken = catalogue;
  // Two changes, two complaints: the refreshable tier is left without a second quest to change to,
  // and CountEachEvent names no handler.
  broken.database.tiers[2]->quests.resize(1);
  broken.database.tiers[0]->quests[0]->handlerMethodName = "CountEachEvent";
  EXPECT_EQ(Meta::Daily::ValidateQuestCatalogue(broken, listeners).size(), 2U);
}

}  // namespace
}  // namespace Brackenhold::Testing
