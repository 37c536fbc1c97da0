/*
 * Checks how the player's progress is kept in Prefs as JSON: one record for each language, and one
 * marathon record that the languages share. Load takes the journey level from the language's own
 * record and the streak figures from the shared one, and Save updates both. The shared record is
 * built from the languages' records when it is missing, and stored values are repaired as they are
 * read. Several tests write raw text into Prefs first, to stand for what an earlier run left
 * there.
 */
#include "game/progress/player_level_info_repository.h"

#include "engine/storage/prefs.h"
#include "game/modes/streak_history.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using Repository = PlayerLevelInfoRepository;

class PlayerLevelInfoRepositoryTest : public EngineTest {};

TEST_F(PlayerLevelInfoRepositoryTest, AFreshInstallStartsAtLevelOneAndWritesOnlyTheSharedRecord) {
  // The values stand in the order journey level, current streak, rounds played, best streak.
  EXPECT_EQ(Repository::Load(LanguageType::English), (PlayerLevelInfo{1, 0, 0, 0}));
  // Loading alone creates the shared record, while the language's own key stays absent until
  // something is saved.
  EXPECT_EQ(Prefs::GetString("MarathonProgress_Shared"), R"({"CurrentStreak":0,"BestStreak":0,"Played":0})");
  EXPECT_FALSE(Prefs::HasKey("PlayerLevelInfo_English"));

  Repository::Save(
      {.CurrentJourneyLevel = 8, .CurrentMarathonStreak = 2, .CurrentMarathonPlayed = 5, .BestMarathonStreak = 1},
      LanguageType::English);
  EXPECT_EQ(Prefs::GetString("PlayerLevelInfo_English"),
            R"({"CurrentJourneyLevel":8,"CurrentMarathonStreak":2,"CurrentMarathonPlayed":5,"BestMarathonStreak":1})");
  // Persian has no record of its own, so its journey level is 1. The streak and the rounds come
  // from the save made in English, and the best reads 2 where 1 was saved, because a best cannot
  // be below the current streak.
  EXPECT_EQ(Repository::Load(LanguageType::Persian), (PlayerLevelInfo{1, 2, 5, 2})) << "the streak is shared";
}

TEST_F(PlayerLevelInfoRepositoryTest, TheSharedRecordIsBuiltOnceFromTheLanguagesRecords) {
  struct Case {
    PlayerLevelInfo english;
    PlayerLevelInfo persian;
    MarathonProgress shared;
  };
  // The shared values stand in another order than the languages' ones: streak, best, played. In
  // the first row each streak equals its rounds played, so they add up: 3 + 2 = 5. In the second,
  // English has 7 rounds for a streak of 3, so the larger streak, 3, is taken. Rounds are summed,
  // 7 + 2 = 9, and the best is the larger one, 5.
  const Case cases[] = {
      {{4, 3, 3, 3}, {9, 2, 2, 5}, {5, 5, 5}},  // Nobody ever lost: one unbroken streak.
      {{4, 3, 7, 3}, {9, 2, 2, 5}, {3, 5, 9}},  // English lost a round: the longer streak stays.
  };
  for (const Case& test : cases) {
    // Removes the shared record of the row before, which would otherwise be kept and returned.
    Prefs::DeleteAll();
    Prefs::SetString("PlayerLevelInfo_English", ToJsonText(test.english));
    Prefs::SetString("PlayerLevelInfo_Persian", ToJsonText(test.persian));
    EXPECT_EQ(Repository::LoadMarathon(), test.shared);
    Prefs::SetString("PlayerLevelInfo_English", ToJsonText(PlayerLevelInfo{4, 0, 0, 0}));
    EXPECT_EQ(Repository::LoadMarathon(), test.shared) << "it is never built again";
  }
}

TEST_F(PlayerLevelInfoRepositoryTest, StoredValuesAreRepairedAndPartialRecordsRead) {
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":0})");
  // The best is raised from 4 to the current streak of 7, and the negative rounds become 0. The
  // journey level of 0 above becomes 1.
  Prefs::SetString("MarathonProgress_Shared", R"({"CurrentStreak":7,"BestStreak":4,"Played":-3})");
  EXPECT_EQ(Repository::Load(LanguageType::English), (PlayerLevelInfo{1, 7, 0, 7}));
  // A record without a journey level reads as level 1, the same as a new player's.
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentMarathonStreak":3})");
  EXPECT_EQ(Repository::Load(LanguageType::English).CurrentJourneyLevel, 1);
}

TEST_F(PlayerLevelInfoRepositoryTest, AnUnreadableRecordIsReportedOncePerRunAndReplacedByTheNextSave) {
  // Two kinds of damage: "null" is valid JSON but holds no record, and the other text does not
  // parse at all.
  Prefs::SetString("MarathonProgress_Shared", "null");
  Prefs::SetString("PlayerLevelInfo_Persian", "{not json");
  EXPECT_EQ(Repository::Load(LanguageType::Persian), (PlayerLevelInfo{1, 0, 0, 0}));
  // The second load gives the same defaults but must not log again, or reading a damaged record
  // often would flood the log.
  EXPECT_EQ(Repository::Load(LanguageType::Persian), (PlayerLevelInfo{1, 0, 0, 0}));
  EXPECT_EQ(CountLogged("Ignoring MarathonProgress_Shared, starting that record over: it holds no record"), 1);
  EXPECT_EQ(CountLogged("Ignoring PlayerLevelInfo_Persian"), 1);

  Repository::Save({.CurrentJourneyLevel = 3}, LanguageType::Persian);
  EXPECT_EQ(Repository::Load(LanguageType::Persian), (PlayerLevelInfo{3, 0, 0, 0}));
  // Setting the store makes the repository forget what it has reported. The count below is 2
  // because it includes the report from before.
  Repository::SetStore(nullptr);
  Prefs::SetString("MarathonProgress_Shared", "null");
  Repository::LoadMarathon();
  EXPECT_EQ(CountLogged("Ignoring MarathonProgress_Shared"), 2) << "a new store reports again";
}

TEST_F(PlayerLevelInfoRepositoryTest, TheLostStreaksAreReadFromPartialRecords) {
  // The entry has no time stamp, which reads as 0, and its amount is kept.
  Prefs::SetString("Streak_History", R"({"streaks":[{"amount":3}]})");
  EXPECT_EQ(streakHistoryVariable->Value(), (StreakHistoryModel{{{.amount = 3, .timeStamp = 0}}}));
}

}  // namespace
}  // namespace Brackenhold::Testing
