/*
 * Plays journey levels by tapping through the menu and board, then compares what the screen shows
 * with what the game stored. A test that needs another starting state writes it to the preferences
 * before it opens the journey, because the game reads them once frames run. The expected numbers
 * hang together: the player begins with 500 coins and 5 hearts, and a level allows six guesses.
 * The first level's answer is SALT, the second's RAIN and the fourth's STAR, so a guessed word
 * also tells which level is open.
 */
#include <filesystem>

#include "drive/commands.h"
#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "journeys/economy_journey_test.h"

namespace Brackenhold::Testing {
namespace {

/// Journey levels through the real menu and board.
class JourneyLevelJourneyTest : public EconomyJourneyTest {
 protected:
  /// As outside scripts learn it.
  std::string DrivenAnswer() { return commands.Run("answer")["word"].ToString(); }
  // Needs the menu on screen and ends there again, so a journey must be left through
  // GoHomeFromTheBoard first.
  void SwitchLanguage(std::string_view languageButton) {
    player->TapWhenReady("SettingButton");
    player->TapWhenReady("LanguageButton");
    player->Until("ChangeLanguage");
    player->Tap(languageButton);
    player->Until("Menu");
  }
  // Parses the store anew at each call, so a value asked for after a guess is the one written by
  // then.
  static Json Stored(const std::string& key) { return Json::Parse(Prefs::GetString(key)); }
  static Json Save() { return Stored("Journey_Key_English"); }
  /// The starts of levels that analytics heard of, over the whole life of the device.
  int ReportedLevelStarts() const {
    int starts = 0;
    // Both journals are read because the count has to span a restart; a file that cannot be read
    // counts as empty.
    for (const char* name : {"journal.old.jsonl", "journal.jsonl"}) {
      for (const std::string& line : Text::Lines(Files::TryRead(DataFolder() / name).value_or(""))) {
        // The match is on raw text, so it relies on the two fields standing side by side in this
        // order and without spaces.
        if (Text::Contains(line, R"("action":"progression","status":"Start")")) ++starts;
      }
    }
    return starts;
  }

  // Made from the driver that the base constructors left in `player`. Restart keeps that driver
  // but UsePhone replaces it, so DrivenAnswer belongs to tests that stay on their first phone.
  Drive::Commands commands{*player, 1};
};

TEST_F(JourneyLevelJourneyTest, AWinAtTheThirdGuessPaysThirteenCoinsAndXpAndOpensLevelTwo) {
  OpenJourney();
  ASSERT_EQ(DrivenAnswer(), "SALT");
  player->Guess("RAIN");
  player->Guess("HOME");
  player->Guess("SALT");
  EXPECT_GE(player->Until("JourneyWinView", 6), 2) << "the win view waits for the celebration";
  // The next level is stored while the win view still stands, before NextButton is tapped.
  EXPECT_EQ(Stored("PlayerLevelInfo_English")["CurrentJourneyLevel"], 2);
  const Json games = Stored("Stats_Data")["GameRecords"];
  ASSERT_EQ(games.Size(), 1U);
  EXPECT_EQ(games[0]["guesses"].Size(), 3U);
  EXPECT_EQ(games[0]["result"], 0);

  player->TapWhenReady("NextButton");
  player->Wait(3);
  // 500 coins and 13 more; the win at the seventh guess further down pays only 10.
  EXPECT_EQ(Stored("Coin")["currentValue"], 513);
  EXPECT_EQ(Stored("Xp")["currentValue"], 13);
  EXPECT_EQ(DrivenAnswer(), "RAIN");
  EXPECT_TRUE(Shows("Level 2"));
}

TEST_F(JourneyLevelJourneyTest, ALevelLeftForHomeComesBackWithItsRowsAndHintAndIsNotStartedAgain) {
  AtJourneyLevel(2);  // The hints show from there on.
  OpenJourney();
  player->Guess("SALT");
  player->Guess("HOME");
  player->TapWhenReady("LampButton");
  player->Wait(2);
  // An assertion, because the check after the restart means nothing unless the hint was stored
  // here.
  ASSERT_EQ(Save()["revealedLetters"].Size(), 1U);
  GoHomeFromTheBoard();

  player->device.Restart();
  OpenJourney();
  EXPECT_EQ(DrivenAnswer(), "RAIN");
  EXPECT_EQ(Save()["guesses"].Size(), 2U);
  EXPECT_EQ(Save()["revealedLetters"].Size(), 1U);
  EXPECT_TRUE(Shows("H") && Shows("O") && Shows("M") && Shows("E"));
  // The level was opened twice, but coming back to it must not report a second start.
  EXPECT_EQ(ReportedLevelStarts(), 1);
}

TEST_F(JourneyLevelJourneyTest, SixMissesCostAHeartThatExtraGuessesGiveBack) {
  OpenJourney();
  for (const char* miss : {"RAIN", "HOME", "STAR", "BIRD", "EAST", "READ"}) player->Guess(miss);
  // The heart is gone at the sixth miss already, before the offer appears: 5 - 1 = 4.
  EXPECT_EQ(Stored("Heart")["currentValue"], 4);
  EXPECT_GE(player->Until("NoGuessView", 3), 1) << "the offer waits 2 s";
  EXPECT_TRUE(Shows("150"));
  EXPECT_EQ(Stored("Stats_Data")["GameRecords"].Size(), 1U);

  player->TapWhenReady("BuyButton");
  player->Wait(1.5);
  EXPECT_EQ(Stored("Heart")["currentValue"], 5);
  // The offer's price of 150 leaves 500 - 150 = 350, and the two guesses bought raise the six
  // allowed to 8.
  EXPECT_EQ(Stored("Coin")["currentValue"], 350);
  EXPECT_EQ(Save()["maxAttempts"], 8);
  EXPECT_EQ(Stored("Stats_Data")["GameRecords"].Size(), 0U) << "the loss is withdrawn";
  player->Guess("SALT");
  player->Until("JourneyWinView", 5);
  EXPECT_EQ(Stored("PlayerLevelInfo_English")["CurrentJourneyLevel"], 2);
}

// Bought guesses stay extra guesses when the game is killed between the purchase and the win: the win at the seventh
// guess pays the bases and shows seven guesses of the level's six, as it does when the game played on.
TEST_F(JourneyLevelJourneyTest, AWinWithBoughtGuessesPaysAndShowsTheSameWhenTheGameWasKilledBefore) {
  for (const bool killed : {false, true}) {
    SCOPED_TRACE(killed ? "killed after the purchase" : "played on");
    // Each pass gets a data folder of its own, so the second does not find the level won and the
    // coins spent by the first.
    UsePhone({.dataFolder = DataFolder().parent_path() / (killed ? "bought-and-killed" : "bought")});
    BeAnEnglishPlayerPastTheLessons();
    OpenJourney();
    for (const char* miss : {"RAIN", "HOME", "STAR", "BIRD", "EAST", "READ"}) player->Guess(miss);
    player->Until("NoGuessView", 3);
    player->TapWhenReady("BuyButton");
    player->Wait(1.5);
    if (killed) {
      // What the store holds once the frame of the purchase is committed is what a kill leaves.
      const Path left = DataFolder().parent_path() / "left-by-the-kill";
      // Copied before UsePhone, which would first quit the old phone properly and so might leave
      // more than a kill does.
      std::filesystem::copy(DataFolder().parent_path() / "bought-and-killed", left,
                            std::filesystem::copy_options::recursive);
      UsePhone({.dataFolder = left});
      OpenJourney();
      ASSERT_EQ(Save()["guesses"].Size(), 6U);
    }
    player->Guess("SALT");
    player->Until("JourneyWinView", 5);
    player->Wait(2);
    EXPECT_TRUE(Shows("7/8")) << "the bought guesses count among those allowed";
    player->TapWhenReady("NextButton");
    player->Wait(3);
    EXPECT_EQ(Stored("Coin")["currentValue"], 500 - 150 + 10);
    EXPECT_EQ(Stored("Xp")["currentValue"], 10);
  }
}

TEST_F(JourneyLevelJourneyTest, WithoutHeartsTheJourneyButtonOffersHeartsAndTheMenuStays) {
  Prefs::SetString("Heart", R"({"currentValue":0})");
  OpenMenu();
  player->TapWhenReady("JourneyButton");
  player->Until("NoHeartView", 3);
  // Gives a wrongly started change of scene the time to happen, so that the checks below can catch
  // it.
  player->Wait(1);
  // A player short of coins learns that waiting is a way too.
  EXPECT_TRUE(Shows("Hearts come back by themselves over time. Or fill them up now and play on."));
  EXPECT_EQ(Scenes::Active().name, "Menu");
  EXPECT_EQ(Game::gameModeVariable->Value(), Game::GameMode::None);
}

TEST_F(JourneyLevelJourneyTest, DamagedProgressAndSaveStartTheFirstLevelAfresh) {
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel": [garbage)");
  Prefs::SetString("Journey_Key_English", "%%%");
  OpenJourney();
  EXPECT_EQ(DrivenAnswer(), "SALT");
  EXPECT_TRUE(Shows("Level 1"));
  // The damage is reported once and play goes on; the guess below then shows that a readable save
  // replaces the broken one.
  EXPECT_EQ(CountLogged("Ignoring PlayerLevelInfo_English"), 1);
  player->Guess("RAIN");
  EXPECT_EQ(Save()["guesses"].Size(), 1U);
}

TEST_F(JourneyLevelJourneyTest, EachLanguageHasItsOwnLevelAndTheEnglishOneWaitsUnfinished) {
  AtJourneyLevel(4);
  // This streak is stored under a shared key, so unlike the level it must still be 2 after the
  // change of language.
  Prefs::SetString("MarathonProgress_Shared", R"({"CurrentStreak":2,"BestStreak":2,"Played":2})");
  OpenJourney();
  ASSERT_EQ(DrivenAnswer(), "STAR");
  player->Guess("RAIN");
  GoHomeFromTheBoard();

  SwitchLanguage("PersianButton");
  OpenJourney();
  EXPECT_EQ(DrivenAnswer(), "بازی");
  EXPECT_THAT(OnScreen::Panels(), testing::Contains("KeyboardPersian"));
  EXPECT_EQ(Stored("MarathonProgress_Shared")["CurrentStreak"], 2);
  GoHomeFromTheBoard();

  SwitchLanguage("EnglishButton");
  OpenJourney();
  EXPECT_EQ(DrivenAnswer(), "STAR");
  EXPECT_EQ(Save()["guesses"].Size(), 1U);
}

}  // namespace
}  // namespace Brackenhold::Testing
