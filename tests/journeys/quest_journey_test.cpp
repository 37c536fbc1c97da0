// The quests as a player meets them: they open at Journey level 11, a won level finishes the easy one, the tab's
// button counts it, and its claim pays once.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "engine/core/date_time.h"
#include "engine/core/json.h"
#include "engine/scene/scenes.h"
#include "journeys/economy_journey_test.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/daily/quests/views/quest_cards.h"
#include "meta/daily/quests/views/quest_in_game_view.h"
#include "ui/framework/ui_texts_from_code.h"
#include "ui/popups/notiff_message_popup.h"
#include "ui/widgets/extended_slider.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::Not;

/// On 2026-11-17 at Journey level 11, with the day's quests stored: one win, three wins and five wins.
class QuestJourneyTest : public EconomyJourneyTest {
 protected:
  QuestJourneyTest() {
    player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks());
    AtJourneyLevel(11);
    SetBalance("Coin", 300);
    Prefs::SetString("Quests", R"({"quests":[)"
                               R"({"questId":"win_1","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_3","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_5","assignedDate":"2026-11-17"}]})");
  }

  /// The board's quest panel, with the day's one-win quest done and waiting to be claimed.
  void OpenTheBoardsQuestsWithTheEasyOneDone() {
    Prefs::SetString("Quests", R"({"quests":[)"
                               R"({"questId":"win_1","progress":1,"state":1,"assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_3","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_5","assignedDate":"2026-11-17"}]})");
    OpenJourney();
    player->TapWhenReady("QuestInGameButton");
    player->Until("QuestInGameView", 2);
    player->Wait(1);
  }

  void OpenTheQuestsTab() {
    OpenMenu();
    player->Tap("QuestsTab");
    player->Wait(1);
  }

  /// The same day's quests on a new phone of that size, past the lessons, with the house banner shown or the ads
  /// bought: the quests of the longest texts in the language, whose three titles take two lines each.
  void OpenTheQuestsTabOnAPhone(Vec2 windowSize, bool banner, bool persian) {
    UsePhone({.windowSize = windowSize});
    player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks());
    banner ? Prefs::DeleteKey("IsAdPurchased") : Prefs::SetInt("IsAdPurchased", 1);
    KeepTheStarterOfferAway();
    persian ? BeAPersianPlayer() : BeAnEnglishPlayerPastTheLessons();
    AtJourneyLevel(11, persian ? "Persian" : "English");
    // Every area has told of its opening, so that no message from the top rests over the tab.
    Prefs::SetString("Unlocked_Content",
                     R"({"UnlockingContentName":[],"UnlockedContentName":[1,2,3,4,5,6,7,8,9,10,11,12]})");
    Prefs::SetString("Quests",
                     persian ? R"({"quests":[)"
                               R"({"questId":"share_1","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_within_4","controlValue":"4","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_within_3_twice","controlValue":"3","assignedDate":"2026-11-17"}]})"
                             : R"({"quests":[)"
                               R"({"questId":"first_guess_green_2","controlValue":"2","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_within_4","controlValue":"4","assignedDate":"2026-11-17"},)"
                               R"({"questId":"multiply_win_2","assignedDate":"2026-11-17"}]})");
    OpenTheQuestsTab();
    if (banner) player->Until([] { return Shows("Word games for every day"); }, "the banner", 30);
    player->Wait(1);
  }

  static const Label& TitleOf(const Meta::Daily::QuestCard& card) {
    return *card.GetNode().FindDescendant("Title")->Get<Label>();
  }

  /// The three cards stand whole in their list, none of them under the home bar, their titles at their size.
  static void ExpectTheThreeCardsWholeAboveTheDeck(const std::string& where) {
    const Node& everything = Scenes::Everything();
    const Rect list = everything.FindDescendant("QuestContainerBlock")->WorldBounds();
    const Rect deck = everything.FindDescendant("Deck")->WorldBounds();
    const std::vector<Meta::Daily::QuestCard*> cards = Scenes::FindAll<Meta::Daily::QuestCard>();
    ASSERT_EQ(cards.size(), 3) << where;
    for (const Meta::Daily::QuestCard* card : cards) {
      const Rect bounds = card->GetNode().WorldBounds();
      EXPECT_TRUE(list.Contains(bounds.min) && list.Contains(bounds.max)) << where << " " << card->GetNode().Name();
      EXPECT_FALSE(bounds.Overlaps(deck)) << where << " " << card->GetNode().Name();
      const Label& title = TitleOf(*card);
      EXPECT_EQ(title.ShownFontSize(), title.Style().size) << where << ": " << title.Text() << " shrinks";
      EXPECT_FALSE(title.IsOverflowing()) << where << ": " << title.Text();
    }
  }

  /// The seconds left to the midnight that ends the quests' day, as the tab's timer reads them; -1 without its timer.
  static int SecondsLeftOnTheTab() {
    for (const std::string& text : OnScreen::Texts()) {
      int hours = 0;
      int minutes = 0;
      int seconds = 0;
      if (text.size() == 8 && std::sscanf(text.c_str(), "%2d:%2d:%2d", &hours, &minutes, &seconds) == 3 && hours > 9) {
        return hours * 3600 + minutes * 60 + seconds;
      }
    }
    return -1;
  }
};

TEST_F(QuestJourneyTest, AWonLevelShowsOnTheTabsBadgeAndItsClaimPaysOnce) {
  OpenJourney();
  Guess(Answer());
  // The win finishes the easy quest and moves the next on: their toasts come one after the other.
  player->Until([] { return Shows("Win a game"); }, "the finished quest's toast", 3);
  player->Until("JourneyWinView", 6);
  player->Wait(4);
  EXPECT_TRUE(Shows("1/3")) << "then the quest of three wins, at one";
  player->TapWhenReady("HomeButton");
  OpenMenu();
  const Node* badge = Scenes::Everything().FindDescendant("QuestsBadge");
  ASSERT_TRUE(badge && badge->IsActiveInHierarchy());
  EXPECT_EQ(badge->GetInChildren<Label>()->Text(), "1") << "the badge counts the quest ready to claim";
  const int coins = StoredBalance("Coin");

  player->Tap("QuestsTab");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Texts(), Contains("1/1"));
  player->TapWhenReady("ClaimButton");
  player->Wait(1.5);
  EXPECT_EQ(StoredBalance("Coin"), coins + 30);
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("ClaimButton"))) << "the card shows its check mark instead";
  EXPECT_EQ(StoredRecord("Quests")["quests"][0]["state"], 2);
  const Node* cycle = Scenes::Everything().FindDescendant("CycleBar");
  ASSERT_NE(cycle, nullptr);
  EXPECT_FLOAT_EQ(cycle->Get<Ui::ExtendedSlider>()->Value(), 1.0f / 21) << "a twenty-first of the seven days' cycle";

  player->Tap("HomeTab");
  player->Wait(0.5);
  player->Tap("QuestsTab");
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), coins + 30);
}

// On a 9:16 phone whose banner shows, the day's three cards all stand above the home bar, none of them half under it.
TEST_F(QuestJourneyTest, TheThreeCardsFitAShortScreenWithItsBannerInBothLanguages) {
  for (const bool persian : {false, true}) {
    OpenTheQuestsTabOnAPhone({468, 832}, true, persian);
    ExpectTheThreeCardsWholeAboveTheDeck(persian ? "Persian" : "English");
  }
}

// A toast over the tab, on a short phone, a long one and one between, with the banner and without: the bar stays, the
// three cards stay whole above the home bar, their titles of two lines at their size, and the streak's card stands
// below the toast while it rests.
TEST_F(QuestJourneyTest, AToastOverTheTabOnEveryShapeHidesNoCardAndLeavesTheStreakInSight) {
  struct Shape {
    Vec2 windowSize;
    bool banner;
  };
  for (const bool persian : {false, true}) {
    for (const Shape shape : {Shape{{468, 832}, true}, Shape{{468, 832}, false}, Shape{{468, 1014}, true},
                              Shape{{468, 1092}, true}, Shape{{468, 1092}, false}}) {
      const std::string where = fmt::format("{} {}x{}{}", persian ? "Persian" : "English", shape.windowSize.x,
                                            shape.windowSize.y, shape.banner ? " with its banner" : "");
      OpenTheQuestsTabOnAPhone(shape.windowSize, shape.banner, persian);
      const Node& everything = Scenes::Everything();
      const auto bounds = [&everything](std::string_view name) {
        return everything.FindDescendant(name)->WorldBounds();
      };
      const Rect hud = bounds("QuestsHud");
      const Rect streak = bounds("QuestOverView");
      ExpectTheThreeCardsWholeAboveTheDeck(where);
      for (const Meta::Daily::QuestCard* card : Scenes::FindAll<Meta::Daily::QuestCard>())
        EXPECT_EQ(TitleOf(*card).LineCount(), 2) << where << ": " << TitleOf(*card).Text();
      Ui::ShowToast({.message = Ui::UITextsFromCode::CopiedTerm, .hideDelay = 2});
      player->Wait(1);
      if (const char* shots = std::getenv("LURBIN_SHOTS"))
        player->Shot(Path(shots) / fmt::format("quests-toast-{}-{}{}.png", persian ? "fa" : "en", shape.windowSize.y,
                                               shape.banner ? "-banner" : ""));
      const Rect toast = bounds("Banner");
      EXPECT_EQ(bounds("QuestsHud"), hud) << where;
      ExpectTheThreeCardsWholeAboveTheDeck(where);
      ASSERT_LT(toast.min.y, streak.max.y) << where << ": the toast would stand over the streak";
      EXPECT_LT(bounds("QuestOverView").max.y, toast.min.y) << where << ": the streak below the toast";
      player->Wait(3);
      EXPECT_EQ(bounds("QuestOverView"), streak) << where << ": back once the toast has gone";
    }
  }
}

/// The seventh day running: six days done, and today's three quests all done and waiting to be claimed.
class QuestStreakJourneyTest : public QuestJourneyTest {
 protected:
  QuestStreakJourneyTest() {
    SetBalance("Hint", 0);
    Prefs::SetString("Quests", R"({"quests":[)"
                               R"({"questId":"win_1","progress":1,"state":1,"assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_3","progress":3,"state":1,"assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_5","progress":5,"state":1,"assignedDate":"2026-11-17"}]})");
    Prefs::SetString("QuestStreak", R"({"currentStreak":6,"lastCompletedDate":"2026-11-16",)"
                                    R"("lastMilestoneRewarded":0,"completedQuestsCount":21,"claimedQuestsCount":18})");
  }

  /// Claims the day's three quests on the quest tab, up to the streak's panel.
  void ClaimTheDay() {
    OpenTheQuestsTab();
    for (int quest = 0; quest < 3; ++quest) {
      player->TapWhenReady("ClaimButton");
      player->Wait(0.5);
    }
    player->Until("ClaimQuestStreakRewardView", 3);
    player->Wait(1);
  }

  /// The quests' 190 coins and one hint, then the milestone's 500 coins and two hints.
  static void ExpectPaidOnce() {
    EXPECT_EQ(StoredBalance("Coin"), 300 + 190 + 500);
    EXPECT_EQ(StoredBalance("Hint"), 1 + 2);
    const Json streak = StoredRecord("QuestStreak");
    EXPECT_EQ(streak["currentStreak"], 7);
    EXPECT_EQ(streak["lastMilestoneRewarded"], 7);
  }
};

TEST_F(QuestStreakJourneyTest, TheSeventhDaysLastClaimOpensTheStreaksPanelOnceWhoseClaimPaysItsListOnce) {
  ClaimTheDay();
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimQuestStreakRewardView")) << "shown once";
  ExpectPaidOnce();
  EXPECT_EQ(StoredRecord("Quests")["quests"][2]["state"], 2);
}

TEST_F(QuestStreakJourneyTest, TheStreaksPanelClosedWithTheBackKeyStillPaysOnce) {
  ClaimTheDay();
  player->Back();
  player->Wait(3);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimQuestStreakRewardView"));
  ExpectPaidOnce();
}

TEST_F(QuestStreakJourneyTest, TheStreaksPanelStillOpenWhenTheGameEndsPaysOnce) {
  ClaimTheDay();
  player->device.Restart();
  OpenMenu();
  player->Wait(3);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimQuestStreakRewardView")) << "the milestone is rewarded already";
  ExpectPaidOnce();
}

// A player who finds the quests by a swipe of the home, before their announcement, hears the quests' lesson there and
// is not told at the next start to tap the tab that leads to them.
TEST_F(QuestJourneyTest, QuestsFoundByASwipeAreNotAnnouncedAtTheNextStart) {
  AtJourneyLevel(10);
  Prefs::DeleteKey("TutorialState_QuestUnlocked");
  Prefs::DeleteKey("TutorialState_QuestView");
  OpenJourney();
  Guess(Answer());
  player->Until("JourneyWinView");
  player->TapWhenReady("HomeButton");
  OpenMenu();
  player->Wait(4);
  EXPECT_THAT(OnScreen::Panels(), Not(Contains("TutorView"))) << "an announcement waits for the next start";
  player->Drag({0.15f, 0.5f}, {0.85f, 0.5f});
  player->Until("TutorView", 10);
  EXPECT_TRUE(OnScreen::IsOpen("TutorView"));

  player->device.Restart();
  OpenMenu();
  player->Wait(3);
  EXPECT_THAT(OnScreen::Panels(), Not(Contains("TutorView")));
  EXPECT_EQ(Prefs::GetInt("TutorialState_QuestUnlocked"), 2) << "skipped";
}

/// Today's epic quest, five wins, at two of them.
class QuestRefreshJourneyTest : public QuestJourneyTest {
 protected:
  QuestRefreshJourneyTest() {
    Prefs::SetString("Quests", R"({"quests":[)"
                               R"({"questId":"win_1","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_3","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_5","progress":2,"assignedDate":"2026-11-17"}]})");
  }

  void AskForAnotherEpicQuest() {
    OpenTheQuestsTab();
    player->TapWhenReady("RefreshButton");
    player->Until("QuestRefreshView", 2);
    player->TapWhenReady("PayCoinRefreshButton");
    player->Wait(1);
  }

  static Json EpicQuest() { return StoredRecord("Quests")["quests"][2]; }
};

TEST_F(QuestRefreshJourneyTest, TwoHundredCoinsSwapTheEpicQuestForAnotherAtNothing) {
  SetBalance("Coin", 500);
  AskForAnotherEpicQuest();
  EXPECT_EQ(StoredBalance("Coin"), 300);
  EXPECT_FALSE(OnScreen::IsOpen("QuestRefreshView"));
  EXPECT_NE(EpicQuest()["questId"].ToString(), "win_5");
  EXPECT_EQ(EpicQuest()["progress"].AsInt().value_or(0), 0);
  EXPECT_EQ(EpicQuest()["state"].AsInt().value_or(0), 0);
  EXPECT_EQ(StoredRecord("Quests")["quests"][0]["questId"].ToString(), "win_1") << "the other tiers stay";
  EXPECT_THAT(OnScreen::Texts(), Not(Contains("2/5")));
}

TEST_F(QuestRefreshJourneyTest, TooFewCoinsShowTheShortageAndChangeNothing) {
  SetBalance("Coin", 150);
  AskForAnotherEpicQuest();
  EXPECT_EQ(StoredBalance("Coin"), 150);
  EXPECT_EQ(EpicQuest()["questId"].ToString(), "win_5");
  EXPECT_EQ(EpicQuest()["progress"].AsInt().value_or(0), 2);
  EXPECT_TRUE(OnScreen::IsOpen("NoCoinView")) << "the shortage of coins";
}

/// The streak's prizes on its information panel, `count` of them, stand in rows of one count, each row in the middle
/// of the panel's card, every amount whole at its size.
static void ExpectThePrizesInEvenRowsInTheMiddle(std::size_t count, const std::string& where) {
  const Node& panel = *Scenes::Everything().FindDescendant("QuestPrizeInfoView");
  const Rect card = panel.FindDescendant("Card")->WorldBounds();
  std::map<float, std::vector<Rect>> rows;
  std::size_t shown = 0;
  for (const Node* prize : panel.FindDescendant("Prizes")->Children()) {
    const Rect bounds = prize->WorldBounds();
    rows[std::round(bounds.min.y)].push_back(bounds);
    ++shown;
    const Label& amount = *prize->GetInChildren<Label>();
    EXPECT_FALSE(amount.IsOverflowing()) << where << ": " << amount.Text();
    EXPECT_EQ(amount.ShownFontSize(), amount.Style().size) << where << ": " << amount.Text() << " shrinks";
  }
  ASSERT_EQ(shown, count) << where;
  for (const auto& [top, row] : rows) {
    EXPECT_EQ(row.size(), rows.begin()->second.size()) << where << ": the row at " << top;
    const auto [left, right] = std::ranges::minmax(row, {}, [](const Rect& bounds) { return bounds.min.x; });
    EXPECT_NEAR((left.min.x + right.max.x) / 2, card.Center().x, 1) << where << ": the row at " << top;
    EXPECT_TRUE(card.Contains(left.min) && card.Contains(right.max)) << where << ": the row at " << top;
  }
}

TEST_F(QuestJourneyTest, TheStreaksInformationListsWhatEverySeventhDayBrings) {
  OpenTheQuestsTab();
  player->TapWhenReady("InfoButton");
  player->Until("QuestPrizeInfoView", 2);
  EXPECT_TRUE(Shows("500")) << "the milestone's coins";
  player->Back();
  player->Wait(1);
  EXPECT_FALSE(OnScreen::IsOpen("QuestPrizeInfoView"));
  EXPECT_EQ(StoredBalance("Coin"), 300) << "looking pays nothing";
}

TEST_F(QuestJourneyTest, TheStreaksPrizesStandInOneRowInTheMiddleOnEveryShape) {
  for (const bool persian : {false, true}) {
    for (const Vec2 windowSize : {Vec2(468, 832), Vec2(468, 1014), Vec2(468, 1092)}) {
      const std::string where = fmt::format("{} {}x{}", persian ? "Persian" : "English", windowSize.x, windowSize.y);
      OpenTheQuestsTabOnAPhone(windowSize, false, persian);
      player->TapWhenReady("InfoButton");
      player->Until("QuestPrizeInfoView", 2);
      player->Wait(1);
      if (const char* shots = std::getenv("LURBIN_SHOTS"))
        player->Shot(Path(shots) / fmt::format("quest-prizes-{}-{}.png", persian ? "fa" : "en", windowSize.y));
      // The mosaic open, its shards are the fifth prize.
      ExpectThePrizesInEvenRowsInTheMiddle(5, where);
    }
  }
}

TEST_F(QuestJourneyTest, AnOpenDailyQuestsPlayButtonOpensTheCalendar) {
  Prefs::SetString("Quests", R"({"quests":[)"
                             R"({"questId":"win_1","progress":1,"state":2,"assignedDate":"2026-11-17"},)"
                             R"({"questId":"daily_win_1","assignedDate":"2026-11-17"},)"
                             R"({"questId":"win_5","progress":5,"state":2,"assignedDate":"2026-11-17"}]})");
  OpenTheQuestsTab();
  player->TapWhenReady("ActionButton");
  player->Until("DailyChallengeCalendarView", 3);
}

TEST_F(QuestJourneyTest, TheTabCountsDownToTheMidnightThatEndsTheQuestsDay) {
  OpenTheQuestsTab();
  const int first = SecondsLeftOnTheTab();
  EXPECT_EQ(first / 60, 14 * 60 + 59) << "from 09:00 to the next midnight, 14:59 and some seconds";
  player->Wait(2);
  EXPECT_NE(SecondsLeftOnTheTab(), first) << "it ticks";
}

TEST_F(QuestJourneyTest, TheTabsCountdownReadsASecondLessEachSecondAndFollowsAClockThatIsMoved) {
  OpenTheQuestsTab();
  const int first = SecondsLeftOnTheTab();
  ASSERT_GT(first, 14 * 3600) << "from 09:00 to the next midnight";
  for (int later = 1; later <= 3; ++later) {
    player->Wait(1);
    EXPECT_EQ(SecondsLeftOnTheTab(), first - later);
  }
  player->device.MoveClock(3600, false);
  player->Wait(1);
  EXPECT_EQ(SecondsLeftOnTheTab(), first - 4 - 3600);
}

TEST_F(QuestJourneyTest, AWholeDayMissedBreaksTheStreak) {
  Prefs::SetString("QuestStreak", R"({"currentStreak":4,"lastCompletedDate":"2026-11-15","claimedQuestsCount":12})");
  OpenMenu();
  EXPECT_EQ(StoredRecord("QuestStreak")["currentStreak"].AsInt().value_or(0), 0);
  player->Tap("QuestsTab");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Texts(), Contains("Streak: 0 days"));
}

TEST_F(QuestJourneyTest, TheBoardsQuestButtonShowsTheDaysQuestsAndClaimsAFinishedOneInPlace) {
  Prefs::SetString("Quests", R"({"quests":[)"
                             R"({"questId":"win_1","progress":1,"state":1,"assignedDate":"2026-11-17"},)"
                             R"({"questId":"win_3","progress":2,"assignedDate":"2026-11-17"},)"
                             R"({"questId":"win_5","assignedDate":"2026-11-17"}]})");
  OpenJourney();
  player->TapWhenReady("QuestInGameButton");
  player->Until("QuestInGameView", 2);
  player->Wait(2);
  EXPECT_TRUE(Shows("1/1"));
  EXPECT_TRUE(Shows("2/3")) << "an open quest's bar moves to where it stands";
  EXPECT_TRUE(Shows("0/5"));
  if (const char* shots = std::getenv("LURBIN_SHOTS")) player->Shot(Path(shots) / "quest_in_game.png");

  // While the panel is up, the manager's completion moves the card at once and makes its claim live.
  Meta::Daily::CurrentQuests quests = Meta::Daily::currentQuestsVariable->Value();
  quests.quests[1].progress = 3;
  quests.quests[1].state = Meta::Daily::QuestState::ReadyToClaim;
  Meta::Daily::currentQuestsVariable->SetValue(quests);
  Meta::Daily::onQuestCompleted->Raise("win_3");
  player->Wait(1.5);
  EXPECT_TRUE(Shows("3/3"));
  EXPECT_EQ(std::ranges::count(OnScreen::Buttons(), "ClaimButton"), 2);
  for (int claim = 0; claim < 2; ++claim) {
    player->TapWhenReady("ClaimButton");
    player->Wait(1);
  }
  EXPECT_EQ(StoredBalance("Coin"), 300 + 30 + 60) << "the finished quests pay without leaving the board";
  EXPECT_EQ(StoredRecord("Quests")["quests"][0]["state"], 2);
  EXPECT_EQ(StoredRecord("Quests")["quests"][1]["state"], 2);
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("ClaimButton"))) << "the open quest's claim stays inert";

  player->Back();
  player->Wait(1);
  EXPECT_FALSE(OnScreen::IsOpen("QuestInGameView"));
  EXPECT_THAT(OnScreen::Buttons(), Contains("QuestInGameButton")) << "back on the board";
}

// The board's panel left up over midnight shows the new day's quests in place of yesterday's, whose ready claim the
// new day dropped: nothing is offered for it.
TEST_F(QuestJourneyTest, TheBoardsPanelLeftUpPastMidnightShowsTheNewDaysQuests) {
  player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 23, 59, 40, TimeKind::Utc).Ticks());
  OpenTheBoardsQuestsWithTheEasyOneDone();
  ASSERT_EQ(std::ranges::count(OnScreen::Buttons(), "ClaimButton"), 1) << "yesterday's finished quest";
  player->Wait(30);
  const Json stored = StoredRecord("Quests")["quests"];
  ASSERT_EQ(stored[0]["assignedDate"], "2026-11-18") << "the new day's quests";
  auto* view = Scenes::Everything().GetInChildren<Meta::Daily::QuestInGameView>();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->Cards().size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(view->Cards()[i]->IsIdMatched(stored[i]["questId"].ToString()));
  EXPECT_EQ(
      Scenes::Everything().FindDescendant("QuestInGameView")->GetAllInChildren<Meta::Daily::QuestInGameCard>().size(),
      3u)
      << "yesterday's cards are gone";
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("ClaimButton")));
  if (const char* shots = std::getenv("LURBIN_SHOTS")) player->Shot(Path(shots) / "quest_in_game_next_day.png");
}

// A claim that the manager refuses (its quest no longer ready in the live list) pays nothing and is not stamped as
// claimed.
TEST_F(QuestJourneyTest, AClaimOnTheBoardThatTheManagerRefusesIsNotStampedAsClaimed) {
  OpenTheBoardsQuestsWithTheEasyOneDone();
  Meta::Daily::CurrentQuests quests = Meta::Daily::currentQuestsVariable->Value();
  quests.quests[0].state = Meta::Daily::QuestState::Open;
  Meta::Daily::currentQuestsVariable->SetValue(quests);
  player->TapWhenReady("ClaimButton");
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), 300);
  const Node* check = Scenes::Everything().FindDescendant("QuestInGameView")->FindDescendant("ClaimCheckMark");
  ASSERT_NE(check, nullptr);
  EXPECT_FALSE(check->IsActiveInHierarchy());
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("ClaimButton"))) << "nothing more is offered";
}

TEST_F(QuestJourneyTest, ABarEndsOnTheTrueCountAndAQuestDoneInOneGoOffersItsClaim) {
  // 53 of 100 read through the moving bar's float is 52.
  Prefs::SetString("Quests", R"({"quests":[)"
                             R"({"questId":"win_1","assignedDate":"2026-11-17"},)"
                             R"({"questId":"spend_coins_100","progress":53,"assignedDate":"2026-11-17"},)"
                             R"({"questId":"win_5","assignedDate":"2026-11-17"}]})");
  OpenMenu();
  player->Tap("QuestsTab");
  player->Wait(2);
  EXPECT_TRUE(Shows("53/100")) << testing::PrintToString(OnScreen::Texts());
  EXPECT_TRUE(Shows("0/1"));

  std::vector<Meta::Daily::QuestCard*> cards = Scenes::Everything().GetAllInChildren<Meta::Daily::QuestCard>();
  ASSERT_EQ(cards.size(), 3u);
  auto completed = std::make_shared<bool>(false);
  cards[0]->MakeCompleteState(Callback::Unowned([completed] { *completed = true; }));
  player->Wait(2);
  EXPECT_TRUE(*completed);
  EXPECT_TRUE(Shows("1/1"));
  EXPECT_EQ(std::ranges::count(OnScreen::Buttons(), "ClaimButton"), 1) << "its claim popped in";
}

TEST_F(QuestJourneyTest, WithTheBoardsQuestsServedOffTheBoardOffersNoQuestButton) {
  player->device.Backend().Run("set-config", {"feature_flags_config", R"({"hasInGameQuest":false})"});
  OpenJourney();
  player->Wait(1);
  EXPECT_THAT(OnScreen::Buttons(), Contains("PauseButton"));
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("QuestInGameButton")));
}

TEST_F(QuestJourneyTest, TheBoardsPanelMovesABarAsTheLevelGoesAndSwapsTheEpicQuestForCoins) {
  SetBalance("Coin", 500);
  SetBalance("Hint", 1);
  Prefs::SetString("Quests", R"({"quests":[)"
                             R"({"questId":"lamp_1","assignedDate":"2026-11-17"},)"
                             R"({"questId":"spend_coins_100","progress":53,"assignedDate":"2026-11-17"},)"
                             R"({"questId":"win_5","progress":2,"assignedDate":"2026-11-17"}]})");
  OpenJourney();
  player->TapWhenReady("QuestInGameButton");
  player->Until("QuestInGameView", 2);
  player->Wait(2);
  EXPECT_TRUE(Shows("0/1"));
  EXPECT_TRUE(Shows("53/100"));
  player->Back();
  player->Wait(1);

  // A hint taken on the board finishes the lamp's quest; the panel opened again shows it ready.
  player->TapWhenReady("LampButton");
  player->Wait(2);
  player->TapWhenReady("QuestInGameButton");
  player->Until("QuestInGameView", 2);
  player->Wait(2);
  EXPECT_TRUE(Shows("1/1"));
  EXPECT_EQ(std::ranges::count(OnScreen::Buttons(), "ClaimButton"), 1);

  // Nothing on the panel asks for another epic quest; run as the refresh's payment would.
  auto* view = Scenes::Everything().GetInChildren<Meta::Daily::QuestInGameView>();
  ASSERT_NE(view, nullptr);
  view->OpenRefreshConfirm();
  player->Until("QuestRefreshView", 2);
  player->TapWhenReady("PayCoinRefreshButton");
  player->Wait(2);
  EXPECT_EQ(StoredBalance("Coin"), 300);
  const Json epic = StoredRecord("Quests")["quests"][2];
  EXPECT_NE(epic["questId"].ToString(), "win_5");
  EXPECT_EQ(epic["progress"].AsInt().value_or(0), 0);
  EXPECT_FALSE(Shows("2/5")) << "the epic card flew out, and the new quest's card in";
  EXPECT_EQ(view->Cards().size(), 3u);
  EXPECT_TRUE(OnScreen::IsOpen("QuestInGameView"));
}

}  // namespace
}  // namespace Brackenhold::Testing
