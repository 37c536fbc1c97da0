/*
 * Checks when a menu lesson may be offered, from the single unlock rule up to the checker that
 * sits in the menu. Unlocking depends on the list of unlocked content, the content list's levels
 * and the player's journey level. Eligibility adds the lesson's own switches, saved tutorial
 * states and the menu visit, and the checker also looks at the queued duel route. The tests change
 * one of these inputs at a time and ask again.
 */
#include "duels/core/duel_gate.h"
#include "duels/hub/duel_hub.h"
#include "game/content/game_content_variable.h"
#include "meta/tutorial/scenarios/menu_tutorial_opportunity_checker.h"
#include "meta/tutorial/tutorial_test.h"

namespace Brackenhold::Testing {
namespace {

using Game::ContentName;

class MenuTutorialOpportunityTest : public TutorialTest {
 protected:
  bool Unlocked(ContentName name) {
    return MenuTutorialOpportunity::IsContentUnlocked(&unlocked, &content, &playerLevelInfo, name);
  }
  bool Eligible(const MenuTutorialOpportunity& opportunity) {
    return opportunity.IsEligible(&unlocked, &content, &playerLevelInfo, Manager());
  }

  Game::UnlockedContentVariable unlocked;
  // Marathon mode needs level 10 and quests level 5. Neither status is an open one, which shows
  // that the level alone decides.
  Game::GameContentVariable content{Game::Contents{{{ContentName::MarathonMode, Game::ContentStatus::Locked, 10},
                                                    {ContentName::Quests, Game::ContentStatus::ComingSoon, 5}}}};
};

TEST_F(MenuTutorialOpportunityTest, AFeatureIsUnlockedByItsListOrByTheJourneyLevelItsStatusAside) {
  // Level 9 is one short of marathon's 10 but past the 5 of quests; the bound itself is enough, as
  // level 10 shows below.
  playerLevelInfo.SetValue({.CurrentJourneyLevel = 9});
  EXPECT_FALSE(Unlocked(ContentName::MarathonMode));
  EXPECT_TRUE(Unlocked(ContentName::Quests));
  // A feature that the content list lacks, None included, opens only by the list of unlocked ones.
  EXPECT_FALSE(Unlocked(ContentName::None));
  EXPECT_FALSE(Unlocked(ContentName::DailyChallenge));
  unlocked.SetValue({.UnlockedContentName = {ContentName::DailyChallenge}});
  EXPECT_TRUE(Unlocked(ContentName::DailyChallenge));
  playerLevelInfo.SetValue({.CurrentJourneyLevel = 10});
  EXPECT_TRUE(Unlocked(ContentName::MarathonMode));
  // Level 10 would do for quests, but without a content list there is no required level to compare
  // it with.
  EXPECT_FALSE(MenuTutorialOpportunity::IsContentUnlocked(nullptr, nullptr, &playerLevelInfo, ContentName::Quests));
}

TEST_F(MenuTutorialOpportunityTest, AnOpportunityWaitsForItsFeatureItsEarlierLessonsAndTheFirstMenu) {
  Scenes::Register("Menu", [](Node&) {});
  // Has to come before the load, so that the menu loaded next counts as the one entered from the
  // intro.
  Manager().PrepareForIntroMenuEntry();
  Scenes::Load("Menu");
  RunFrames(2);
  playerLevelInfo.SetValue({.CurrentJourneyLevel = 10});
  MenuTutorialOpportunity marathon{.tutorialId = TutorialId::MarathonUnlocked,
                                   .requiredContentName = ContentName::MarathonMode,
                                   .requiredCompletedTutorials = {TutorialId::None, TutorialId::FirstGameRules}};
  EXPECT_FALSE(Eligible(marathon));
  // State 2 counts as completed. The None in the list of required lessons asks for nothing, or the
  // lesson could not become eligible here.
  Prefs::SetInt("TutorialState_FirstGameRules", 2);
  EXPECT_TRUE(Eligible(marathon));
  // A saved state of 1 on the lesson itself already rules it out. Ignoring the save state lifts
  // that, but does not outweigh enabled = false.
  Prefs::SetInt("TutorialState_MarathonUnlocked", 1);
  EXPECT_FALSE(Eligible(marathon));
  marathon.ignoreTutorialSaveState = true;
  EXPECT_TRUE(Eligible(marathon));
  marathon.enabled = false;
  EXPECT_FALSE(Eligible(marathon));

  // A later menu is no longer the one entered from the intro.
  marathon.enabled = true;
  // The marathon lesson still ignores its save state and has its requirements met, so the second
  // menu load alone turns it away.
  Scenes::Load("Menu");
  RunFrames(2);
  EXPECT_FALSE(Eligible(marathon));
  EXPECT_TRUE(Eligible({.tutorialId = TutorialId::QuestView, .requiredContentName = ContentName::Quests}));
}

TEST_F(MenuTutorialOpportunityTest, ADuelRouteFromOutsideThatMayOpenKeepsTheMenusLessonsAway) {
  using namespace Duels;
  Scenes::Register("Menu", [](Node&) {});
  Scenes::Load("Menu");
  RunFrames(2);
  playerLevelInfo.SetValue({.CurrentJourneyLevel = 10});
  auto& checker = Root().AddChild("Lessons").Add<MenuTutorialOpportunityChecker>(
      {.gameContentVariable = &content,
       .playerLevelInfo = &playerLevelInfo,
       .opportunities = {{.tutorialId = TutorialId::QuestView, .requiredContentName = ContentName::Quests}}});
  EXPECT_TRUE(checker.WillPlayMenuTutorial());

  Core::DuelGate::SwitchedOnOverride() = true;
  Core::DuelGate::UnlockedOverride() = true;
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Lobby, .Source = "round"});
  EXPECT_TRUE(checker.WillPlayMenuTutorial()) << "a route of the game's own does not hold the menu";
  // Takes the lobby route out of the queue, so that the pushed match is the one the checker finds.
  DuelHub::TakeRoute();
  DuelHub::QueueRoute({.Kind = DuelRouteKind::Match, .MatchId = "m", .Source = "push"});
  EXPECT_FALSE(checker.WillPlayMenuTutorial());
  // The pushed route is still queued here; only its chance to open has gone, and the checker sees
  // that without a frame in between.
  Core::DuelGate::SetMatchesOff(true);
  EXPECT_TRUE(checker.WillPlayMenuTutorial()) << "a route that cannot open holds nothing";
}

}  // namespace
}  // namespace Brackenhold::Testing
