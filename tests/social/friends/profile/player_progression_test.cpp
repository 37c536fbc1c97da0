/*
 * Checks how an XP balance becomes levels, stored progress, events and owed rewards. The component
 * takes in what the balance holds beyond the total already counted, writes the result to the
 * progression variable and announces level-ups, a summary of the gain and the steps to animate.
 * When a level is passed, it also opens the level-up panel and holds the steps back for about a
 * second. The fixture records each of these channels in its own list, and state that start-up
 * should find has to be stored before Start is called.
 */
#include "social/friends/profile/progression/player_progression.h"

#include <gmock/gmock.h>

#include "engine/storage/prefs.h"
#include "game/resources/economy_test.h"
#include "social/friends/profile/progression/shipped_progression.h"
#include "social/friends/profile/progression/unpaid_level_rewards.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;
using testing::ElementsAre;
using testing::IsEmpty;

TEST(ProgressionConfigTest, TheFormulaAsksTheSameOfTheFirstFourLevelsAndMoreOfEachAfter) {
  const ProgressionConfig config{.curveMode = XpCurveMode::Formula};
  // Each pair is a level and the XP needed to leave it. After level 4 the need grows by 50 a
  // level, so level 10 needs 150 + 6 * 50 = 450 and level 49 needs 150 + 45 * 50 = 2400.
  for (const auto& [level, need] : std::vector<std::pair<int, int>>{
           {0, 0}, {1, 150}, {4, 150}, {5, 200}, {10, 450}, {49, 2400}, {50, 0}, {51, 0}}) {
    EXPECT_EQ(config.GetXPForLevel(level), need) << level;
  }
  // The table's first entry belongs to level 1, so level 2 reads 20 and level 3 lies past the end.
  const ProgressionConfig table{.xpToNextLevel = {10, 20}};
  EXPECT_EQ(table.GetXPForLevel(2), 20);
  EXPECT_EQ(table.GetXPForLevel(3), 0) << "a missing entry";
}

class PlayerProgressionTest : public EconomyTest {
 protected:
  void OnRunStarted() override {
    EconomyTest::OnRunStarted();
    // The stored model is read while the event is being delivered, which shows whether the
    // permission to animate was written before the step went out. Reading it afterwards would not
    // tell the order.
    changePlayerXpGameEvent->RegisterListener({this, [this](const ProgressionStep& step) {
                                                 steps.push_back(step);
                                                 animateAllowedAtStep.push_back(Stored().isAnimateXpAllowed);
                                               }});
    Game::progressionXpAppliedGameEvent->RegisterListener(
        {this, [this](const Game::ProgressionXpAppliedData& data) { applied.push_back(data); }});
    playerLevelUpGameEvent->RegisterListener(
        {this, [this](const LevelRewardBundle& bundle) { levelsReached.push_back(bundle.level); }});
    Ui::PanelSignals::ShowPanel->AddListener(
        {this, [this](const Ui::PanelShowRequest& request) { panels.push_back(request.panelId); }});
  }

  PlayerProgression& Start() {
    auto& progression = Root()
                            .AddChild("Progression")
                            .Add<PlayerProgression>({.config = config,
                                                     .progressionVariable = *Game::progressionVariable,
                                                     .xpResource = Game::VariableOf(Type::XP),
                                                     .onXpAdded = &*changePlayerXpGameEvent,
                                                     .onXpApplied = &*Game::progressionXpAppliedGameEvent,
                                                     .onLevelUp = &*playerLevelUpGameEvent});
    // Lets the component start up before the test grants any XP.
    RunFrames();
    return progression;
  }

  static Game::ProgressionDataModel Stored() { return Game::progressionVariable->Value(); }

  // With 150 XP for each of the first four levels, the last level is reached at 600 XP.
  ProgressionConfig config{.maxLevel = 5, .curveMode = XpCurveMode::Formula};
  std::vector<ProgressionStep> steps;
  std::vector<bool> animateAllowedAtStep;
  std::vector<Game::ProgressionXpAppliedData> applied;
  std::vector<int> levelsReached;
  std::vector<std::string> panels;
};

TEST_F(PlayerProgressionTest, AFirstStartWritesLevelOneWithWhatItTakesToLeaveIt) {
  Start();
  EXPECT_EQ(Stored().level, 1);
  EXPECT_EQ(Stored().totalXP, 0);
  // This field holds the XP needed to leave the level; the XP gathered in it is `currentXP`.
  EXPECT_EQ(Stored().currentLevelXp, 150);
  EXPECT_THAT(applied, IsEmpty());
}

TEST_F(PlayerProgressionTest, AGainWithinALevelAnnouncesOneStepAlreadyAllowedToAnimateThenTheGain) {
  Start();
  Grant(Type::XP, 60);
  ASSERT_EQ(steps.size(), 1u);
  EXPECT_EQ(steps[0].level, 1);
  // 60 of the 150 XP that level 1 needs.
  EXPECT_FLOAT_EQ(steps[0].normalizedXp, 0.4f);
  EXPECT_THAT(animateAllowedAtStep, ElementsAre(true));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].xpGained, 60);
  EXPECT_FALSE(applied[0].hadLevelUp);
  EXPECT_THAT(panels, IsEmpty());
}

TEST_F(PlayerProgressionTest, AGainPassingTwoLevelsNamesEachOnceOpensOnePanelAndOwesBothLevelsTheirRewards) {
  Start();
  // 150 leaves level 1, another 150 leaves level 2, and 30 remain in level 3.
  Grant(Type::XP, 150 + 150 + 30);
  EXPECT_THAT(levelsReached, ElementsAre(2, 3));
  EXPECT_THAT(panels, ElementsAre("LevelUpView"));
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_TRUE(applied[0].hadLevelUp);
  // The debts are entered before any step is announced, so they do not wait for the animation.
  EXPECT_THAT(UnpaidLevels(), ElementsAre(2, 3));
  EXPECT_EQ(Stored().level, 3);
  EXPECT_EQ(Stored().currentXP, 30);
  EXPECT_EQ(Stored().totalXP, 330);
  EXPECT_THAT(steps, IsEmpty()) << "the steps come a second after the panel";
  RunFor(1.1);
  // Each level passed gives two steps, the second being its level-up, and the remainder gives one
  // more: 2 * 2 + 1 = 5. The last stands at 30 / 150 = 0.2.
  ASSERT_EQ(steps.size(), 5u);
  EXPECT_TRUE(steps[1].isLevelUp);
  EXPECT_TRUE(steps[3].isLevelUp);
  EXPECT_FLOAT_EQ(steps[4].normalizedXp, 0.2f);
}

TEST_F(PlayerProgressionTest, ALowerOrEqualBalanceChangesNothingAndOnlyTheExcessOfALaterOneCounts) {
  Start();
  Grant(Type::XP, 100);
  applied.clear();
  // The total taken in stays at 100 while the balance falls to 60. The next grant makes it 90,
  // which is still not above 100, and the one after makes it 120, of which only 20 is new.
  Spend(Type::XP, 40);
  EXPECT_THAT(applied, IsEmpty());
  EXPECT_EQ(Stored().totalXP, 100);
  Grant(Type::XP, 30);
  EXPECT_THAT(applied, IsEmpty()) << "90 is below what was taken in";
  Grant(Type::XP, 30);
  ASSERT_EQ(applied.size(), 1u);
  EXPECT_EQ(applied[0].xpGained, 20);
}

TEST_F(PlayerProgressionTest, AtTheLastLevelXpKeepsGrowingAndNoLevelIsAnnounced) {
  Start();
  Grant(Type::XP, 150 * 4);
  ASSERT_EQ(Stored().level, 5);
  levelsReached.clear();
  Grant(Type::XP, 500);
  EXPECT_THAT(levelsReached, IsEmpty());
  EXPECT_EQ(Stored().currentXP, 500);
  // The last level has no next one, so its need is 0 and the fraction is set to a full bar instead
  // of being divided out.
  EXPECT_EQ(Stored().currentLevelXp, 0);
  EXPECT_FLOAT_EQ(Stored().normalizedXp, 1);
}

TEST_F(PlayerProgressionTest, AProgressionThatCannotBeReadIsWorkedOutFromTheBalanceAnnouncingNothing) {
  // Start-up meets a balance of 340 and unreadable progress: 300 XP pass two levels and 40 remain
  // in level 3.
  Game::VariableOf(Type::XP).SetValue({.currentValue = 340});
  Prefs::SetString("Player_Progress", "{garbage");
  Start();
  EXPECT_EQ(Stored().level, 3);
  EXPECT_EQ(Stored().currentXP, 40);
  EXPECT_EQ(Stored().totalXP, 340);
  // Rebuilding is not a gain. Levels 2 and 3 may have been rewarded before the progress was lost,
  // so they are neither announced nor owed.
  EXPECT_THAT(levelsReached, IsEmpty());
  EXPECT_THAT(panels, IsEmpty());
  EXPECT_THAT(UnpaidLevels(), IsEmpty());
  EXPECT_EQ(Stored().legacyMosaicRewardVersion, 1) << "the mosaic's compensation may have been paid";
}

TEST_F(PlayerProgressionTest, TheShippedCurveLeavesLevelOneAt150AndRewardsEveryLevelButTheFirst) {
  const ProgressionConfig& shipped = ShippedProgressionConfig();
  EXPECT_EQ(shipped.GetXPForLevel(1), 150);
  // A player begins at level 1 and never reaches it by a gain, so it has no bundle.
  EXPECT_EQ(shipped.GetRewardsForLevel(1), nullptr);
  for (int level = 2; level <= shipped.maxLevel; ++level) {
    // The assertion ends the test before the next line could dereference null.
    ASSERT_NE(shipped.GetRewardsForLevel(level), nullptr) << level;
    EXPECT_FALSE(shipped.GetRewardsForLevel(level)->rewards.empty()) << level;
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
