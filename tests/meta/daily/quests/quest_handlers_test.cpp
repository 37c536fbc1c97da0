/*
 * Feeds single events to the quest handlers, found by name, and checks how far they move a quest's
 * progress. A handler gets the quest, the event's payload as std::any and a context with the
 * language and hard mode, and it changes the quest only if the payload has the right type and the
 * quest's conditions hold. The helpers build quests, won levels and first guesses, and
 * ProgressAfter runs one handler directly, so no manager or raised event is involved.
 */
#include "meta/daily/quests/manager/quest_handlers.h"

#include "foundation/sharing/share_request_data.h"
#include "game/board/hints/hint_events.h"
#include "game/modes/level_models.h"
#include "game/progress/progression_events.h"
#include "game/records/level_save_data_model.h"
#include "game/resources/resource_events.h"
#include "meta/shop/rewards/reward_definition.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using Game::FinishLevelDataModel;
using Game::GameMode;
using Game::LetterStatus;
using Game::LevelSaveDataModel;
using Meta::Daily::QuestData;
using Meta::Daily::QuestHandlerContext;
using Meta::Daily::QuestState;

using QuestHandlersTest = EngineTest;

/// The quest's progress after one event.
int ProgressAfter(std::string_view handler, const std::any& payload, QuestData quest = {},
                  QuestHandlerContext context = {}) {
  // An unknown name throws, because a result of 0 would look just like a handler that rightly
  // refused the event. The quest is taken by value, so no progress carries over from one check to
  // the next.
  const auto found = Meta::Daily::FindQuestHandler(handler);
  if (!found) throw std::invalid_argument(std::string(handler));
  found(quest, payload, context);
  return quest.progress;
}

// The default target of 1 leaves room for a single step, so a handler that counts the event gives
// 1 and one that refuses it gives 0.
QuestData WithControl(std::string controlValue, int target = 1) {
  return {.target = target, .controlValue = std::move(controlValue)};
}

FinishLevelDataModel Won(int attempts, GameMode mode = GameMode::Journey, bool plus = false) {
  return {.IsWin = true, .AttemptsUsed = attempts, .Mode = mode, .IsDailyChallengePlus = plus};
}

// Marks the first green letters Correct by position alone, without comparing them with the word.
// With green at 0 the guess is still full, and its letters are all Wrong.
LevelSaveDataModel FirstGuess(std::u16string letters, int green, Game::Modes mode = Game::Modes::Journey,
                              std::u16string word = u"HOUSE") {
  Game::GuessFeedback guess;
  for (std::size_t at = 0; at < letters.size(); ++at) {
    guess.push_back({.letterStatus = static_cast<int>(at) < green ? LetterStatus::Correct : LetterStatus::Wrong,
                     .letter = letters[at],
                     .index = static_cast<int>(at)});
  }
  LevelSaveDataModel save{.guesses = {guess}, .currentWord = std::move(word)};
  save.gameMode = mode;
  // The word's length decides: HOUSE with 5 letters is a normal level and ORANGE with 6 a plus
  // one. It is read from the save, as word has been moved from by now.
  save.isDailyChallengePlus = save.currentWord.size() == 6;
  return save;
}

TEST_F(QuestHandlersTest, WinsCountByModeGuessesAndHardMode) {
  // CountGuessEvent takes its control value as the highest number of attempts allowed: with 3,
  // wins in 3 or 2 count and one in 4 doesn't. Spaces around the number and a plus sign before it
  // are accepted, while "three" and "3x" give no progress. The daily handlers also look at the
  // mode, and the plus one at its flag; hard mode comes from the context and not from the level.
  const struct {
    const char* handler;
    FinishLevelDataModel level;
    QuestData quest;
    QuestHandlerContext context;
    int progress;
  } cases[] = {
      {"CountWinEvent", Won(6), {}, {}, 1},
      {"CountWinEvent", {.IsWin = false}, {}, {}, 0},
      {"MarathonWinEvent", Won(2, GameMode::Marathon), {}, {}, 1},
      {"MarathonWinEvent", Won(2), {}, {}, 0},
      {"DailyChallengeWinEvent", Won(2, GameMode::DailyChallenge), {}, {}, 1},
      {"DailyChallengePlusWinEvent", Won(2, GameMode::DailyChallenge), {}, {}, 0},
      {"DailyChallengePlusWinEvent", Won(2, GameMode::DailyChallenge, true), {}, {}, 1},
      {"CountGuessEvent", Won(3), WithControl("3"), {}, 1},
      {"CountGuessEvent", Won(4), WithControl("3"), {}, 0},
      {"CountGuessEvent", Won(2), WithControl(" +3 "), {}, 1},
      {"CountGuessEvent", Won(2), WithControl("three"), {}, 0},
      {"CountGuessEvent", Won(2), WithControl("3x"), {}, 0},
      {"DailyChallengeGuessCountEvent", Won(3), WithControl("3"), {}, 0},
      {"DailyChallengeGuessCountEvent", Won(3, GameMode::DailyChallenge), WithControl("3"), {}, 1},
      {"HardModeEvent", Won(3), {}, {.hardMode = false}, 0},
      {"HardModeEvent", Won(3), {}, {.hardMode = true}, 1},
  };
  for (const auto& [handler, level, quest, context, progress] : cases) {
    // std::any matches by exact type, so the level is wrapped as FinishLevelDataModel itself.
    EXPECT_EQ(ProgressAfter(handler, std::any(level), quest, context), progress)
        << handler << " " << level.AttemptsUsed;
  }
}

TEST_F(QuestHandlersTest, OnlyAnOpenQuestMovesAndOnlyOnItsOwnKindOfEvent) {
  EXPECT_EQ(ProgressAfter("CountWinEvent", std::any(Won(1)), {.state = QuestState::ReadyToClaim}), 0);
  // A payload of another type, or none at all, is passed over and doesn't throw.
  EXPECT_EQ(ProgressAfter("CountWinEvent", std::any(std::string("Journey"))), 0);
  EXPECT_EQ(ProgressAfter("CountWinEvent", std::any()), 0);
  EXPECT_EQ(Meta::Daily::FindQuestHandler("CountEachEvent"), nullptr) << "the definitions' default names no handler";
  EXPECT_EQ(Meta::Daily::FindQuestHandler("countwinevent"), nullptr) << "names match exactly";
}

TEST_F(QuestHandlersTest, SpendingAndHintsAddUpToTheTargetAtMost) {
  const Game::ConsumeResourceModel coins{.amount = 50};
  // 90 + 50 would be 140, but progress stops at the target of 100; from 10 it reaches 60.
  EXPECT_EQ(ProgressAfter("SpendCoinsEvent", std::any(coins), {.target = 100, .progress = 90}), 100);
  EXPECT_EQ(ProgressAfter("SpendCoinsEvent", std::any(coins), {.target = 100, .progress = 10}), 60);
  const Game::ConsumeResourceModel hearts{.type = Game::ResourceType::Heart, .amount = 1};
  EXPECT_EQ(ProgressAfter("SpendCoinsEvent", std::any(hearts), {.target = 100}), 0);
  EXPECT_EQ(ProgressAfter("UseLampEvent", std::any(Game::Board::HintData{}), {.target = 1, .progress = 1}), 1);
  EXPECT_EQ(ProgressAfter("UseDartEvent", std::any(Game::Board::RemoveLettersHintData{}), {.target = 2}), 1);
  // A dart quest wants RemoveLettersHintData, so the HintData that a lamp quest takes leaves it at
  // 0.
  EXPECT_EQ(ProgressAfter("UseDartEvent", std::any(Game::Board::HintData{}), {.target = 2}), 0);
}

TEST_F(QuestHandlersTest, SharesMultipliedPrizesAndLevelUpsCountWhenTheyAreTheRightOnes) {
  EXPECT_EQ(ProgressAfter("ShareGameResultEvent", std::any(std::string("Journey"))), 1);
  EXPECT_EQ(ProgressAfter("ShareGameResultEvent", std::any(std::string("DailyChallenge"))), 1);
  EXPECT_EQ(ProgressAfter("ShareGameResultEvent", std::any(std::string("Leaderboard"))), 0);
  // Both rewards carry the same reason and differ in their source alone, so the source has to
  // decide.
  const Meta::Shop::RewardDefinition doubled{.analyticsReason = "winReward", .analyticSource = "multiplyDCReward"};
  EXPECT_EQ(ProgressAfter("MultiplyWinRewardEvent", std::any(doubled)), 1);
  const Meta::Shop::RewardDefinition plain{.analyticsReason = "winReward", .analyticSource = "journeyWin"};
  EXPECT_EQ(ProgressAfter("MultiplyWinRewardEvent", std::any(plain)), 0);
  EXPECT_EQ(ProgressAfter("PlayerLevelUpEvent", std::any(Game::ProgressionXpAppliedData{.hadLevelUp = true})), 1);
  // Experience gained without a level-up moves nothing; the flag is what counts.
  EXPECT_EQ(ProgressAfter("PlayerLevelUpEvent", std::any(Game::ProgressionXpAppliedData{.xpGained = 9})), 0);
}

TEST_F(QuestHandlersTest, TheFirstGuessCountsByItsGreenLettersOrItsWord) {
  EXPECT_EQ(ProgressAfter("FirstGuessCorrectLettersEvent", std::any(FirstGuess(u"HOUND", 2)), WithControl("2")), 1);
  EXPECT_EQ(ProgressAfter("FirstGuessCorrectLettersEvent", std::any(FirstGuess(u"HOUND", 1)), WithControl("2")), 0);
  // Three greens would meet the 2 asked for, so the second row is the sole reason for the 0.
  LevelSaveDataModel second = FirstGuess(u"HOUND", 3);
  second.guesses.push_back(second.guesses.front());
  EXPECT_EQ(ProgressAfter("FirstGuessCorrectLettersEvent", std::any(second), WithControl("2")), 0)
      << "only the first guess";

  // The control value is in lower case and the guess in capitals, and they still have to match in
  // the context's language.
  const QuestHandlerContext english{.language = Game::LanguageType::English};
  EXPECT_EQ(ProgressAfter("FirstGuessEvent", std::any(FirstGuess(u"APPLE", 0)), WithControl("apple"), english), 1);
  EXPECT_EQ(ProgressAfter("FirstGuessEvent", std::any(FirstGuess(u"ANGEL", 0)), WithControl("apple"), english), 0);
  // An empty control value matches no word; it doesn't stand for any guess.
  EXPECT_EQ(ProgressAfter("FirstGuessEvent", std::any(FirstGuess(u"APPLE", 0)), WithControl(""), english), 0);
  // The Persian control value is written as a reader would, and the guess holds the folded letters.
  EXPECT_EQ(ProgressAfter("FirstGuessEvent", std::any(FirstGuess(u"افتاب", 0)), WithControl("آفتاب")), 1);

  // HOUSE is still the word here, so the plus flag is off and just one of the two daily handlers
  // may count the guess.
  const auto daily = FirstGuess(u"APPLE", 0, Game::Modes::DailyChallenge);
  EXPECT_EQ(ProgressAfter("DailyChallengeFirstGuessEvent", std::any(daily), WithControl("apple"), english), 1);
  EXPECT_EQ(ProgressAfter("DailyChallengePlusFirstGuessEvent", std::any(daily), WithControl("apple"), english), 0);
  EXPECT_EQ(
      ProgressAfter("DailyChallengeFirstGuessEvent", std::any(FirstGuess(u"APPLE", 0)), WithControl("apple"), english),
      0)
      << "not a daily level";
  // The six-letter word sets the plus flag, which turns the two results round.
  const auto plus = FirstGuess(u"ORANGE", 0, Game::Modes::DailyChallenge, u"ORANGE");
  EXPECT_EQ(ProgressAfter("DailyChallengeFirstGuessEvent", std::any(plus), WithControl("orange"), english), 0);
  EXPECT_EQ(ProgressAfter("DailyChallengePlusFirstGuessEvent", std::any(plus), WithControl("orange"), english), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
