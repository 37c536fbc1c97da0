// The player's level: XP from a win passes a level, the level-up panel replays the gain and pays the level's
// rewards once, however the player taps or the game is stopped, and the menu's XP bar shows the new level.
#include <vector>

#include "journeys/economy_journey_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::Not;

/// 150 XP leave level 1: 140 leaves the player 10 short, which a Journey win pays.
class LevelUpJourneyTest : public EconomyJourneyTest {
 protected:
  LevelUpJourneyTest() {
    SetBalance("Xp", 140);
    Prefs::SetString("Player_Progress",
                     R"({"level":1,"currentXP":140,"totalXP":140,"normalizedXp":0.93,"currentLevelXp":150})");
  }

  /// Two misses and then the word: a win at the third guess.
  void WinAtTheThirdGuess() {
    OpenJourney();
    const std::u16string answer = Answer();
    const std::vector<std::u16string> words = answer.size() == 4
                                                  ? std::vector<std::u16string>{u"RAIN", u"HOME", u"STAR"}
                                                  : std::vector<std::u16string>{u"CRANE", u"PLATE", u"STORM"};
    int misses = 0;
    for (const std::u16string& miss : words) {
      if (miss == answer || misses == 2) continue;
      Guess(miss);
      ++misses;
    }
    Guess(answer);
    player->Until("LevelUpView", 20);
  }

  static Json Progress() { return StoredRecord("Player_Progress"); }
  static int Coins() { return StoredBalance("Coin"); }

  /// The panel's claim button, once its summary has come in.
  void Claim() {
    player->TapWhenReady("ClaimButton", 20);
    player->Until([] { return !OnScreen::IsShown("LevelUpView"); }, "the panel to close");
  }
};

TEST_F(LevelUpJourneyTest, AWinThatPassesALevelOpensThePanelWhichEndsAtTheLevelsXpAndPaysItsBundleOnce) {
  WinAtTheThirdGuess();
  EXPECT_EQ(Progress()["level"].AsInt().value_or(0), 2);
  const int xp = StoredBalance("Xp");
  EXPECT_EQ(Progress()["totalXP"].AsInt().value_or(0), xp);
  EXPECT_EQ(Progress()["currentXP"].AsInt().value_or(0), xp - 150);
  player->Until([] { return Shows(fmt::format("{}/150", StoredBalance("Xp") - 150)); }, "the bar's last figure", 15);
  const int before = Coins();
  player->Until([] { return OnScreen::Reaches("ClaimButton"); }, "the claim", 10);
  // Two taps before the panel has gone pay once.
  player->Tap("ClaimButton");
  player->Tap("ClaimButton");
  player->Until([] { return !OnScreen::IsShown("LevelUpView"); }, "the panel to close");
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_TRUE(StoredRecord("Profile.UnpaidLevelRewards").IsArray());
  EXPECT_EQ(StoredRecord("Profile.UnpaidLevelRewards").Size(), 0u);
  EXPECT_THAT(log, Not(Contains(testing::HasSubstr("Offering the rewards"))));
}

TEST_F(LevelUpJourneyTest, StoppedBeforeTheClaimTheNextMenuOffersTheLevelAgainAndPaysItOnce) {
  WinAtTheThirdGuess();
  UsePhone({});
  player->Until("Menu");
  player->Until("LevelUpView", 20);
  // The win's own coins, which the win view still owed, came before.
  const int before = Coins();
  Claim();
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_EQ(Progress()["level"].AsInt().value_or(0), 2);
  UsePhone({});
  player->Until("Menu");
  player->Wait(5);
  EXPECT_FALSE(OnScreen::IsShown("LevelUpView"));
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_TRUE(Shows(fmt::format("{}/150", StoredBalance("Xp") - 150)));
}

}  // namespace
}  // namespace Brackenhold::Testing
