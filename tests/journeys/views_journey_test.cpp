// The views that follow a round, played through the real game: the win view's prize, the offers after a loss, and
// what a player who taps again and again gets for it.
#include <fmt/format.h>

#include <limits>

#include "drive/commands.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "game/words/word_validator_cached.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"
#include "meta/tutorial/core/tutorial_save_service.h"
#include "meta/tutorial/hooks/tutorial_id.h"
#include "ui/widgets/ad_channels.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::IsSupersetOf;

/// An English player who has seen every lesson, with an ad network that the test plays: every ad is ready, and each
/// one is watched to the end when the test says so.
class ViewsJourneyTest : public JourneyTest {
 protected:
  void SetUp() override {
    const Meta::Tutorial::TutorialSaveService tutorials;
    for (const Meta::Tutorial::TutorialId id : EnumValues<Meta::Tutorial::TutorialId>()) tutorials.MarkCompleted(id);
    Prefs::SetString("BH_Language_Current", R"({"name":1,"isRTL":false})");
    Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
  }

  void PlayTheAdNetwork() {
    Ui::rvAdReadyAction->RegisterListener({this, [](const Delegate<bool>& answer) { answer(true); }});
    Ui::subscribeToReward->RegisterListener({this, [this](const Callback& earned) { _earned.Add(earned); }});
    Ui::unsubscribeToReward->RegisterListener({this, [this](const Callback& earned) { _earned.Remove(earned); }});
    Ui::subscribeToRewardClosed->RegisterListener({this, [this](const Callback& closed) { _closed.Add(closed); }});
    Ui::unsubscribeToRewardClosed->RegisterListener({this, [this](const Callback& closed) { _closed.Remove(closed); }});
  }
  void WatchTheAdToTheEnd() {
    _earned.Raise();
    _closed.Raise();
  }

  void Open(std::string_view modeButton) {
    player->Until("Menu");
    player->TapWhenReady(modeButton);
    player->Until("Main");
    player->Wait(2);  // The board's splash.
  }
  std::string Answer() { return commands.Run("answer")["word"].ToString(); }
  void Guess(std::string_view word) {
    player->Type(word);
    player->TapWhenReady("SubmitButton");
    player->Wait(2.5);
  }
  /// Words of the dictionary, as long as the answer and other than it.
  std::vector<std::string> Misses(int count) {
    const std::string answer = Answer();
    std::vector<std::string> misses;
    for (const std::u16string& word :
         Game::WordValidatorCached::GetLoadedWordsForLanguageLength("English", static_cast<int>(answer.size()))) {
      const std::string spelled = Text::ToUpper(Text::ToUtf8(word));
      if (spelled != answer && static_cast<int>(misses.size()) < count) misses.push_back(spelled);
    }
    return misses;
  }
  /// Uses the round's six guesses on other words, up to the extra-guess offer.
  void MissEveryGuess() {
    for (const std::string& miss : Misses(6)) Guess(miss);
    player->Until("NoGuessView", 4);
  }
  /// Loses the round and declines its extra guesses, up to the view that follows.
  void LoseUpTo(std::string_view view) {
    MissEveryGuess();
    player->TapWhenReady("NoThanksButton");
    player->Until(view, 3);
    player->Wait(1);
  }
  static int Coins() { return StoredBalance("Coin"); }
  static int Xp() { return StoredBalance("Xp"); }

  /// Taps each of the buttons wherever a finger could reach it, frame after frame, for `seconds`.
  void Hammer(std::initializer_list<std::string_view> buttons, double seconds) {
    for (double time = 0; time < seconds; time += 1.0 / 60) {
      for (const std::string_view button : buttons) {
        if (const std::optional<Vec2> point = OnScreen::TapPointOf(button)) player->TapAt(*point);
      }
      WatchTheAdToTheEnd();
      player->Wait(1.0 / 60);
    }
  }

  Drive::Commands commands{*player, 1};

 private:
  Event<> _earned;
  Event<> _closed;
};

TEST_F(ViewsJourneyTest, SolvedAtTheSecondGuessTheWinViewShowsTheWordAndNextPaysFourteen) {
  Open("JourneyButton");
  const std::string answer = Answer();
  Guess(Misses(1).at(0));
  const int coins = Coins();
  player->Type(answer);
  player->TapWhenReady("SubmitButton");
  EXPECT_GE(player->Until("JourneyWinView", 6), 3);
  player->Wait(1);
  EXPECT_TRUE(Shows("2/6"));
  for (const char letter : answer) EXPECT_TRUE(Shows(std::string(1, letter))) << letter;
  EXPECT_FALSE(ShownMeaning().empty());
  EXPECT_EQ(Coins(), coins);

  player->TapWhenReady("NextButton");
  player->Wait(3);
  EXPECT_EQ(Coins(), coins + 14);
  EXPECT_NE(Answer(), answer);
  EXPECT_TRUE(Shows("Level 2"));
}

// The rows of bought guesses pulse and send their pickups like any unused row, but only the six guesses of the level
// count towards the prize.
TEST_F(ViewsJourneyTest, AWinWithBoughtGuessesCountsUpToTheCoinsAndXpItPays) {
  Open("JourneyButton");
  MissEveryGuess();
  player->TapWhenReady("BuyButton");
  player->Wait(1);
  const int coins = Coins();
  const int xp = Xp();
  player->Type(Answer());
  player->TapWhenReady("SubmitButton");
  player->Until("JourneyWinView", 6);
  player->Wait(4);
  const auto shown = [](std::string_view prize) {
    return Scenes::Everything().FindDescendant(prize)->FindDescendant("Amount")->Get<Label>()->Text();
  };
  EXPECT_EQ(shown("CoinPrize"), "10");
  EXPECT_EQ(shown("XpPrize"), "10");
  player->TapWhenReady("NextButton");
  player->Wait(3);
  EXPECT_EQ(Coins(), coins + 10);
  EXPECT_EQ(Xp(), xp + 10);
}

TEST_F(ViewsJourneyTest, InPersianTheWinViewSpeaksPersianAndKeepsItsNumbersPlain) {
  BeAPersianPlayer();
  Open("JourneyButton");
  const std::string answer = Answer();
  player->Type(answer);
  player->TapWhenReady("SubmitButton");
  player->Until("JourneyWinView", 6);
  player->Wait(2.5);
  EXPECT_TRUE(Shows("آفرین!"));
  EXPECT_TRUE(Shows("1 از 6")) << "a label keeps the digits it was given and draws them in Persian";
  EXPECT_TRUE(Shows("مرحله‌ی بعد"));
  EXPECT_FALSE(ShownMeaning().empty());
}

TEST_F(ViewsJourneyTest, AWatchedAdPaysFiveTimesTheCoinsInstead) {
  PlayTheAdNetwork();
  Open("JourneyButton");
  const std::string answer = Answer();
  Guess(Misses(1).at(0));
  const int coins = Coins();
  player->Type(answer);
  player->TapWhenReady("SubmitButton");
  player->Until("JourneyWinView", 6);
  player->TapWhenReady("AdButton");
  WatchTheAdToTheEnd();
  player->Wait(3);
  EXPECT_EQ(Coins(), coins + 70);
  EXPECT_FALSE(OnScreen::IsShown("JourneyWinView"));
}

// Prizes come from remote configuration: one at the top of a balance's range is paid in full, also five times over,
// where its sum once wrapped round into a debt and the win paid nothing.
TEST_F(ViewsJourneyTest, AServedPrizeAtTheTopOfTheRangeIsPaidInFull) {
  constexpr int kLargest = std::numeric_limits<int>::max();
  const auto winWith = [&](const std::string& economy) {
    player->device.Backend().Run("set-config", {"economy", economy});
    SetBalance("Coin", 100);
    player->device.Restart();
    PlayTheAdNetwork();
    Open("JourneyButton");
    player->Type(Answer());
    player->TapWhenReady("SubmitButton");
    player->Until("JourneyWinView", 6);
  };

  winWith(fmt::format(R"({{"baseWinRewardJourney":{}}})", kLargest));
  player->Wait(3);
  EXPECT_THAT(OnScreen::Texts(), Contains(std::to_string(kLargest)));
  player->TapWhenReady("NextButton");
  player->Wait(3);
  EXPECT_EQ(Coins(), kLargest);

  winWith(R"({"RewardMultiplier":1073741824})");
  player->TapWhenReady("AdButton");
  WatchTheAdToTheEnd();
  player->Wait(3);
  EXPECT_EQ(Coins(), kLargest);
}

TEST_F(ViewsJourneyTest, HammeringTheWinViewPaysItsCoinsAndXpOnce) {
  PlayTheAdNetwork();
  Open("JourneyButton");
  const std::string answer = Answer();
  const int coins = Coins();
  const int xp = Xp();
  player->Type(answer);
  player->TapWhenReady("SubmitButton");
  player->Until("JourneyWinView", 6);
  Hammer({"NextButton", "HomeButton", "AdButton"}, 6);
  player->Wait(2);
  // Solved at once: 10 and the 5 unused guesses, or five times that for the ad.
  EXPECT_TRUE(Coins() == coins + 15 || Coins() == coins + 75) << Coins() - coins;
  EXPECT_EQ(Xp(), xp + 15);
}

TEST_F(ViewsJourneyTest, HammeringPayOnTheExtraGuessOfferTakesThePriceOnce) {
  Open("JourneyButton");
  MissEveryGuess();
  const int coins = Coins();
  Hammer({"BuyButton"}, 3);
  EXPECT_EQ(Coins(), coins - 150);
  EXPECT_FALSE(OnScreen::IsShown("NoGuessView"));
}

// Trying a lost level again plays the same word: had its fail view told the word, the retry would be won at once.
TEST_F(ViewsJourneyTest, ALostJourneyLevelKeepsItsWordHiddenForTheRetry) {
  Open("JourneyButton");
  const std::string answer = Answer();
  LoseUpTo("JourneyFailedView");
  EXPECT_TRUE(Shows("The word is still hidden. Give it another go!"));
  EXPECT_FALSE(Shows("The word was"));
  EXPECT_TRUE(ShownMeaning().empty());
  player->TapWhenReady("RetryButton");
  player->Wait(3);
  EXPECT_EQ(Answer(), answer);
}

TEST_F(ViewsJourneyTest, ALostMarathonRunTellsItsWordSinceTheNextRoundHasAnother) {
  AtJourneyLevel(12);
  Open("MarathonButton");
  const std::string answer = Answer();
  LoseUpTo("MarathonFailedView");
  EXPECT_TRUE(Shows("The word was"));
  EXPECT_FALSE(ShownMeaning().empty());
  player->TapWhenReady("RetryButton");
  player->Wait(3);
  EXPECT_NE(Answer(), answer);
}

// The lesson of the first Marathon win points at the streak and at the leaderboard button, and holds the view until it
// has been heard; then the player goes on.
TEST_F(ViewsJourneyTest, AMarathonWinStepsTheStreakUpAndLetsThePlayerGoOnAfterItsLesson) {
  Prefs::DeleteKey("TutorialState_MarathonFirstWin");
  Prefs::SetString("PlayerLevelInfo_English",
                   R"({"CurrentJourneyLevel":12,"CurrentMarathonStreak":4,"BestMarathonStreak":9})");
  Open("MarathonButton");
  const std::string answer = Answer();
  const int coins = Coins();
  player->Type(answer);
  player->TapWhenReady("SubmitButton");
  player->Until("MarathonWinView", 6);
  EXPECT_TRUE(Shows("4"));
  player->Wait(5);
  EXPECT_TRUE(Shows("5"));
  EXPECT_TRUE(Shows("9"));
  EXPECT_EQ(CountLogged("Marathon first-win tutorial targets are not available"), 0);
  player->Until("TutorView");
  EXPECT_FALSE(OnScreen::Reaches("NextButton")) << "the lesson holds the view";
  // Each line is read to its end before going on.
  for (int tap = 0; tap < 12 && OnScreen::IsOpen("TutorView"); ++tap) {
    player->Wait(1.5);
    if (OnScreen::Reaches("ContinueButton")) player->Tap("ContinueButton");
  }
  EXPECT_FALSE(OnScreen::IsOpen("TutorView"));
  EXPECT_EQ(Prefs::GetInt("TutorialState_MarathonFirstWin"), 1);
  player->TapWhenReady("NextButton", 3);
  player->Wait(3);
  EXPECT_EQ(Coins(), coins + 15);
  EXPECT_FALSE(OnScreen::IsShown("MarathonWinView"));
  EXPECT_NE(Answer(), answer);
}

TEST_F(ViewsJourneyTest, ALostMarathonWordAtStreakThreeOffersToSaveItForFiveHundred) {
  Prefs::SetString("PlayerLevelInfo_English",
                   R"({"CurrentJourneyLevel":12,"CurrentMarathonStreak":3,"BestMarathonStreak":3})");
  Open("MarathonButton");
  LoseUpTo("MarathonSaveStreak");
  EXPECT_THAT(OnScreen::Texts(), IsSupersetOf({"3", "500"}));
}

}  // namespace
}  // namespace Brackenhold::Testing
