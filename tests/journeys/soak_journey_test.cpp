// The whole game against what no planned journey does: a player with no plan, a process killed between two frames or
// in the middle of one, and many levels in a row. The damaged store has its own table, beside this file.
//
// CI runs a short form. The sizes that the game is held to take hours, best under the sanitizers and one monkey seed
// to a process (LURBIN_SOAK_SEED=2718 plays that seed alone):
//   LURBIN_SOAK=full build/sanitize/tests/journey_tests --gtest_filter='*Soak*'
#include "journeys/soak_journey_test.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "drive/stats.h"
#include "duels/hub/duel_hub.h"
#include "engine/core/date_time.h"
#include "game/resources/pending_win_prize.h"
#include "game/resources/resource_manager.h"
#include "game/resources/resource_variable.h"
#include "journeys/duel_journey.h"
#include "local_backend/backend.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"
#include "meta/mosaic/model/mosaic_shards.h"
#include "support/row_name.h"

namespace Brackenhold::Testing {
namespace {

using Pelm::Core::Authentication::AuthenticationManager;
using testing::AnyOf;

/// Where a player stands when the monkey takes over. The later ones are where players often stand and the first two
/// seldom lead: past the friends' button and losing a Marathon streak, the streak's title once overflowed the board.
enum class Profile {
  /// Chooses the language as a new player does.
  Fresh,
  /// Far into both modes, and rich.
  Advanced,
  /// Hearts without limit for a quarter of an hour, which ends during the run.
  UnlimitedHearts,
  /// A Marathon round lost on a streak of seven, the offer to save it open.
  StreakAtRisk,
  /// Halfway through a Journey level on guesses bought when the six ran out.
  GuessesBought,
  /// Two duels against the backend's bots, which play their turns on through the run.
  DuelsRunning,
  /// Second on the board when the week ended: the prize waits at the start.
  WeeklyPrizeWaiting,
  /// Six days of quests in a row, the seventh's not done and its midnight minutes away.
  QuestStreakAboutToBreak,
  /// The first picture half restored, with shards of every colour to go on.
  PictureHalfRestored,
  /// A player level passed on a win and its reward not claimed: the start offers it.
  LevelRewardUnclaimed,
};

struct MonkeyRun {
  const char* name;
  bool isPersian;
  Profile profile;
};

class SoakMonkeyTest : public SoakJourneyTest, public testing::WithParamInterface<MonkeyRun> {
 protected:
  void PrepareProfile() {
    using enum Profile;
    const MonkeyRun& run = GetParam();
    if (run.profile == Fresh) {
      player->TapWhenReady(run.isPersian ? "PersianButton" : "EnglishButton");
      player->Until("Menu");
      return;
    }
    BeAnEnglishPlayerPastTheLessons();
    if (run.isPersian) BeAPersianPlayer();
    const std::string levelKey = run.isPersian ? "PlayerLevelInfo_Persian" : "PlayerLevelInfo_English";
    switch (run.profile) {
      case Advanced:
        Prefs::SetString(levelKey, R"({"CurrentJourneyLevel":180,"CurrentMarathonStreak":7,"BestMarathonStreak":12})");
        SetBalance("Coin", 90000);
        SetBalance("Hint", 40);
        SetBalance("Remove_Letter", 40);
        break;
      case UnlimitedHearts:
        Prefs::SetString(levelKey, R"({"CurrentJourneyLevel":40})");
        SetBalance("Heart", 1);
        player->Until("Menu");
        Scenes::Find<Game::ResourceManager>()->ActivateUnlimited(Game::ResourceType::Heart, TimeSpan::FromMinutes(15),
                                                                 "soak", "soak");
        break;
      case StreakAtRisk:
        // Who never lost a streak has not seen its lesson. The Journey level is none of the rating prompt's (every
        // twentieth), which any change of the player's record asks for again: it would come up over the board
        // mid-guess.
        Prefs::DeleteKey(Meta::Tutorial::TutorialSaveService::StateKey(Meta::Tutorial::TutorialId::MarathonSaveStreak));
        Prefs::SetString(levelKey, R"({"CurrentJourneyLevel":61,"CurrentMarathonStreak":7,"BestMarathonStreak":9})");
        SetBalance("Coin", 600);
        Open("MarathonButton");
        MissAll(6);
        player->TapWhenReady("NoThanksButton");
        player->Until("MarathonSaveStreak", 4);
        break;
      case GuessesBought:
        Prefs::SetString(levelKey, R"({"CurrentJourneyLevel":33})");
        SetBalance("Coin", 400);
        Open("JourneyButton");
        MissAll(6);
        player->TapWhenReady("BuyButton");
        WaitForBoard();
        player->Guess(Misses(7).back());
        break;
      case DuelsRunning:
        Prefs::SetString(levelKey, R"({"CurrentJourneyLevel":30})");
        Prefs::SetInt("Profile.NameChosen", 1);
        SetBalance("Heart", 5);
        player->device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true})"});
        for (int duel = 0; duel < 2; ++duel) StartADuelThatABotTakes();
        break;
      case WeeklyPrizeWaiting: EndTheWeekSecond(levelKey); break;
      case QuestStreakAboutToBreak: {
        Prefs::SetString(levelKey, R"({"CurrentJourneyLevel":25})");
        player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 23, 54, 0, TimeKind::Utc).Ticks());
        TakeThisWeeksDailyRewards();
        Prefs::SetString("Quests", R"({"quests":[{"questId":"win_1","assignedDate":"2026-11-17"},)"
                                   R"({"questId":"win_3","progress":2,"assignedDate":"2026-11-17"},)"
                                   R"({"questId":"win_5","progress":2,"assignedDate":"2026-11-17"}]})");
        Prefs::SetString("QuestStreak",
                         R"({"currentStreak":6,"lastCompletedDate":"2026-11-16",)"
                         R"("lastMilestoneRewarded":0,"completedQuestsCount":18,"claimedQuestsCount":18})");
        break;
      }
      case PictureHalfRestored:
        Prefs::SetString(levelKey, R"({"CurrentJourneyLevel":30})");
        player->Until("Menu");
        RestoreHalfTheFirstPicture();
        player->device.Restart();
        break;
      case LevelRewardUnclaimed:
        Prefs::SetString(levelKey, R"({"CurrentJourneyLevel":15})");
        SetBalance("Xp", 145);
        Prefs::SetString("Player_Progress", R"({"level":1,"currentXP":145,"totalXP":145,"currentLevelXp":150})");
        Open("JourneyButton");
        player->Guess(Answer());
        player->Until("LevelUpView", 20);
        player->device.Restart();
        break;
      case Fresh: break;
    }
  }

  /// A random search from the lobby that a bot fills; then back to the menu.
  void StartADuelThatABotTakes() {
    FindTheMenu();
    const int bots = CountInMatches({kBotSeat});
    player->TapWhenReady("DuelsButton");
    player->Until("DuelsLobbyView");
    StartARandomDuel();
    player->Until([&] { return CountInMatches({kBotSeat}) > bots; }, "the bot", 60);
    player->Wait(3);
    FindTheMenu();
  }

  static constexpr std::string_view kBotSeat = "\"bot-";

  /// Every other region of the catalogue's first picture, and four shards of each colour.
  static void RestoreHalfTheFirstPicture() {
    using namespace Meta::Mosaic;
    const auto pictures = patternCatalog->AllPatterns();
    ASSERT_FALSE(pictures.empty());
    MosaicRestorationProgressData progress;
    int index = 0;
    for (const auto& region : pictures[0].pattern->Regions()) {
      if (region && index++ % 2 == 0) progress.GetOrCreate(pictures[0].PatternId()).Add(region->RegionId());
    }
    restorationProgressVariable->SetValue(progress);
    for (const TileShardSO& shard : MosaicShards::All()) {
      Prefs::SetString(Game::VariableOf(shard.ResourceType()).SaveID(), R"({"currentValue":4})");
    }
  }

  /// Guesses wrong that many times, closing what comes up in between as a player would.
  void MissAll(int guesses) {
    for (const std::string& miss : Misses(guesses)) {
      WaitForBoard();
      player->Guess(miss);
    }
  }
};

// Each seed on a profile of its own, with ads as a new player has them.
TEST_P(SoakMonkeyTest, LeavesNoFaultNorNegativeBalanceAndAWayBackToTheMenu) {
  for (const std::uint64_t seed : Sizes::Chosen().seeds) {
    SCOPED_TRACE(fmt::format("seed {}", seed));
    UsePhone({.seed = seed, .dataFolder = DataFolder().parent_path() / fmt::format("monkey-{}", seed)});
    PrepareProfile();
    const Reached reached = PlayMonkey(seed, Sizes::Chosen().monkeySteps);
    fmt::print("{} seed {}: panels {}; lessons {}\n", GetParam().name, seed, fmt::join(reached.panels, " "),
               fmt::join(reached.lessons, " "));
  }
}

// Each profile in one language for every build; at the full size in the other language too, so that each language
// starts from every profile.
std::vector<MonkeyRun> MonkeyRuns() {
  std::vector<MonkeyRun> runs{{"FreshEnglish", false, Profile::Fresh},
                              {"FreshPersian", true, Profile::Fresh},
                              {"AdvancedEnglish", false, Profile::Advanced},
                              {"AdvancedPersian", true, Profile::Advanced},
                              {"UnlimitedHeartsPersian", true, Profile::UnlimitedHearts},
                              {"StreakAtRiskEnglish", false, Profile::StreakAtRisk},
                              {"GuessesBoughtPersian", true, Profile::GuessesBought},
                              {"DuelsRunningPersian", true, Profile::DuelsRunning},
                              {"WeeklyPrizeWaitingEnglish", false, Profile::WeeklyPrizeWaiting},
                              {"QuestStreakAboutToBreakPersian", true, Profile::QuestStreakAboutToBreak},
                              {"PictureHalfRestoredEnglish", false, Profile::PictureHalfRestored},
                              {"LevelRewardUnclaimedPersian", true, Profile::LevelRewardUnclaimed}};
  if (Sizes::Environment("LURBIN_SOAK") == "full") {
    runs.insert(runs.end(), {{"UnlimitedHeartsEnglish", false, Profile::UnlimitedHearts},
                             {"StreakAtRiskPersian", true, Profile::StreakAtRisk},
                             {"GuessesBoughtEnglish", false, Profile::GuessesBought},
                             {"DuelsRunningEnglish", false, Profile::DuelsRunning},
                             {"WeeklyPrizeWaitingPersian", true, Profile::WeeklyPrizeWaiting},
                             {"QuestStreakAboutToBreakEnglish", false, Profile::QuestStreakAboutToBreak},
                             {"PictureHalfRestoredPersian", true, Profile::PictureHalfRestored},
                             {"LevelRewardUnclaimedEnglish", false, Profile::LevelRewardUnclaimed}});
  }
  return runs;
}

INSTANTIATE_TEST_SUITE_P(Profiles, SoakMonkeyTest, testing::ValuesIn(MonkeyRuns()), RowName{});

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

// The day's word: a game ended on its win view pays the prize at the next start, once; one ended while its winning
// sixth guess was still turning over comes back as the same board, free, and is won once it is rebuilt.
TEST_F(SoakJourneyTest, ADailyWordKilledOnItsWinViewOrInItsWinningRevealComesBackWonAndPaysOnce) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(12);
  SetBalance("Coin", 500);
  const auto openTodaysWord = [this] {
    FindTheMenu();
    player->TapWhenReady("DailyChallengeButton");
    player->Until("DailyChallengeCalendarView");
    player->TapWhenReady("FreePlayButton");
    player->Until("Main");
    player->Until([] { return OnScreen::Reaches("SubmitButton"); }, "the board", 10);
  };
  openTodaysWord();
  const Progress before = Progress::Stored();
  player->Guess(Answer());
  player->Until("DailyChallengeWinView", 10);
  player->Wait(0.5);
  KeepWhatAKillWouldLeave();
  for (const Path& folder : std::exchange(killed, {})) {
    UsePhone({.dataFolder = folder});
    player->Until("Menu");
    player->Wait(2);
    EXPECT_EQ(Progress::Stored().coins, before.coins + 15) << "ten and one for each of the five guesses left";
    EXPECT_EQ(Progress::Stored().xp, before.xp + 15);
    EXPECT_FALSE(Prefs::HasKey(Game::PendingWinPrize::Key));
  }

  // Back on the phone that was not killed: the day's Plus word, to its last row.
  UsePhone({});
  openTodaysWord();
  for (const std::string& miss : Misses(5)) player->Guess(miss);
  player->Type(Answer());
  player->Tap("SubmitButton");
  player->Wait(0.3);
  ASSERT_FALSE(OnScreen::IsOpen("DailyChallengeWinView")) << "still turning the letters over";
  KeepWhatAKillWouldLeave();
  UsePhone({.dataFolder = killed.back()});
  openTodaysWord();
  player->Until("DailyChallengeWinView", 10);
  const Json day = StoredRecord("DailyChallengeProgress_English")["days"][0];
  EXPECT_EQ(day["plusCompleted"].AsBool(), true);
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
// before the signal lands, a commit of the store perhaps half written. Each time the game comes back at the menu, and
// its account's save asks nothing.
TEST_F(SoakJourneyTest, AGameKilledAtRandomMomentsComesBackWithEveryLevelAndPrizeAndNothingChargedForNothing) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(20);
  SetBalance("Coin", 100000);
  // A game killed on the offer of guesses has lost the level, which starts over and cost a heart; so many losses would
  // lead to the offer of hearts, which this ledger does not follow.
  Prefs::SetString("Heart",
                   R"({"currentValue":5,"oldValue":5,"unlimitedEndTime":3000000000000000000,"regenerateEndTime":0})");
  // At the top player level, its levels' mosaic shards long given, so that no reward waits on the way to the board
  // for its claim: this ledger follows the Journey's prizes, and the kills aimed at the level rewards follow those.
  Prefs::SetString(
      "Player_Progress",
      fmt::format(R"({{"level":50,"currentXP":0,"totalXP":{},"legacyMosaicRewardVersion":1}})", StoredBalance("Xp")));
  player->Until("Menu");
  // Linked to Google past the Marathon, so that its uploads, killed anywhere, must never look like another device's.
  AuthenticationManager::RegisterNewService(AuthenticationManager::AuthType::Google);
  player->Until([] { return AuthenticationManager::UserKnowinglyAuthenticated(); }, "the link to Google");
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
    player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "the backend", 10);
    player->Wait(2);
    EXPECT_FALSE(OnScreen::IsShown("RestoreSaveView")) << "the device's own upload is no other device's";
    EXPECT_NE(Prefs::GetInt(CloudSave::CloudSaveMiddleware::AwaitingDecisionKey), 1);
    const Progress back = Progress::Stored();
    EXPECT_EQ(ledger.Check(back), "");
    highest = std::max(highest, back.level);
  }
  fmt::print("{} kills, from level {} to {}; the store's log reached {} kB\n", kills, ledger.start.level, highest,
             largestLog / 1024);
  EXPECT_GT(highest, ledger.start.level);
  EXPECT_LT(largestLog, 4U << 20U);
}

/// What lives once the screen has settled and no upload, refresh or save is under way, which would hold tasks of
/// its own for a moment.
Drive::LiveCounts CountsAtRest(Drive::Driver& player) {
  player.Wait(3);
  player.UntilAtRest();
  return Drive::LiveCounts::Now();
}

TEST_F(SoakJourneyTest, ManyLevelsLeaveTheMenuWithWhatTenLeft) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(20);
  // A shard from the start, so that the mosaic tab's mark, which the shards won in play would raise on the way,
  // stands after ten levels as after thirty.
  SetBalance("MosaicResource.MosaicWarmShard", 1);
  const auto playTen = [this] {
    Open("JourneyButton");
    for (int level = 0; level < 10; ++level) WinLevel("JourneyWinView");
    Open("MarathonButton");
    WinLevel("MarathonWinView");
    FindTheMenu();
    return CountsAtRest(*player);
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

/// Duels against the backend's bots, round after round: the player sets the easy word and misses the bot's.
class SoakDuelTest : public SoakJourneyTest {
 protected:
  /// Until `rounds` more rounds have ended, each on its summary. A duel that ends gives way to a new search.
  void PlayDuelRounds(int rounds) {
    bool onASummary = false;
    for (int ended = 0, step = 0; ended < rounds; ++step) {
      ASSERT_LT(step, 80 * rounds) << "the rounds stopped at " << Text::Join(OnScreen::Panels(), ", ") << " with "
                                   << Text::Join(OnScreen::Buttons(), ", ") << ": "
                                   << Text::Join(OnScreen::Texts(), " / ");
      player->Wait(1);
      const bool summary = OnScreen::IsShown("DuelRoundSummaryView");
      ended += summary && !onASummary ? 1 : 0;
      onASummary = summary;
      TakeTheNextStep(summary);
    }
  }

  void TakeTheNextStep(bool onASummary) {
    const auto tapOne = [this](std::initializer_list<const char*> buttons) {
      for (const char* button : buttons) {
        if (!OnScreen::Reaches(button)) continue;
        player->Tap(button);
        return true;
      }
      return false;
    };
    if (tapOne({"SkipReplayButton"})) return;
    // A summary's way on, and the match-over's once its intro has shown it.
    if (onASummary || OnScreen::IsShown("DuelMatchOverView")) {
      tapOne({"NextButton"});
      return;
    }
    if (OnScreen::Reaches("EasyButton")) {
      // The bot's name carries its badge as the label draws it, never its markup.
      EXPECT_FALSE(std::ranges::any_of(OnScreen::Texts(), [](const std::string& text) {
        return Text::Contains(text, "<");
      })) << Text::Join(OnScreen::Texts(), " / ");
      return player->Tap("EasyButton");
    }
    if (OnScreen::Reaches("SubmitButton")) return MissTheBotsWord();
    if (OnScreen::IsShown("DuelsLobbyView")) {
      if (LiveDuels() == 0) {
        StartARandomDuel();
        player->Until([this] { return LiveDuels() > 0; }, "the search", 10);
      } else {
        OpenADuelOnMyTurn(*player);
      }
      return;  // the bot plays its turn
    }
    if (Scenes::Active().name == "Menu" && OnScreen::Panels().size() <= 1) return player->TapWhenReady("DuelsButton");
    if (!tapOne({"CloseButton", "NoThanksButton", "LaterButton"})) player->Back();
  }

  void MissTheBotsWord() {
    for (const std::string& miss : Misses(6)) {
      if (!OnScreen::Reaches("SubmitButton")) return;
      player->Guess(miss);
    }
  }

  /// The player's duels that the backend has open or running.
  int LiveDuels() const { return CountInMatches({R"("status": "active")", R"("status": "open")"}); }
};

TEST_F(SoakDuelTest, ManyDuelRoundsLeaveTheMenuWithWhatTenLeft) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(30);
  Prefs::SetInt("Profile.NameChosen", 1);
  Prefs::SetString("Unlocked_Content",
                   R"({"UnlockingContentName":[],"UnlockedContentName":[1,2,3,4,5,6,7,8,9,10,11,12]})");
  player->device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true})"});
  FindTheMenu();
  // Each new duel takes a heart.
  Scenes::Find<Game::ResourceManager>()->ActivateUnlimited(Game::ResourceType::Heart, TimeSpan::FromDays(30), "soak",
                                                           "soak");
  const auto play = [this](int rounds) {
    PlayDuelRounds(rounds);
    FindTheMenu();
    return CountsAtRest(*player);
  };
  const Drive::LiveCounts afterTen = play(10);
  const Drive::LiveCounts afterAll = play(Sizes::Chosen().duelRounds - 10);
  fmt::print("After 10 duel rounds: {}\nAfter {}: {}\n", ToJsonText(afterTen), Sizes::Chosen().duelRounds,
             ToJsonText(afterAll));
  EXPECT_EQ(afterAll.nodes, afterTen.nodes);
  EXPECT_EQ(afterAll.tweens, afterTen.tweens);
  EXPECT_EQ(afterAll.tasks, afterTen.tasks);
  EXPECT_EQ(afterAll.subscriptions, afterTen.subscriptions);
  EXPECT_EQ(afterAll.textures, afterTen.textures);
}

TEST_F(SoakJourneyTest, OpeningEveryTabAndPanelManyTimesLeavesTheMenuWithWhatTenLeft) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(42);
  SetBalance("Coin", 5000);
  // Everything open and its news told, so that no toast comes and goes between the counts.
  Prefs::SetString("Unlocked_Content",
                   R"({"UnlockingContentName":[],"UnlockedContentName":[1,2,3,4,5,6,7,8,9,10,11,12]})");
  constexpr const char* kTabs[] = {"ShopTab", "QuestsTab", "LeaderboardTab", "MosaicTab", "HomeTab"};
  constexpr const char* kPanels[] = {"SettingButton", "PlayerAvatar", "DailyChallengeButton", "DuelsButton",
                                     "SpinnerHomeButton"};
  const auto openEach = [this, &kTabs, &kPanels](int times) {
    for (int time = 0; time < times; ++time) {
      for (const char* tab : kTabs) {
        player->TapWhenReady(tab);
        player->Wait(1.5);
      }
      for (const char* panel : kPanels) {
        player->TapWhenReady(panel);
        player->Wait(1.5);
        const std::vector<std::string> open = OnScreen::Panels();
        EXPECT_TRUE(std::ranges::any_of(open, [](const std::string& id) { return id != "SplashScreenView"; }))
            << panel << " opened nothing";
        FindTheMenu();
      }
    }
    return CountsAtRest(*player);
  };
  FindTheMenu();
  const Drive::LiveCounts afterTen = openEach(10);
  const int openings = std::max(20, Sizes::Chosen().levels / 2);
  const Drive::LiveCounts afterAll = openEach(openings - 10);
  fmt::print("After 10 openings: {}\nAfter {}: {}\n", ToJsonText(afterTen), openings, ToJsonText(afterAll));
  EXPECT_EQ(afterAll.nodes, afterTen.nodes);
  EXPECT_EQ(afterAll.tweens, afterTen.tweens);
  EXPECT_EQ(afterAll.tasks, afterTen.tasks);
  EXPECT_EQ(afterAll.subscriptions, afterTen.subscriptions);
  EXPECT_EQ(afterAll.textures, afterTen.textures);
}

}  // namespace
}  // namespace Brackenhold::Testing
