// What a lost round costs in hearts, and what two bought guesses give back, in the two modes that take one.
#include "engine/scene/scenes.h"
#include "game/board/views/result_view_data.h"
#include "game/modes/level_events.h"
#include "game/modes/level_test.h"
#include "game/resources/resource_events.h"
#include "game/resources/resource_manager.h"
#include "game/statistics/stats_events.h"
#include "support/row_name.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game;
using Ui::LurbinPanelIds;

struct Round {
  const char* name;
  GameMode mode;
  std::string_view failedView;
};

class LostRoundTest : public LevelTest, public testing::WithParamInterface<Round> {
 protected:
  /// Below the cap, so that a heart given back shows.
  void OnRunStarted() override {
    LevelTest::OnRunStarted();
    consumeResourceGameEvent->Raise({.type = ResourceType::Heart, .amount = 3});
  }

  /// Six misses, and the 2 s until the offer of extra guesses.
  void LoseTheRound() {
    Play(GetParam().mode);
    for (int guess = 0; guess < 6; ++guess) Guess(u"MMMMM");
    RunFor(2.1);
  }

  const Board::NoGuessViewData& Offer() const {
    const auto* offer = Shown<Board::NoGuessViewData>(LurbinPanelIds::NOGUESSVIEW);
    if (!offer) throw std::runtime_error("No offer of extra guesses");
    return *offer;
  }

  /// The failed view's retry, whatever the mode's own kind of view.
  Callback Retry() const {
    const auto* journey = Shown<Board::JourneyLoseViewData>(GetParam().failedView);
    const auto* marathon = Shown<Board::MarathonLoseViewData>(GetParam().failedView);
    if (!journey && !marathon) throw std::runtime_error("No failed view");
    return journey ? journey->onRetry : marathon->onRetry;
  }

  static void StartUnlimitedHearts() {
    Scenes::Find<ResourceManager>()->ActivateUnlimited(ResourceType::Heart, TimeSpan::FromHours(1), "", "");
  }
};

// The heart given back is the one the loss really took: none during unlimited hearts, even when the period has ended
// by the time the guesses are bought.
TEST_P(LostRoundTest, ALossDuringUnlimitedHeartsTakesNoneAndBoughtGuessesGiveNoneBack) {
  StartUnlimitedHearts();
  LoseTheRound();
  EXPECT_EQ(Balance(ResourceType::Heart), 2);
  clock->MoveWallClock(2 * 3600);
  RunFrames();
  ASSERT_FALSE(VariableOf(ResourceType::Heart).Value().IsUnlimited());
  const int hearts = Balance(ResourceType::Heart);

  Offer().extraGuess();
  EXPECT_EQ(Balance(ResourceType::Heart), hearts);
  EXPECT_EQ(Level().AllowedAttempts(), 8);
}

// Extra guesses are bought once a round: the offer answered again, at once or after a guess on the bought rows (a
// late ad reward, a second tap), neither adds rows nor withdraws the loss again, and the round then ends for good.
TEST_P(LostRoundTest, ExtraGuessesAreBoughtOnceARound) {
  int withdrawn = 0;
  onRemoveLastRecord->RegisterListener({this, [&] { ++withdrawn; }});
  int bought = 0;
  extraGuessGameEvent->RegisterListener({this, [&](const LoadLevelDataModel&) { ++bought; }});
  LoseTheRound();
  const Board::NoGuessViewData offer = Offer();
  offer.extraGuess();
  offer.extraGuess();
  Guess(u"MMMMM");
  offer.extraGuess();
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(withdrawn, 1);
  EXPECT_EQ(Level().AllowedAttempts(), 8);
  EXPECT_EQ(Level().SaveData->maxAttempts, 8);

  shown.clear();
  Guess(u"MMMMM");
  RunFor(2.1);
  EXPECT_FALSE(WasShown(LurbinPanelIds::NOGUESSVIEW)) << "the round was lost with its bought guesses";
  EXPECT_EQ(finishLevelDataVariable->Value().AttemptsUsed, 8);
}

// The loss took the heart; the retry only checks that there is one, and plays the round again.
TEST_P(LostRoundTest, ARetryTakesNoSecondHeart) {
  LoseTheRound();
  const int hearts = Balance(ResourceType::Heart);
  Offer().noThanks();
  Retry()();
  RunFrames();
  EXPECT_EQ(Balance(ResourceType::Heart), hearts);
  EXPECT_EQ(Level().CurrentAttempt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, LostRoundTest,
                         testing::Values(Round{"Journey", GameMode::Journey, LurbinPanelIds::JOURNEYFAILEDVIEW},
                                         Round{"Marathon", GameMode::Marathon, LurbinPanelIds::MARATHONFAILEDVIEW}),
                         RowName{});

}  // namespace
}  // namespace Brackenhold::Testing
