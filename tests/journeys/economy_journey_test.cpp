#include <map>
#include <string>

#include "engine/storage/prefs.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr const char* kTutorials[] = {
    "MenuFirstLaunch",        "FirstGameRules",   "Abilities",         "DailyChallengeUnlocked",
    "DailyChallengeCalendar", "MarathonUnlocked", "QuestUnlocked",     "QuestView",
    "MarathonSkipAbility",    "MarathonFirstWin", "MarathonSaveStreak"};

/// An English player who has seen every lesson.
class EconomyJourneyTest : public JourneyTest {
 protected:
  EconomyJourneyTest() {
    for (const char* tutorial : kTutorials) Prefs::SetInt(std::string("TutorialState_") + tutorial, 1);
    Prefs::SetString("BH_Language_Current", R"({"name":1,"isRTL":false})");
    Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
  }

  static void AtJourneyLevel(int level) {
    Prefs::SetString("PlayerLevelInfo_English", fmt::format(R"({{"CurrentJourneyLevel":{}}})", level));
  }

  void OpenMenu() {
    player->Until("Menu");
    player->Wait(1);
  }
};

TEST_F(EconomyJourneyTest, HeartsComeBackOneEveryTwentyMinutesAlsoWhileTheGameIsClosed) {
  Prefs::SetString("Heart", R"({"currentValue":0,"oldValue":1,"unlimitedEndTime":0,"regenerateEndTime":0})");
  OpenMenu();
  EXPECT_THAT(OnScreen::Texts(), Contains(HasSubstr("00:19:")));

  player->device.Clock().MoveWallClock(45 * 60);
  player->device.Restart();
  OpenMenu();
  EXPECT_THAT(OnScreen::Texts(), Contains("2"));
  EXPECT_THAT(OnScreen::Texts(), Contains(HasSubstr("00:14:")));
}

TEST_F(EconomyJourneyTest, TheLockedMarathonSaysWhereItOpens) {
  AtJourneyLevel(9);
  OpenMenu();
  player->Tap("MarathonButton");
  player->Wait(0.3);
  EXPECT_TRUE(Shows("Opens at level 10"));
}

TEST_F(EconomyJourneyTest, AnIdleMenuWritesNothing) {
  OpenMenu();
  player->Wait(5);
  std::map<std::string, std::uint64_t> revisions;
  for (const std::string& key : Prefs::Keys()) revisions[key] = Prefs::Revision(key);
  player->Wait(30);
  std::map<std::string, std::uint64_t> later;
  for (const std::string& key : Prefs::Keys()) later[key] = Prefs::Revision(key);
  EXPECT_EQ(later, revisions);
}

}  // namespace
}  // namespace Brackenhold::Testing
