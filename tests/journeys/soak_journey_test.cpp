// The whole game against what no planned journey does: a player with no plan, a damaged store, a process killed
// between two frames or in the middle of one, and many levels in a row.
//
// CI runs a short form. The sizes that the game is held to take hours, best under the sanitizers and one monkey seed
// to a process (LURBIN_SOAK_SEED=42 plays that seed alone):
//   LURBIN_SOAK=full build/sanitize/tests/journey_tests --gtest_filter='*Soak*'
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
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
#include "game/resources/pending_win_prize.h"
#include "game/words/word_validator_cached.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::AnyOf;

constexpr const char* kWayOn[] = {"NextButton", "ContinueButton", "CloseButton", "NoThanksButton"};
constexpr const char* kBalances[] = {"Coin",
                                     "Heart",
                                     "Xp",
                                     "Hint",
                                     "Remove_Letter",
                                     "Skip_level",
                                     "MosaicResource.MosaicWarmShard",
                                     "MosaicResource.MosaicBlueShard",
                                     "MosaicResource.MosaicGreenShard",
                                     "MosaicResource.MosaicNeutralShard",
                                     "MosaicResource.MosaicDarkShard"};

/// How much of each soak to run: a short form for every build, and with LURBIN_SOAK=full the sizes that the game is
/// held to.
struct Sizes {
  int monkeySteps;
  std::vector<std::uint64_t> seeds;
  int kills;
  /// The live counts after the first ten levels are compared with those after this many.
  int levels;
  /// Every damage to every key, rather than one damage a key in turn.
  bool everyDamage;

  static const Sizes& Chosen() {
    static const Sizes sizes = [] {
      Sizes chosen = Environment("LURBIN_SOAK") == "full" ? Sizes{50'000, {1, 2, 42}, 200, 200, true}
                                                          : Sizes{1000, {1}, 12, 30, false};
      // One seed alone, so that the monkey's runs can share out the cores.
      if (const auto seed = Text::ParseInt(Environment("LURBIN_SOAK_SEED"))) {
        chosen.seeds = {static_cast<std::uint64_t>(*seed)};
      }
      return chosen;
    }();
    return sizes;
  }

  static std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
  }
};

/// What a kill may change, read from the store.
struct Progress {
  int level = 0;
  int coins = 0;
  int hearts = 0;
  int xp = 0;
  int maxAttempts = 0;

  static Progress Stored() {
    return {// Of an English player: the language's own key may be the one that is damaged.
            .level = Record("PlayerLevelInfo_English")["CurrentJourneyLevel"].AsInt().value_or(1),
            .coins = Balance("Coin"),
            .hearts = Balance("Heart"),
            .xp = Balance("Xp"),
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

/// What the store must hold after any kill of the game that plays `PlayUntilKilled`, from where it began: each level
/// won paid once, in coins and XP, and each purchase of guesses charged once and only with its guesses.
struct KillLedger {
  Progress start;

  static constexpr int kGuessesPrice = 150;
  static bool BuysGuesses(int level) { return level % 3 == 0; }

  /// Coins and XP come in equal prizes, so their difference moves only by the price of guesses. A prize is 10 and one
  /// for each guess left: 5 of 6; after buying, none, whether or not the game was killed in between.
  std::string Check(const Progress& now) const {
    int spent = now.maxAttempts > 6 ? kGuessesPrice : 0;
    int xp = start.xp;
    for (int level = start.level; level < now.level; ++level) {
      spent += BuysGuesses(level) ? kGuessesPrice : 0;
      xp += BuysGuesses(level) ? 10 : 15;
    }
    const bool adds = now.coins - now.xp == start.coins - start.xp - spent && now.xp == xp;
    if (now.level >= start.level && adds && now.hearts >= 0) return {};
    return fmt::format("at level {} with {} guesses: {} coins and {} XP, where {} spent and {} XP were due; {} hearts",
                       now.level, now.maxAttempts, now.coins, now.xp, spent, xp, now.hearts);
  }
};

class SoakJourneyTest : public JourneyTest {
 protected:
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

  /// Taps on through what stands between the player and the next word: a win view, a toast, an offer. The offer of
  /// guesses is taken when `buysGuesses`.
  void WaitForBoard(bool buysGuesses = false) {
    for (double waited = 0; waited < Drive::Driver::kPatienceSeconds; waited += 0.5) {
      if (buysGuesses && OnScreen::IsShown("NoGuessView")) {
        player->TapWhenReady("BuyButton");
        continue;
      }
      const std::vector<std::string> buttons = OnScreen::Buttons();
      const auto has = [&](std::string_view name) { return std::ranges::find(buttons, name) != buttons.end(); };
      if (has("SubmitButton") && has("PauseButton")) return;
      if (SkipALesson()) continue;
      const auto* way = std::ranges::find_if(kWayOn, has);
      way == std::end(kWayOn) ? player->Wait(0.5) : player->Tap(*way);
    }
    throw Drive::DriveError("No board to play on");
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
    const Path copy = DataFolder().parent_path() / fmt::format("killed-{}", copies++);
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

  /// Plays Journey levels in the device folder until the parent kills this process; a frame that ran is told by a
  /// byte on `beats`. Every third level runs out of guesses and buys two more.
  [[noreturn]] void PlayUntilKilled(int beats) {
    try {
      UsePhone({.seed = static_cast<std::uint64_t>(getpid())});
      player->device.frameRan.Add({this, [beats] {
                                     const char beat = 1;
                                     if (write(beats, &beat, 1) != 1) _exit(0);  // the parent has gone
                                   }});
      Open("JourneyButton");
      for (int stuck = 0; stuck < 3 && !HasFailure();) {
        try {
          PlayALevelThatMayBuyGuesses();
        } catch (const Drive::DriveError& error) {
          ++stuck;  // a popup came between: it is closed at the next level's start
          fmt::print(stderr, "The killed game went round: {}\n", error.what());
        }
      }
    } catch (const std::exception& error) {
      fmt::print(stderr, "The killed game gave up: {}\n", error.what());
    }
    fmt::print(stderr, "The killed game could not play on; the end of its log:\n{}\n",
               fmt::join(std::span(log).last(std::min<std::size_t>(log.size(), 40)), "\n"));
    _exit(3);  // the parent reports that it was not killed
  }

  void PlayALevelThatMayBuyGuesses() {
    WaitForBoard(true);
    const Game::LoadLevelDataModel& level = Game::loadLevelVariable->Value();
    if (KillLedger::BuysGuesses(level.CurrentLevel) && level.AllowedAttempts() <= 6) {
      const std::vector<std::string> misses = Misses(6);
      for (int miss = level.CurrentAttempt(); miss < 6; ++miss) player->Guess(misses.at(miss));
      player->Until("NoGuessView", 4);
      WaitForBoard(true);
    }
    player->Guess(Answer());
    player->Until("JourneyWinView", 10);
    player->TapWhenReady("NextButton");
  }

  std::vector<Path> killed;
  int copies = 0;
};

struct MonkeyRun {
  const char* name;
  bool isPersian;
  bool isAdvanced;
};

class SoakMonkeyTest : public SoakJourneyTest, public testing::WithParamInterface<MonkeyRun> {
 protected:
  /// A fresh profile chooses its language as a new player does; an advanced one is far into both modes and rich.
  void PrepareProfile() {
    const MonkeyRun& run = GetParam();
    if (!run.isAdvanced) {
      player->TapWhenReady(run.isPersian ? "PersianButton" : "EnglishButton");
      player->Until("Menu");
      return;
    }
    BeAnEnglishPlayerPastTheLessons();
    if (run.isPersian) BeAPersianPlayer();
    Prefs::SetString(run.isPersian ? "PlayerLevelInfo_Persian" : "PlayerLevelInfo_English",
                     R"({"CurrentJourneyLevel":180,"CurrentMarathonStreak":7,"BestMarathonStreak":12})");
    SetBalance("Coin", 90000);
    SetBalance("Hint", 40);
    SetBalance("Remove_Letter", 40);
  }
};

// Each seed on a profile of its own, with ads as a new player has them.
TEST_P(SoakMonkeyTest, LeavesNoFaultNorNegativeBalanceAndAWayBackToTheMenu) {
  for (const std::uint64_t seed : Sizes::Chosen().seeds) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    UsePhone({.seed = seed, .dataFolder = DataFolder().parent_path() / fmt::format("monkey-{}", seed)});
    PrepareProfile();
    PlayMonkey(seed, Sizes::Chosen().monkeySteps);
  }
}

INSTANTIATE_TEST_SUITE_P(Profiles, SoakMonkeyTest,
                         testing::Values(MonkeyRun{"FreshEnglish", false, false},
                                         MonkeyRun{"FreshPersian", true, false},
                                         MonkeyRun{"AdvancedEnglish", false, true},
                                         MonkeyRun{"AdvancedPersian", true, true}),
                         [](const testing::TestParamInfo<MonkeyRun>& info) { return info.param.name; });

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

  const int damages = Sizes::Chosen().everyDamage ? 3 : 1;
  int turn = 0;
  int damaged = 0;
  for (const auto& [key, value] : written) {
    for (int damage = 0; damage < damages; ++damage, ++damaged) {
      SCOPED_TRACE(fmt::format("{}, damage {}", key, turn % 3));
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
        // A language that cannot be read starts over as Persian, the default, whose own level moves on instead.
        if (!key.starts_with("PlayerLevelInfo_") && key != "BH_Language_Current") {
          EXPECT_GT(Progress::Stored().level, before.level);
        }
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
  fmt::print("{} keys damaged {} times in all\n", written.size(), damaged);
}

// The level moves on when it is won, the coins come when its view is left: a game that ends in between pays them at
// its next start, and a game that ends after the view paid pays nothing more.
TEST_F(SoakJourneyTest, AGameKilledOnEitherWinViewPaysItsPrizeOnceAtTheNextStart) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(20);
  SetBalance("Coin", 1000);
  const struct {
    const char* modeButton;
    const char* winView;
  } modes[] = {{"JourneyButton", "JourneyWinView"}, {"MarathonButton", "MarathonWinView"}};
  for (const auto& mode : modes) {
    SCOPED_TRACE(mode.winView);
    UsePhone({});
    Open(mode.modeButton);
    const Progress before = Progress::Stored();
    player->Guess(Answer());
    player->Until(mode.winView, 10);
    player->Wait(7);  // the XP is granted, the coins are not
    KeepWhatAKillWouldLeave();
    player->TapWhenReady("NextButton");
    player->Wait(0.5);
    KeepWhatAKillWouldLeave();
    const int prize = Progress::Stored().coins - before.coins;
    EXPECT_EQ(prize, 15);
    for (const Path& folder : std::exchange(killed, {})) {
      UsePhone({.dataFolder = folder});
      player->Until("Menu");
      player->Wait(1);
      EXPECT_EQ(Progress::Stored().coins, before.coins + prize) << folder;
      EXPECT_EQ(Progress::Stored().xp, before.xp + prize) << folder;
      EXPECT_FALSE(Prefs::HasKey(Game::PendingWinPrize::Key));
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
  PlayFramesKillingAt(360, random, 3);  // the reveal, the win and the XP
  player->Until("JourneyWinView");
  player->Wait(2.5);
  KeepWhatAKillWouldLeave();  // the XP granted and the coins not yet, as long as the player looks at the view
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

  const int prize = 15;  // Solved at once: 10 and the 5 unused guesses, in coins and in XP.
  for (std::size_t kill = 0; kill < killed.size(); ++kill) {
    SCOPED_TRACE(fmt::format("killed {}", kill));
    UsePhone({.dataFolder = killed[kill]});
    player->Until("Menu");
    const Progress back = Progress::Stored();
    if (kill < wins) {
      // A level that was won is paid, whether or not its view was left.
      EXPECT_THAT(back.level, AnyOf(beforeWin.level, beforeWin.level + 1));
      const int paid = back.level > beforeWin.level ? prize : 0;
      EXPECT_EQ(back.coins, beforeWin.coins + paid);
      EXPECT_EQ(back.xp, beforeWin.xp + paid);
      Open("JourneyButton");  // A win that was cut short may be won when the board comes back, and is paid once.
      const Progress played = Progress::Stored();
      EXPECT_THAT(played.level, AnyOf(beforeWin.level, beforeWin.level + 1));
      EXPECT_GE(played.level, back.level);
      EXPECT_EQ(played.coins - beforeWin.coins, played.level > beforeWin.level ? prize : 0);
      player->Wait(2);
      EXPECT_FALSE(Prefs::HasKey(Game::PendingWinPrize::Key));
    } else {
      EXPECT_EQ(back.level, beforeOffer.level);
      const bool paid = back.coins == beforeOffer.coins - 150;
      EXPECT_TRUE(paid || back.coins == beforeOffer.coins) << back.coins;
      EXPECT_EQ(back.maxAttempts, paid ? 8 : 6);
      EXPECT_THAT(back.hearts, AnyOf(beforeOffer.hearts, beforeOffer.hearts - 1));
    }
  }
}

// A real kill: the process that plays is ended by SIGKILL at a random frame, or wherever within the frames that it runs
// before the signal lands, a commit of the store perhaps half written. Each time the game comes back at the menu.
TEST_F(SoakJourneyTest, AGameKilledAtRandomMomentsComesBackWithEveryLevelAndPrizeAndNothingChargedForNothing) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(20);
  SetBalance("Coin", 100000);
  // A game killed on the offer of guesses has lost the level, which starts over and cost a heart; so many losses would
  // lead to the offer of hearts, which this ledger does not follow.
  Prefs::SetString("Heart",
                   R"({"currentValue":5,"oldValue":5,"unlimitedEndTime":3000000000000000000,"regenerateEndTime":0})");
  player->Until("Menu");
  const KillLedger ledger{Progress::Stored()};
  RandomSource random(14);
  int highest = ledger.start.level;
  std::uintmax_t largestLog = 0;
  int kills = 0;
  for (; kills < Sizes::Chosen().kills && !HasFailure(); ++kills) {
    SCOPED_TRACE(fmt::format("kill {}", kills));
    player.reset();
    int beats[2];
    ASSERT_EQ(pipe(beats), 0);
    std::fflush(nullptr);
    const pid_t game = fork();
    ASSERT_GE(game, 0);
    if (game == 0) {
      close(beats[0]);
      PlayUntilKilled(beats[1]);
    }
    close(beats[1]);
    char beat = 0;
    for (int frames = random.Range(1, 1500); frames > 0 && read(beats[0], &beat, 1) == 1; --frames) {
    }
    ::kill(game, SIGKILL);
    int status = 0;
    waitpid(game, &status, 0);
    close(beats[0]);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "The game ended by itself: " << status;
    // The store's log is written by every frame and must be folded back into the file as the game goes.
    const Path storeLog = DataFolder() / "prefs.db-wal";
    largestLog = std::max(largestLog, std::filesystem::exists(storeLog) ? std::filesystem::file_size(storeLog) : 0);

    UsePhone({});
    player->Until("Menu");
    const Progress back = Progress::Stored();
    EXPECT_EQ(ledger.Check(back), "");
    highest = std::max(highest, back.level);
  }
  fmt::print("{} kills, from level {} to {}; the store's log reached {} kB\n", kills, ledger.start.level, highest,
             largestLog / 1024);
  EXPECT_GT(highest, ledger.start.level);
  EXPECT_LT(largestLog, 4U << 20U);
}

TEST_F(SoakJourneyTest, ManyLevelsLeaveTheMenuWithWhatTenLeft) {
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
  const int rounds = Sizes::Chosen().levels / 10;
  for (int round = 2; round < rounds; ++round) playTen();
  const Drive::LiveCounts afterAll = playTen();
  fmt::print("After 10 levels: {}\nAfter {}: {}\n", ToJsonText(afterTen), rounds * 10, ToJsonText(afterAll));
  EXPECT_EQ(afterAll.nodes, afterTen.nodes);
  EXPECT_EQ(afterAll.tweens, afterTen.tweens);
  EXPECT_EQ(afterAll.tasks, afterTen.tasks);
  EXPECT_EQ(afterAll.subscriptions, afterTen.subscriptions);
  EXPECT_EQ(afterAll.textures, afterTen.textures);
  EXPECT_EQ(Progress::Stored().level, 20 + rounds * 10);
}

}  // namespace
}  // namespace Brackenhold::Testing
