/*
 * Opens the journey and marathon win panels through ShowPanel, lets simulated time pass, and
 * checks what is displayed, what is claimed and which way the player leaves. The fixture sets the
 * word of the level, hands the view fixed reward numbers and counts its two exits in nexts and
 * exits. The inherited claims list is mostly compared as a sequence, because order matters: XP is
 * granted on a timer after opening, coins follow a tap or a watched ad, and the exit callback runs
 * later still. The pickup tests also need the extra resource handler built before the panel opens.
 */
#include "backend/data/config/economy_config.h"
#include "engine/ui/button.h"
#include "engine/ui/sorting_override.h"
#include "foundation/sharing/share_request_data.h"
#include "game/board/views/journey_win_view.h"
#include "game/board/views/result_view_data.h"
#include "game/modes/journey_level_result_signals.h"
#include "game/modes/level_events.h"
#include "game/records/player_level_info.h"
#include "game/resources/pickups/extra_resource_events.h"
#include "game/resources/pickups/extra_resource_handler.h"
#include "ui/kit/kit.h"
#include "view_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game::Board;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;
using Ui::LurbinPanelIds;

class WinViewTest : public ViewTest {
 protected:
  void OnRunStarted() override {
    ViewTest::OnRunStarted();
    Game::loadLevelVariable->SetValue({.CurrentWord = u"SALT", .MaxAttempts = 6, .WordLength = 4});
    // Completion goes out by signal, not through the callbacks in the view data. A journey win
    // reports its level here, while a marathon win leaves the list empty.
    Game::JourneyLevelResultSignals::OnWinActionCompleted->Add(
        {this, [this](int level) { completed.push_back(level); }});
  }

  /// 3 guesses of 6, with the default economy.
  static WinViewData Win(Callback onNext, Callback onBackToMenu) {
    // The earned totals lie 3 above the base amounts, so a test can tell the number a counter
    // starts from (10) from the amount that is claimed (13).
    return {.attempts = 3,
            .maxAttempts = 6,
            .coinsEarned = 13,
            .xpEarned = 13,
            .baseXpEarned = 10,
            .baseCoinsEarned = 10,
            .onNext = std::move(onNext),
            .onBackToMenu = std::move(onBackToMenu)};
  }

  void ShowJourneyWin() {
    JourneyWinViewData data{Win(Counter(nexts), Counter(exits))};
    data.level = 14;
    data.guessPattern = "\u2B1B\uFE0F\U0001F7E9";
    Ui::PanelSignals::ShowPanel->Dispatch({LurbinPanelIds::JOURNEYWINVIEW, data});
    RunFrames();
  }

  // streakBefore is the streak without this win. The view starts from it and steps up to the
  // stored one, so the callers put streakBefore + 1 into playerLevelInfoVariable first: 7 for an
  // argument of 6.
  void ShowMarathonWin(int streakBefore) {
    MarathonWinViewData data{Win(Counter(nexts), Counter(exits))};
    data.streakNumber = streakBefore;
    Ui::PanelSignals::ShowPanel->Dispatch({LurbinPanelIds::MARATHONWINVIEW, data});
    RunFrames();
  }

  // The named node must carry the Label itself. The prizes keep theirs on a child, so tests read
  // those through GetInChildren.
  static std::string TextOf(std::string_view name) { return Named(name).Get<Label>()->Text(); }
  static bool IsUsable(std::string_view name) { return Named(name).Get<Button>()->IsUsable(); }

  int nexts = 0;
  int exits = 0;
  std::vector<int> completed;
};

// A slash between two Persian numbers reads as a decimal point: 3 of 6 would read 3.6.
TEST_F(WinViewTest, TheGuessesUsedReadAsAShareInEachLanguage) {
  ShowJourneyWin();
  EXPECT_EQ(TextOf("AttemptText"), "3/6");
  // The panel stays open across the switch, so the label has to refresh without being shown again.
  Localization::SetLanguage(Localization::kPersian);
  EXPECT_EQ(TextOf("AttemptText"), "3 از 6");
}

TEST_F(WinViewTest, TheXpComesFirstAndTheCoinsWhenThePlayerGoesOn) {
  ShowJourneyWin();
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"S", "A", "L", "T"}));
  // The counter opens at the base amount. Without pickups nothing raises it, yet the claim after
  // the tap pays the full 13.
  EXPECT_EQ(Named("CoinPrize").GetInChildren<Label>()->Text(), "10");
  // Leaving before the XP is granted would lose it with the board.
  for (const char* button : {"NextButton", "HomeButton", "AdButton"}) EXPECT_FALSE(IsUsable(button)) << button;

  // The two waits bracket the grant: no claim after 1.8 s, the XP claimed by 2 s. Changing the
  // delay in the view means moving both numbers.
  RunFor(1.8);
  EXPECT_THAT(claims, IsEmpty());
  RunFor(0.2);
  EXPECT_THAT(claims, ElementsAre(Claim{Type::XP, 13, "JourneyWinView"}));
  for (const char* button : {"NextButton", "HomeButton", "AdButton"}) EXPECT_TRUE(IsUsable(button)) << button;

  Tap("NextButton");
  EXPECT_THAT(claims, ElementsAre(Claim{Type::XP, 13, "JourneyWinView"}, Claim{Type::Coin, 13, "JourneyWinView"}));
  // The coins are already claimed at the tap, but onNext has to wait: it runs between 1.4 and 1.6
  // s later.
  RunFor(1.4);
  EXPECT_EQ(nexts, 0);
  RunFor(0.2);
  EXPECT_EQ(nexts, 1);
  EXPECT_EQ(exits, 0);
  EXPECT_THAT(completed, ElementsAre(14));
}

TEST_F(WinViewTest, AWatchedAdMultipliesTheCoinsAndGoesOn) {
  ShowJourneyWin();
  RunFor(2);
  Tap("AdButton");
  WatchAdToTheEnd();
  // The ad multiplies the earned coins, not the base amount: 13 x 5 = 65, where the base would
  // give 50.
  EXPECT_EQ(Named("CoinPrize").GetInChildren<Label>()->Text(), "65");
  // NextButton is not tapped here; the finished ad alone leads on to onNext.
  RunFor(1.6);
  EXPECT_THAT(claims,
              ElementsAre(Claim{Type::XP, 13, "JourneyWinView"}, Claim{Type::Coin, 65, "multiplyJourneyReward"}));
  EXPECT_EQ(nexts, 1);
}

// Each tap reaches the view as soon as its button can take one.
TEST_F(WinViewTest, HammeringEveryButtonPaysOnceAndGoesOneWay) {
  ShowJourneyWin();
  for (int frame = 0; frame < 300; ++frame) {
    for (const char* button : {"HomeButton", "NextButton", "AdButton"}) {
      // The buttons are looked up again in each round because the view may hide or drop them
      // meanwhile. The click is handed straight to the button, so refusing an early or repeated
      // one is up to the button and the view.
      if (Node* node = Root().FindDescendant(button); node && node->IsActiveInHierarchy()) {
        node->Get<Button>()->OnPointerClicked({});
      }
    }
    WatchAdToTheEnd();
    RunFrames();
  }
  EXPECT_THAT(claims, ElementsAre(Claim{Type::XP, 13, "JourneyWinView"}, Claim{Type::Coin, 13, "JourneyWinView"}));
  // The sum leaves open which exit wins; what counts is that the two callbacks together run once.
  EXPECT_EQ(nexts + exits, 1);
}

TEST_F(WinViewTest, TheResultCanBeSharedWithItsLevelGuessesAndPattern) {
  std::vector<ShareRequestData> shared;
  shareRequestGameEvent->RegisterListener({this, [&](const ShareRequestData& request) { shared.push_back(request); }});
  ShowJourneyWin();
  RunFor(0.3);  // popped in
  Tap("ShareButton");
  ASSERT_EQ(shared.size(), 1u);
  EXPECT_EQ(shared[0].messageTerm, "Share/Journey/Message");
  EXPECT_EQ(shared[0].placement, SharingPlacement::Journey);
  EXPECT_TRUE(shared[0].shareOnly);
  // Numbers travel as text too: level 14, then 3 guesses used, then the pattern unchanged.
  EXPECT_THAT(shared[0].messageArguments, ElementsAre("14", "3", "\u2B1B\uFE0F\U0001F7E9"));
}

TEST_F(WinViewTest, HomeClaimsTheCoinsAndLeaves) {
  ShowJourneyWin();
  RunFor(2);
  Tap("HomeButton");
  RunFor(1.6);
  EXPECT_THAT(claims, Contains(Claim{Type::Coin, 13, "JourneyWinView"}));
  EXPECT_EQ(exits, 1);
  EXPECT_EQ(nexts, 0);
}

// More pickups than the prize holds come from the rows of bought guesses, which earn nothing.
TEST_F(WinViewTest, PickupsCountUpTheCountersToThePrizeOfTheModeAndNoFurther) {
  Node& board = Stage().AddChild("Board").Stretch();
  Game::BuildExtraResourceHandler(board, Ui::Kit::Pin(board.AddChild("Coins"), Anchor::kTopRight),
                                  Ui::Kit::Pin(board.AddChild("Xp"), Anchor::kTopLeft));
  RunFrames();
  // Five coins exceed the room in the prize, which is 13 - 10 = 3, while the single XP pickup
  // stays below it.
  for (int i = 0; i < 5; ++i) Game::addExtraResourceGameEvent->Raise({Type::Coin, board});
  Game::addExtraResourceGameEvent->Raise({Type::XP, board});
  RunFor(2);

  ShowJourneyWin();
  RunFor(2);  // The fifth lands 0.4 + 0.4 + 1.08 s after the view opens.
  // For coins 10 + 5 would give 15, so the counter stops at 13. For XP 10 + 1 gives 11. The claims
  // still pay 13 of each, because they follow the view data and not the counters.
  EXPECT_EQ(Named("CoinPrize").GetInChildren<Label>()->Text(), "13");
  EXPECT_EQ(Named("XpPrize").GetInChildren<Label>()->Text(), "11");
  EXPECT_THAT(Game::extraResourceVariable->Value().extraResourceObjects, IsEmpty());
  Tap("NextButton");
  EXPECT_THAT(claims, ElementsAre(Claim{Type::XP, 13, "JourneyWinView"}, Claim{Type::Coin, 13, "JourneyWinView"}));
}

// A popup opened over the view, such as the rating prompt, must cover the pickups still in the air.
TEST_F(WinViewTest, FlyingPickupsBelongToTheViewAndAreNotLiftedAbovePopups) {
  Node& board = Stage().AddChild("Board").Stretch();
  Game::BuildExtraResourceHandler(board, Ui::Kit::Pin(board.AddChild("Coins"), Anchor::kTopRight),
                                  Ui::Kit::Pin(board.AddChild("Xp"), Anchor::kTopLeft));
  RunFrames();
  for (int i = 0; i < 2; ++i) Game::addExtraResourceGameEvent->Raise({Type::Coin, board});
  Game::addExtraResourceGameEvent->Raise({Type::XP, board});
  RunFor(2);
  // Held by value, since the shared list is emptied once the pickups have been collected and the
  // loop below still needs them.
  const Game::ExtraResourceObjects pickups = Game::extraResourceVariable->Value().extraResourceObjects;

  ShowJourneyWin();
  RunFor(0.5);  // They set off 0.4 s after the view opens.
  ASSERT_THAT(pickups, SizeIs(3));
  for (const auto& pickup : pickups) {
    ASSERT_TRUE(pickup);
    // Climbs from the pickup towards the root until a node holds the view. Ending on null means
    // that the pickup flies outside the view.
    const Node* holder = pickup->GetNode().Parent();
    while (holder && !holder->Get<JourneyWinView>()) holder = holder->Parent();
    EXPECT_NE(holder, nullptr);
    EXPECT_EQ(pickup->GetNode().Get<SortingOverride>(), nullptr);
  }
}

TEST_F(WinViewTest, TheMarathonStreakStepsUpAndTheXpIsGrantedOnce) {
  // The stored record already includes this win. As best and current are both 7, the win set the
  // record, and so the best also starts one lower, at 6.
  Game::playerLevelInfoVariable->SetValue({.CurrentMarathonStreak = 7, .BestMarathonStreak = 7});
  ShowMarathonWin(6);
  EXPECT_EQ(TextOf("StreakText"), "6");
  EXPECT_EQ(TextOf("MaxStreakText"), "6");
  EXPECT_FALSE(IsUsable("NextButton"));

  RunFor(4.2);
  EXPECT_EQ(TextOf("StreakText"), "7");
  EXPECT_EQ(TextOf("MaxStreakText"), "7");
  EXPECT_THAT(claims, ElementsAre(Claim{Type::XP, 13, "MarathonWinView"}));
  EXPECT_TRUE(IsUsable("HomeButton"));
  RunFor(3);  // Past the fallback.
  EXPECT_THAT(claims, ElementsAre(Claim{Type::XP, 13, "MarathonWinView"}));

  Tap("AdButton");
  WatchAdToTheEnd();
  // After the ad has paid, this tap must add neither a second coin claim nor a second onNext.
  Tap("NextButton");
  RunFor(1.6);
  EXPECT_THAT(claims,
              ElementsAre(Claim{Type::XP, 13, "MarathonWinView"}, Claim{Type::Coin, 65, "multiplyMarathonReward"}));
  EXPECT_EQ(nexts, 1);
  EXPECT_THAT(completed, IsEmpty());
}

TEST_F(WinViewTest, AWinViewIsBuiltForItsShowingAndGoneAfterIt) {
  ShowJourneyWin();
  RunFor(2);
  Tap("NextButton");
  RunFor(1.6);
  Ui::PanelSignals::HidePanel->Dispatch({LurbinPanelIds::JOURNEYWINVIEW});
  // Hiding is not instant; the node is looked for after the panel has had a second to close.
  RunFor(1);
  EXPECT_EQ(Root().FindDescendant("JourneyWinView"), nullptr);
}

TEST_F(WinViewTest, ABestStreakFarAheadStaysAsItIs) {
  // Here the best of 12 was not set by this win, so it must not be shown one lower first, unlike a
  // best that equals the current streak.
  Game::playerLevelInfoVariable->SetValue({.CurrentMarathonStreak = 7, .BestMarathonStreak = 12});
  ShowMarathonWin(6);
  EXPECT_EQ(TextOf("MaxStreakText"), "12");
  RunFor(5);
  EXPECT_EQ(TextOf("StreakText"), "7");
  EXPECT_EQ(TextOf("MaxStreakText"), "12");
}

TEST_F(WinViewTest, OtherDataGrantsNothing) {
  // The payload is an int where the view expects MarathonWinViewData. The wait of 6.5 s outlasts
  // the 4.2 s within which a proper marathon win grants its XP, so a late grant would show up too.
  Ui::PanelSignals::ShowPanel->Dispatch({LurbinPanelIds::MARATHONWINVIEW, 7});
  RunFor(6.5);
  Tap("NextButton");
  RunFor(2);
  EXPECT_THAT(claims, IsEmpty());
  EXPECT_EQ(nexts, 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
