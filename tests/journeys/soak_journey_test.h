// The fixture of the soak journeys: a player who taps on through whatever stands in the way, the sizes of each soak,
// and what a kill or a damaged store may change.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "ads/house/advertisement.h"
#include "backend/core/pelm_services.h"
#include "drive/monkey.h"
#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "engine/core/random.h"
#include "engine/scene/scenes.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "game/words/word_validator_cached.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"
#include "meta/tutorial/core/tutorial_manager.h"

namespace Brackenhold::Testing {

inline constexpr const char* kWayOn[] = {"NextButton", "ContinueButton", "CloseButton", "NoThanksButton",
                                         "LaterButton"};
inline constexpr const char* kBalances[] = {"Coin",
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
  /// The live counts after the first ten duel rounds are compared with those after this many.
  int duelRounds;

  static const Sizes& Chosen() {
    static const Sizes sizes = [] {
      Sizes chosen = Environment("LURBIN_SOAK") == "full" ? Sizes{50'000, {52817, 61027, 78439}, 200, 200, true, 100}
                                                          : Sizes{1000, {1}, 12, 30, false, 14};
      // One seed alone, so that the monkey's runs can share out the cores.
      if (const auto seed = Text::ParseInt(Environment("LURBIN_SOAK_SEED"))) {
        chosen.seeds = {static_cast<std::uint64_t>(*seed)};
      }
      if (const auto steps = Text::ParseInt(Environment("LURBIN_SOAK_STEPS"))) chosen.monkeySteps = *steps;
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
            .level = StoredRecord("PlayerLevelInfo_English")["CurrentJourneyLevel"].AsInt().value_or(1),
            .coins = StoredBalance("Coin"),
            .hearts = StoredBalance("Heart"),
            .xp = StoredBalance("Xp"),
            .maxAttempts = StoredRecord("Journey_Key_English")["maxAttempts"].AsInt().value_or(6)};
  }
};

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
  /// Taps its way back to the menu as a player would: closing, declining, answering a question no, pausing and going
  /// home. One who `claims` takes what the game offers on the way, and waits at the menu for what may still come up.
  void FindTheMenu(bool claims = false) {
    constexpr const char* kWayOut[] = {"EnglishButton",  "HomeButton",   "CloseButton",
                                       "NoThanksButton", "NotNowButton", "NextButton",
                                       "ContinueButton", "PauseButton",  "CancelButton"};
    constexpr int kClaims = 4;
    constexpr double kQuietSeconds = 6;
    int claimed = 0;
    double quiet = 0;
    for (int step = 0; step < 40; ++step) {
      if (player->device.HasQuit()) player->device.Restart();
      player->Wait(1.5);
      const std::vector<std::string> panels = OnScreen::Panels();
      const bool onlySplash = std::ranges::all_of(panels, [](const auto& id) { return id == "SplashScreenView"; });
      if (Scenes::Active().name == "Menu" && onlySplash) {
        if (!claims || (quiet += 1.5) >= kQuietSeconds) return;
        continue;
      }
      quiet = 0;
      if (SkipALesson()) continue;
      if (claims && !onlySplash && claimed < kClaims && OnScreen::Reaches("ClaimButton")) {
        player->Tap("ClaimButton");
        ++claimed;
        continue;
      }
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
      if (has("SubmitButton") && has("PauseButton") && !HouseAdIsComing()) return;
      if (SkipALesson()) continue;
      if (HouseAdIsLocked() || HouseAdIsComing()) {
        player->Wait(0.5);
        continue;
      }
      const auto* way = std::ranges::find_if(kWayOn, has);
      way == std::end(kWayOn) ? player->Wait(0.5) : player->Tap(*way);
    }
    throw Drive::DriveError("No board to play on");
  }

  static bool HouseAdShown() {
    const Node* ad = Scenes::Everything().FindDescendant("HouseAd");
    return ad && ad->IsActiveInHierarchy();
  }
  /// A fullscreen ad of the game's own that was asked to show and comes once its picture is decoded.
  static bool HouseAdIsComing() { return Ads::House::Advertisement::IsFullscreenAdShowing() && !HouseAdShown(); }
  /// The game's own fullscreen ad, whose close button does nothing until its count is over.
  static bool HouseAdIsLocked() {
    const Node* count = Scenes::Everything().FindDescendant("CloseCount");
    return count && count->IsActiveInHierarchy();
  }

  /// A lesson whose state was lost plays again; a player who knows it skips it.
  bool SkipALesson() {
    const std::vector<std::string> panels = OnScreen::Panels();
    if (std::ranges::find(panels, "TutorView") == panels.end()) return false;
    const std::vector<std::string> buttons = OnScreen::Buttons();
    for (const char* step : {"SkipButton", "ConfirmButton"}) {
      if (std::ranges::find(buttons, step) == buttons.end()) continue;
      player->Tap(step);
      player->Wait(1);
      return true;
    }
    return false;
  }

  static std::string Answer() { return Text::ToUtf8(Game::loadLevelVariable->Value().CurrentWord); }

  /// Words of the game's dictionary as long as the answer, and other than it.
  static std::vector<std::string> Misses(int count) {
    const std::u16string& answer = Game::loadLevelVariable->Value().CurrentWord;
    std::vector<std::string> misses;
    for (const std::u16string& word : Game::WordValidatorCached::GetLoadedWordsForLanguageLength(
             Game::CurrentLanguageName(), static_cast<int>(answer.size()))) {
      if (word != answer && static_cast<int>(misses.size()) < count)
        misses.push_back(Text::ToUpper(Text::ToUtf8(word)));
    }
    return misses;
  }

  void WinLevel(std::string_view winView) {
    WaitForBoard();
    player->Guess(Answer());
    player->Until(winView, 10);
    ClaimALevelUp();
    player->TapWhenReady("NextButton");
  }

  /// A win that passed a player level opens its panel over the win view, once the win's XP is paid: its claim pays
  /// the level's rewards.
  void ClaimALevelUp() {
    const auto wayOn = [] { return OnScreen::Reaches("NextButton") || OnScreen::IsOpen("LevelUpView"); };
    player->Until(wayOn, "the win view's way on", 10);
    player->Wait(0.2);
    if (!OnScreen::IsOpen("LevelUpView")) return;
    const auto claim = [] { return OnScreen::Reaches("ClaimButton") || OnScreen::Reaches("ContinueButton"); };
    player->Until(claim, "the level's claim", 20);
    player->Tap(OnScreen::Reaches("ClaimButton") ? "ClaimButton" : "ContinueButton");
    player->Until([] { return !OnScreen::IsOpen("LevelUpView"); }, "the level-up closed", 5);
  }

  /// The player's week's score second of two on the weekly board, and the clock past the week's end.
  void EndTheWeekSecond(const std::string& levelKey) {
    Prefs::SetString(levelKey, R"({"CurrentJourneyLevel":20})");
    player->device.Backend().Run("seed-players", {"2"});
    Open("JourneyButton");
    WinLevel("JourneyWinView");
    FindTheMenu();
    player->TapWhenReady("LeaderboardTab");
    player->Wait(3);
    player->device.Backend().Run("set-score", {Pelm::Core::PelmServices::UserInfo().uuid, "GlobalWeekly2", "880"});
    const std::int64_t reset =
        StoredRecord("BH_WeeklyLeaderboard_CachedLeaderboard")["nextReset"].AsInt64().value_or(0);
    ASSERT_GT(reset, 0) << "the weekly board was read";
    player->device.MoveClock(static_cast<double>(reset - DateTime::Now().ToUnixSeconds()) + 600, true);
    TakeThisWeeksDailyRewards();
    player->device.Restart();
    player->Until("ClaimRewardView", 20);
  }

  /// From the duels' lobby: a random search, which the backend's bot fills after its wait.
  void StartARandomDuel() {
    player->TapWhenReady("StartButton");
    player->TapWhenReady("RandomButton");
  }

  /// How often the backend's record of the player's matches holds any of `texts`.
  int CountInMatches(std::initializer_list<std::string_view> texts) const {
    const std::string matches = player->device.Backend().Run("matches", {Pelm::Core::PelmServices::UserInfo().uuid});
    int count = 0;
    for (const std::string_view text : texts) {
      for (std::size_t at = matches.find(text); at != std::string::npos; at = matches.find(text, at + 1)) ++count;
    }
    return count;
  }

  static void ExpectNoNegativeBalance() {
    for (const char* key : kBalances) EXPECT_GE(StoredBalance(key), 0) << key;
  }

  /// What a monkey's run reached: the panels shown and the lessons that played.
  struct Reached {
    std::set<std::string> panels;
    std::set<std::string> lessons;
  };

  Reached PlayMonkey(std::uint64_t seed, int steps) {
    Drive::Monkey monkey(*player, seed);
    Reached reached;
    for (int step = 0; step < steps; ++step) {
      reached.panels.merge(monkey.Play(1));
      const auto* lessons = Meta::Tutorial::TutorialManager::Instance();
      for (const Meta::Tutorial::TutorialId id : EnumValues<Meta::Tutorial::TutorialId>()) {
        if (lessons && lessons->IsPlaying(id)) reached.lessons.insert(EnumName(id));
      }
      // A full run under the sanitizers takes a quarter of an hour or more: the count shows how far one that was
      // stopped got. A balance is looked at on the way too, since one that went below zero may be topped up again
      // before the end.
      if ((step + 1) % 1000 == 0) {
        fmt::print(stderr, "monkey seed {}: {} of {} steps\n", seed, step + 1, steps);
        SCOPED_TRACE(fmt::format("after {} steps", step + 1));
        ExpectNoNegativeBalance();
      }
    }
    ExpectNoNegativeBalance();
    // A prize the wheel saved comes back half a second after its panel is closed, until it is taken: the way back
    // takes what is offered, as a player would.
    FindTheMenu(/*claims=*/true);
    return reached;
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

}  // namespace Brackenhold::Testing
