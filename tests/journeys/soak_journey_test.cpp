// The whole game against what no planned journey does: a player with no plan, a damaged store, a process killed
// between two frames, and many levels in a row.
#include <filesystem>
#include <map>
#include <set>

#include "drive/monkey.h"
#include "drive/stats.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/scene/scenes.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/words/word_validator_cached.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::AnyOf;

constexpr const char* kWayOn[] = {"NextButton", "ContinueButton", "CloseButton", "NoThanksButton"};
constexpr const char* kBalances[] = {"Coin", "Heart", "Xp", "Hint", "Remove_Letter", "Skip_level"};

/// What a kill may change, read from the store.
struct Progress {
  int level = 0;
  int coins = 0;
  int hearts = 0;
  int maxAttempts = 0;

  static Progress Stored() {
    return {
        .level = Record("PlayerLevelInfo_" + Game::CurrentLanguageName())["CurrentJourneyLevel"].AsInt().value_or(1),
        .coins = Balance("Coin"),
        .hearts = Balance("Heart"),
        .maxAttempts = Record("Journey_Key_English")["maxAttempts"].AsInt().value_or(6)};
  }
  static Json Record(std::string_view key) { return Json::TryParse(Prefs::GetString(key)).value_or(Json()); }
  static int Balance(std::string_view key) { return Record(key)["currentValue"].AsInt().value_or(0); }
};

void Restore(const std::string& key, const Prefs::Value& value) {
  if (const int* number = std::get_if<int>(&value)) return Prefs::SetInt(key, *number);
  if (const float* number = std::get_if<float>(&value)) return Prefs::SetFloat(key, *number);
  Prefs::SetString(key, std::get<std::string>(value));
}

class SoakJourneyTest : public JourneyTest {
 protected:
  static void BeAPersianPlayer() { Prefs::SetString("BH_Language_Current", R"({"name":2,"isRTL":true})"); }

  /// Taps its way back to the menu as a player would: closing, declining, pausing and going home.
  void FindTheMenu() {
    constexpr const char* kWayOut[] = {"EnglishButton", "HomeButton", "CloseButton",    "NoThanksButton",
                                       "NotNowButton",  "NextButton", "ContinueButton", "PauseButton"};
    for (int step = 0; step < 40; ++step) {
      if (player->device.HasQuit()) player->device.Restart();
      player->Wait(1.5);
      const std::vector<std::string> panels = OnScreen::Panels();
      if (Scenes::Active().name == "Menu" &&
          std::ranges::all_of(panels, [](const auto& id) { return id == "SplashScreenView"; })) {
        return;
      }
      if (SkipALesson()) continue;
      const std::vector<std::string> buttons = OnScreen::Buttons();
      const auto* way = std::ranges::find_if(
          kWayOut, [&](const char* name) { return std::ranges::find(buttons, name) != buttons.end(); });
      way == std::end(kWayOut) ? player->Back() : player->Tap(*way);
    }
    FAIL() << "No way back to the menu from " << Scenes::Active().name << " with "
           << Text::Join(OnScreen::Panels(), ", ") << " open";
  }

  /// Buys hearts first when there are none.
  void Open(std::string_view modeButton) {
    FindTheMenu();
    player->TapWhenReady(modeButton);
    player->Until([] { return OnScreen::IsShown("Main") || OnScreen::IsShown("NoHeartView"); },
                  "the board or an offer");
    if (OnScreen::IsShown("NoHeartView")) {
      player->TapWhenReady("BuyButton");
      player->TapWhenReady(modeButton);
    }
    player->Until("Main");
    WaitForBoard();
  }

  /// Taps on through what stands between the player and the next word: a win view, a toast, an offer.
  void WaitForBoard() {
    for (double waited = 0; waited < Drive::Driver::kPatienceSeconds; waited += 0.5) {
      const std::vector<std::string> buttons = OnScreen::Buttons();
      const auto has = [&](std::string_view name) { return std::ranges::find(buttons, name) != buttons.end(); };
      if (has("SubmitButton") && has("PauseButton")) return;
      if (SkipALesson()) continue;
      const auto* way = std::ranges::find_if(kWayOn, has);
      way == std::end(kWayOn) ? player->Wait(0.5) : player->Tap(*way);
    }
    FAIL() << "No board to play on";
  }

  /// A lesson whose state was lost plays again; a player who knows it skips it.
  bool SkipALesson() {
    const std::vector<std::string> panels = OnScreen::Panels();
    const std::vector<std::string> buttons = OnScreen::Buttons();
    if (std::ranges::find(panels, "TutorView") == panels.end()) return false;
    for (const char* step : {"SkipButton", "ConfirmButton"}) {
      if (std::ranges::find(buttons, step) == buttons.end()) continue;
      player->Tap(step);
      player->Wait(1);
      return true;
    }
    return false;
  }

  static std::string Answer() { return Text::ToUtf8(Game::loadLevelVariable->Value().CurrentWord); }

  /// Words of the dictionary as long as the answer, and other than it.
  static std::vector<std::string> Misses(int count) {
    const std::u16string& answer = Game::loadLevelVariable->Value().CurrentWord;
    std::vector<std::string> misses;
    for (const std::u16string& word :
         Game::WordValidatorCached::GetLoadedWordsForLanguageLength("English", static_cast<int>(answer.size()))) {
      if (word != answer && static_cast<int>(misses.size()) < count)
        misses.push_back(Text::ToUpper(Text::ToUtf8(word)));
    }
    return misses;
  }

  void WinLevel(std::string_view winView) {
    WaitForBoard();
    player->Guess(Answer());
    player->Until(winView, 10);
    player->TapWhenReady("NextButton");
  }

  static void ExpectNoNegativeBalance() {
    for (const char* key : kBalances) EXPECT_GE(Progress::Balance(key), 0) << key;
  }

  void PlayMonkey(std::uint64_t seed, int steps) {
    Drive::Monkey(*player, seed).Play(steps);
    ExpectNoNegativeBalance();
    FindTheMenu();
  }

  /// The device folder as it stands after this frame's commit, as a kill before the next frame leaves it.
  void KeepWhatAKillWouldLeave() {
    const Path copy = DataFolder().parent_path() / fmt::format("killed-{}", killed.size());
    std::filesystem::copy(DataFolder(), copy, std::filesystem::copy_options::recursive);
    killed.push_back(copy);
  }

  /// Runs frames, and keeps what a kill would leave at some of them.
  void PlayFramesKillingAt(int frames, RandomSource& random, int kills) {
    std::set<int> at;
    while (static_cast<int>(at.size()) < kills) at.insert(random.Range(0, frames));
    for (int frame = 0; frame < frames; ++frame) {
      player->device.RunFrame();
      if (at.contains(frame)) KeepWhatAKillWouldLeave();
    }
  }

  std::vector<Path> killed;
};

TEST_F(SoakJourneyTest, AMonkeyOnAFreshEnglishProfileLeavesNoFaultAndAWayBackToTheMenu) {
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  PlayMonkey(1, 2000);
}

TEST_F(SoakJourneyTest, AMonkeyOnAnAdvancedPersianProfileLeavesNoFaultAndAWayBackToTheMenu) {
  BeAnEnglishPlayerPastTheLessons();
  BeAPersianPlayer();
  Prefs::SetString("PlayerLevelInfo_Persian", R"({"CurrentJourneyLevel":180,"CurrentMarathonStreak":7})");
  SetBalance("Coin", 90000);
  PlayMonkey(2, 2000);
}

// Each key that the game writes, in turn garbage, null or of the wrong type. A saved variable keeps text that it
// cannot read and says so; everything else must play on.
TEST_F(SoakJourneyTest, EachStoredKeyDamagedInTurnLeavesAGameThatPlays) {
  allowExceptions = true;
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(30);
  Open("JourneyButton");
  WinLevel("JourneyWinView");
  WaitForBoard();
  player->Guess(Misses(1).at(0));
  player->TapWhenReady("LampButton");
  Open("MarathonButton");
  WinLevel("MarathonWinView");
  FindTheMenu();
  player->device.Restart();
  std::map<std::string, Prefs::Value> written;
  for (const std::string& key : Prefs::Keys()) written.emplace(key, *Prefs::Find(key));
  ASSERT_GT(written.size(), 40U);

  int turn = 0;
  for (const auto& [key, value] : written) {
    SCOPED_TRACE(key);
    player->device.Restart();
    for (const auto& [otherKey, otherValue] : written) Restore(otherKey, otherValue);
    switch (turn++ % 3) {
      case 0: Prefs::SetString(key, "{garbage"); break;
      case 1: Prefs::SetString(key, "null"); break;
      default: std::holds_alternative<std::string>(value) ? Prefs::SetInt(key, 7) : Prefs::SetString(key, "seven");
    }
    const std::size_t logged = log.size();
    const Progress before = Progress::Stored();
    try {
      Open("JourneyButton");
      player->Guess(Answer());
      player->Until("JourneyWinView", 10);
      if (!key.starts_with("PlayerLevelInfo_")) EXPECT_GT(Progress::Stored().level, before.level);
    } catch (const Drive::DriveError& error) {
      ADD_FAILURE() << error.what();  // and on to the next key
    }
    for (std::size_t line = logged; line < log.size(); ++line) {
      if (log[line].starts_with("Contained exception: ")) {
        EXPECT_THAT(log[line], testing::HasSubstr(fmt::format("Unreadable save '{}'", key)));
      }
    }
  }
}

TEST_F(SoakJourneyTest, AGameKilledBetweenAnyTwoFramesNeverLosesALevelNorChargesWithoutPayingOut) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(20);
  SetBalance("Coin", 1000);
  RandomSource random(3);
  Open("JourneyButton");
  const Progress beforeWin = Progress::Stored();
  player->Type(Answer());
  player->Tap("SubmitButton");
  PlayFramesKillingAt(360, random, 3);  // the reveal, the win and the prize
  player->TapWhenReady("NextButton");
  PlayFramesKillingAt(180, random, 2);
  const std::size_t wins = killed.size();

  WaitForBoard();
  const std::vector<std::string> misses = Misses(6);
  for (int miss = 0; miss < 5; ++miss) player->Guess(misses.at(miss));
  const Progress beforeOffer = Progress::Stored();
  player->Guess(misses.at(5));
  player->Until("NoGuessView", 4);
  KeepWhatAKillWouldLeave();
  player->TapWhenReady("BuyButton");
  PlayFramesKillingAt(90, random, 3);

  const int prize = 15;  // Solved at once: 10 and the 5 unused guesses.
  for (std::size_t kill = 0; kill < killed.size(); ++kill) {
    SCOPED_TRACE(fmt::format("killed {}", kill));
    UsePhone({.dataFolder = killed[kill]});
    player->Until("Menu");
    const Progress back = Progress::Stored();
    if (kill < wins) {
      EXPECT_THAT(back.level, AnyOf(beforeWin.level, beforeWin.level + 1));
      EXPECT_THAT(back.coins, AnyOf(beforeWin.coins, beforeWin.coins + prize));
      Open("JourneyButton");  // A win that was cut short may be won when the board comes back, and is paid once.
      EXPECT_THAT(Progress::Stored().level, AnyOf(beforeWin.level, beforeWin.level + 1));
      EXPECT_GE(Progress::Stored().level, back.level);
      EXPECT_THAT(Progress::Stored().coins, AnyOf(beforeWin.coins, beforeWin.coins + prize));
    } else {
      EXPECT_EQ(back.level, beforeOffer.level);
      const bool paid = back.coins == beforeOffer.coins - 150;
      EXPECT_TRUE(paid || back.coins == beforeOffer.coins) << back.coins;
      EXPECT_EQ(back.maxAttempts, paid ? 8 : 6);
      EXPECT_THAT(back.hearts, AnyOf(beforeOffer.hearts, beforeOffer.hearts - 1));
    }
  }
}

TEST_F(SoakJourneyTest, ThirtyLevelsLeaveTheMenuWithWhatTenLeft) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(20);
  const auto playTen = [this] {
    Open("JourneyButton");
    for (int level = 0; level < 10; ++level) WinLevel("JourneyWinView");
    Open("MarathonButton");
    WinLevel("MarathonWinView");
    FindTheMenu();
    player->Wait(3);
    return Drive::LiveCounts::Now();
  };
  const Drive::LiveCounts afterTen = playTen();
  playTen();
  const Drive::LiveCounts afterThirty = playTen();
  EXPECT_EQ(afterThirty.nodes, afterTen.nodes);
  EXPECT_EQ(afterThirty.tweens, afterTen.tweens);
  EXPECT_EQ(afterThirty.tasks, afterTen.tasks);
  EXPECT_EQ(afterThirty.subscriptions, afterTen.subscriptions);
  EXPECT_EQ(afterThirty.textures, afterTen.textures);
  EXPECT_EQ(Progress::Stored().level, 50);
}

}  // namespace
}  // namespace Brackenhold::Testing
