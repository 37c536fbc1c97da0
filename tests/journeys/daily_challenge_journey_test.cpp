#include <string>

#include "engine/core/clock.h"
#include "engine/core/text.h"
#include "engine/render/material_rest.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "meta/daily/views/badge.h"
#include "meta/daily/views/daily_challenge_calendar_view.h"
#include "meta/daily/views/daily_challenge_win_view.h"
#include "meta/daily/views/monthly_badge_container.h"
#include "meta/daily/words/daily_words_database.h"
#include "meta/tutorial/core/tutorial_save_service.h"
#include "platform/ads/banner_area.h"
#include "social/leaderboards/boards/leaderboard_events.h"
#include "ui/framework/ui_texts_from_code.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::Not;

class Owner final : public Component {};

/// The 17th of November 2026, the challenge's day 241.
const DateTime kNow(2026, 11, 17, 9, 0, 0, TimeKind::Utc);
constexpr int kToday = 241;

class DailyChallengeJourneyTest : public EconomyJourneyTest {
 protected:
  DailyChallengeJourneyTest() {
    AtJourneyLevel(12);
    SetBalance("Coin", 500);
    player->device.Clock().SetUtcTicks(kNow.Ticks());
  }

  void OpenCalendar() {
    OpenMenu();
    player->TapWhenReady("DailyChallengeButton");
    player->Until("DailyChallengeCalendarView");
    player->Wait(1);
  }

  void PlayFromCalendar(std::string_view button) {
    player->TapWhenReady(button);
    player->Until("Main");
    WaitForBoard();
  }

  /// The weekday headers start with `first` at the left end, or at the right one, and the month's first day follows
  /// `leading` empty cells; each of the first row's cells stands under the header of its weekday.
  static void ExpectTheWeekToRead(std::string_view first, bool fromTheRight, int leading) {
    const Node* week = Scenes::Everything().FindDescendant("WeekDays");
    ASSERT_NE(week, nullptr);
    const std::vector<Node*> headers = week->Children();
    ASSERT_EQ(headers.size(), 7u);
    EXPECT_EQ(headers.front()->Get<Label>()->Text(), first);
    const auto x = [](const Node* node) { return node->WorldBounds().Center().x; };
    EXPECT_EQ(x(headers.front()) > x(headers.back()), fromTheRight);
    std::vector<const Node*> cells;
    for (const Node* cell : Scenes::Everything().FindDescendant("CalendarGrid")->Children()) {
      if (cell->IsActiveSelf()) cells.push_back(cell);
    }
    ASSERT_GE(cells.size(), 7u);
    for (int at = 0; at < 7; ++at) {
      EXPECT_EQ(cells[at]->Name() == "EmptyDay", at < leading) << "cell " << at;
      EXPECT_NEAR(x(cells[at]), x(headers[at]), 1) << "cell " << at;
    }
  }

  /// Words of the table's other days that are not the answer.
  static std::vector<std::u16string> Misses(std::size_t length, int count) {
    std::vector<std::u16string> misses;
    for (const Meta::Daily::DailyChallengeWordEntry& entry : Meta::Daily::DailyWordsDatabase::Shipped().Entries()) {
      const std::u16string word = Text::ToUtf16(length == 5 ? entry.englishNormal : entry.englishPlus);
      if (word != Answer() && static_cast<int>(misses.size()) < count) misses.push_back(word);
    }
    return misses;
  }

  void WinInThree() {
    for (const std::u16string& miss : Misses(Answer().size(), 2)) Guess(miss);
    Guess(Answer());
    player->Until("DailyChallengeWinView");
  }

  /// Every coloured shard the mosaic holds.
  static int Shards() {
    int shards = 0;
    for (const std::string& key : Prefs::Keys()) {
      if (key.starts_with("MosaicResource.")) shards += StoredBalance(key);
    }
    return shards;
  }

  static Json Day(int index) {
    const Json record = StoredRecord("DailyChallengeProgress_English");
    for (const Json& day : record["days"].Items()) {
      if (day["dayIndex"].AsInt() == index) return day;
    }
    return Json();
  }
};

TEST_F(DailyChallengeJourneyTest, TodaysFreeWordWonInThreeLeadsToTheFreePlusWord) {
  OpenMenu();
  EXPECT_THAT(OnScreen::Texts(), Contains("17"));
  EXPECT_THAT(OnScreen::Texts(), Contains("Nov"));
  EXPECT_THAT(OnScreen::Texts(), Contains("!"));
  OpenCalendar();
  EXPECT_THAT(OnScreen::Texts(), Contains("November 2026"));
  EXPECT_THAT(OnScreen::Texts(), Contains("Play Nov 17th"));
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("NextMonthButton")));

  PlayFromCalendar("FreePlayButton");
  EXPECT_EQ(Answer().size(), 5u);
  const int xp = StoredBalance("Xp");
  WinInThree();
  player->Wait(2.5);
  EXPECT_THAT(OnScreen::Texts(), Contains("3/6"));
  EXPECT_EQ(StoredBalance("Xp"), xp + 13);
  {
    // The free Plus word, the doubled prize and the row of Home and Calendar stand one gap apart.
    const Node& view = *Scenes::Everything().FindDescendant("DailyChallengeWinView");
    const auto bounds = [&view](std::string_view name) { return view.FindDescendant(name)->WorldBounds(); };
    const float first = bounds("PlayPlusFreeButton").min.y - bounds("AdButton").max.y;
    EXPECT_GT(first, 0);
    EXPECT_FLOAT_EQ(bounds("AdButton").min.y - bounds("Ways").max.y, first);
  }

  player->TapWhenReady("PlayPlusFreeButton");
  player->Until([] { return !OnScreen::IsOpen("DailyChallengeWinView"); }, "the way to the Plus word");
  EXPECT_FALSE(Shows("+13")) << "the coins' amount has gone with them, before the next board comes";
  WaitForBoard();
  EXPECT_EQ(StoredBalance("Coin"), 513);
  EXPECT_EQ(Answer().size(), 6u);
  const Json day = Day(kToday);
  EXPECT_EQ(day["normalCompleted"].AsBool(), true);
  EXPECT_EQ(day["normalFreePlayUsed"].AsBool(), true);
  EXPECT_EQ(day["plusFreePlayUsed"].AsBool(), true);
}

TEST_F(DailyChallengeJourneyTest, ThePlusWordStaysShutWhileALevelUpStandsInFrontOfTheWin) {
  StandJustShortOfLevelTwo();
  OpenCalendar();
  PlayFromCalendar("FreePlayButton");
  WinInThree();
  const auto plusWorks = [] {
    const auto* win = Scenes::Find<Meta::Daily::DailyChallengeWinView>();
    const Node* plus = win ? win->GetNode().FindDescendant("PlayPlusFreeButton") : nullptr;
    const Button* button = plus ? plus->Get<Button>() : nullptr;
    return button && button->IsInteractable();
  };
  EXPECT_FALSE(WorksUnderTheLevelUp(plusWorks));
  player->Until([] { return OnScreen::Reaches("PlayPlusFreeButton"); }, "the Plus word, once the panel has gone", 5);
}

TEST_F(DailyChallengeJourneyTest, APastDayCostsOnceEvenTappedTwiceAndKeepsItsBoardUntilLost) {
  OpenCalendar();
  player->Tap("3");
  player->Wait(0.5);
  EXPECT_THAT(OnScreen::Buttons(), Contains("CoinPlayButton"));
  EXPECT_THAT(OnScreen::Buttons(), Contains("AdPlayButton"));
  EXPECT_THAT(OnScreen::Texts(), Contains("150"));
  // The board loads over some frames, while the button is still there to be tapped again.
  player->Tap("CoinPlayButton");
  ASSERT_TRUE(OnScreen::Reaches("CoinPlayButton"));
  player->Tap("CoinPlayButton");
  player->Until("Main");
  WaitForBoard();
  EXPECT_EQ(StoredBalance("Coin"), 350);

  const std::vector<std::u16string> misses = Misses(5, 6);
  Guess(misses[0]);
  Guess(misses[1]);
  // The pause's way home leads back to the calendar, on the day just played.
  GoHomeFromTheBoard();
  player->Until("DailyChallengeCalendarView");
  player->Wait(1);
  PlayFromCalendar("FreePlayButton");
  EXPECT_EQ(StoredBalance("Coin"), 350);
  EXPECT_EQ(Game::loadLevelVariable->Value().SaveData->guesses.size(), 2u);

  for (std::size_t i = 2; i < misses.size(); ++i) Guess(misses[i]);
  player->Until("DailyChallengeFailedView");
  player->TapWhenReady("RetryCoinButton");
  player->Wait(2);
  WaitForBoard();
  EXPECT_EQ(StoredBalance("Coin"), 200);
  EXPECT_TRUE(Game::loadLevelVariable->Value().SaveData->guesses.empty());
}

TEST_F(DailyChallengeJourneyTest, APersianPlayerLivesByTheFixedOffsetAndHisOwnRecord) {
  BeAPersianPlayer();
  AtJourneyLevel(12, "Persian");
  player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 20, 45, 0, TimeKind::Utc).Ticks());
  OpenMenu();
  // The home names the challenge's day, which turned at 20:30 UTC, not the UTC date's 26th.
  EXPECT_THAT(OnScreen::Texts(), Contains("27"));
  OpenCalendar();
  EXPECT_THAT(OnScreen::Texts(), Contains("آبان 1405"));
  EXPECT_THAT(OnScreen::Texts(), Contains("بازی 27 آبان"));
  EXPECT_THAT(OnScreen::Buttons(), Contains("FreePlayButton"));
  // The week starts on Saturday at the right, as Persian reads, and Aban's first, a Friday, stands after six empty
  // cells, at the left end of the first row.
  ExpectTheWeekToRead("ش", /*fromTheRight=*/true, 6);
  EXPECT_FALSE(Prefs::HasKey("DailyChallengeProgress_English"));

  // The English player's day turns at the local midnight, still hours away.
  player->Back();
  player->Wait(1);
  player->TapWhenReady("SettingButton");
  player->TapWhenReady("LanguageButton");
  player->Until("ChangeLanguage");
  player->Tap("EnglishButton");
  player->Until("Menu");
  OpenCalendar();
  EXPECT_THAT(OnScreen::Texts(), Contains("Play Nov 17th"));
  // November's first, a Sunday, ends the first row of a week that starts on Monday at the left.
  ExpectTheWeekToRead("Mon", /*fromTheRight=*/false, 6);
}

// Day 251's words, RHINO and عاشقی, are answers of no Journey: the table's own words have meanings too, under the word
// on the win in either language.
TEST_F(DailyChallengeJourneyTest, TheWinShowsTheMeaningOfTheDaysWordInEitherLanguage) {
  AtJourneyLevel(12, "Persian");
  player->device.Clock().SetUtcTicks(DateTime(2026, 11, 27, 9, 0, 0, TimeKind::Utc).Ticks());
  const auto winToday = [this](std::u16string_view word) {
    OpenCalendar();
    PlayFromCalendar("FreePlayButton");
    ASSERT_EQ(Answer(), word);
    Guess(Answer());
    player->Until("DailyChallengeWinView");
    player->Wait(1);
    EXPECT_FALSE(ShownMeaning().empty()) << Text::ToUtf8(word);
  };
  winToday(u"RHINO");

  player->TapWhenReady("HomeButton");
  player->Until("Menu");
  player->TapWhenReady("SettingButton");
  player->TapWhenReady("LanguageButton");
  player->Until("ChangeLanguage");
  player->Tap("PersianButton");
  player->Until("Menu");
  winToday(u"عاشقی");
}

TEST_F(DailyChallengeJourneyTest, AClockSetBackWarnsAndKeepsTodayAndItsStoredDate) {
  OpenMenu();
  const std::string trusted = Prefs::GetString("DailyChallenge_LastTrustedDateTicks_English_Device");
  player->device.Clock().SetUtcTicks(kNow.AddDays(-2).Ticks());
  OpenCalendar();
  EXPECT_THAT(OnScreen::Texts(), Contains(testing::HasSubstr("clock is behind")));
  EXPECT_THAT(OnScreen::Texts(), Contains("Play Nov 17th"));
  EXPECT_EQ(Prefs::GetString("DailyChallenge_LastTrustedDateTicks_English_Device"), trusted);

  player->Back();
  player->device.Clock().SetUtcTicks(kNow.AddHours(1).Ticks());
  player->Wait(1);
  player->TapWhenReady("DailyChallengeButton");
  player->Wait(1.5);
  EXPECT_THAT(OnScreen::Texts(), Not(Contains(testing::HasSubstr("clock is behind"))));
}

TEST_F(DailyChallengeJourneyTest, HomeAtOnceIntoTheWinViewPaysItsCoinsAndXpOnce) {
  OpenCalendar();
  PlayFromCalendar("FreePlayButton");
  const int xp = StoredBalance("Xp");
  WinInThree();
  player->Wait(0.1);
  player->Tap("HomeButton");
  player->Tap("HomeButton");
  player->Until("Menu");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), 513);
  EXPECT_EQ(StoredBalance("Xp"), xp + 13);
}

TEST_F(DailyChallengeJourneyTest, TheCalendarAtOnceAndPlusLaterPayTheCoinsOnce) {
  OpenCalendar();
  PlayFromCalendar("FreePlayButton");
  WinInThree();
  player->Wait(1);
  // The way to the calendar stands beside the home button, not under it as if it named it.
  const Node* view = Scenes::Everything().FindDescendant("DailyChallengeWinView");
  const Rect home = view->FindDescendant("HomeButton")->WorldBounds();
  const Rect calendar = view->FindDescendant("TextCalendarButton")->WorldBounds();
  EXPECT_NEAR(calendar.Center().y, home.Center().y, 1);
  EXPECT_FALSE(calendar.Overlaps(home));
  player->Tap("TextCalendarButton");
  player->Wait(1);
  // The XP came with the way out, and the Plus word stays shut to a second choice.
  EXPECT_FALSE(OnScreen::Reaches("PlayPlusFreeButton"));
  player->Until("DailyChallengeCalendarView");
  EXPECT_EQ(StoredBalance("Coin"), 513);
}

// Challenge 245, the 20th of November, is a fifth one: once its XP is granted the win asks the boards whether the
// player moved on the global board around him.
TEST_F(DailyChallengeJourneyTest, EveryFifthChallengesWinAsksTheBoardsForARankUp) {
  player->device.Clock().SetUtcTicks(kNow.AddDays(3).Ticks());
  OpenCalendar();
  PlayFromCalendar("FreePlayButton");
  auto asked = std::make_shared<std::vector<Social::Leaderboards::LeaderboardFetchModel>>();
  Social::Leaderboards::fetchRankupGameEvent->RegisterListener(
      {&Scenes::Root()->Add<Owner>(),
       [asked](const Social::Leaderboards::LeaderboardFetchModel& request) { asked->push_back(request); }});
  WinInThree();
  player->Wait(3);
  ASSERT_EQ(asked->size(), 1u);
  EXPECT_EQ(asked->front().type, Social::Leaderboards::LeaderboardType::Global);
  EXPECT_TRUE(asked->front().shouldFetchRelative);
}

TEST_F(DailyChallengeJourneyTest, TheButtonCallsWithItsBadgeOnlyOnceTheChallengeIsOpen) {
  const auto badgeShows = [] {
    const Node* button = Scenes::Everything().FindDescendant("DailyChallengeButton");
    return button && button->FindDescendant("Badge")->IsActiveInHierarchy();
  };
  AtJourneyLevel(1);
  OpenMenu();
  player->Wait(2);
  EXPECT_FALSE(badgeShows()) << "a free challenge waits, but the button is locked";

  AtJourneyLevel(12);
  player->device.Restart();
  OpenMenu();
  player->Until(badgeShows, "the badge of the free challenge");
}

// A game left open on the home while the player is away for days greets them with the day it is on the button, the
// day that the calendar opens on, though a free challenge waited on both days.
TEST_F(DailyChallengeJourneyTest, TheHomesButtonTurnsToTheNewDayOfAGameLeftOpen) {
  const auto shownDay = [] {
    return Scenes::Everything().FindDescendant("DailyChallengeButton")->FindDescendant("DayText")->Get<Label>()->Text();
  };
  OpenMenu();
  player->Wait(2);
  ASSERT_EQ(shownDay(), "17");
  player->Background(2 * 24 * 3600.0);
  player->Wait(1);
  EXPECT_EQ(shownDay(), "19");
  OpenCalendar();
  EXPECT_THAT(OnScreen::Texts(), Contains("Play Nov 19th"));
}

// The calendar left open over midnight turns to the new day with the service: its Play stays today's free word, where
// it offered yesterday's and did nothing when tapped, and today's day stood grey as not yet come.
TEST_F(DailyChallengeJourneyTest, TheCalendarLeftOpenOverMidnightOffersTheNewDay) {
  player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 23, 59, 0, TimeKind::Utc).Ticks());
  OpenCalendar();
  ASSERT_THAT(OnScreen::Texts(), Contains("Play Nov 17th"));
  player->Wait(60);
  EXPECT_THAT(OnScreen::Texts(), Contains("Play Nov 18th"));
  PlayFromCalendar("FreePlayButton");
  EXPECT_EQ(Meta::Daily::dailyChallengeSelectionVariable->Value()->dayIndex, kToday + 1);
}

TEST_F(DailyChallengeJourneyTest, TheFailedViewsCloseButtonLeavesForTheMenu) {
  OpenCalendar();
  PlayFromCalendar("FreePlayButton");
  for (const std::u16string& miss : Misses(5, 6)) Guess(miss);
  player->Until("DailyChallengeFailedView");
  player->TapWhenReady("CloseButton");
  player->Until("Menu");
  player->Until([] { return OnScreen::Reaches("DailyChallengeButton"); }, "the home's buttons");
}

TEST_F(DailyChallengeJourneyTest, ThreeWonDaysOfTheMonthClaimTheBronzeBadgeOnce) {
  Prefs::SetString("DailyChallengeProgress_English",
                   R"({"days":[{"dayIndex":227,"normalCompleted":true},{"dayIndex":228,"normalCompleted":true},)"
                   R"({"dayIndex":229,"normalCompleted":true}]})");
  OpenCalendar();
  const int shards = Shards();
  const Node* ready = Scenes::Everything().FindDescendant("BronzeCard")->FindDescendant("Claimable");
  ASSERT_NE(ready, nullptr);
  player->Until([ready] { return ready->Scale().x > 1.01f; }, "the Bronze card's pulse", 2);
  player->Tap("BronzeCard");
  player->Wait(0.5);
  // The badge flies in its tier's metal, with a shine of its own; the card's badge keeps its material unlit.
  Node* flying = Scenes::Everything().FindDescendant("ClaimedBadge");
  ASSERT_NE(flying, nullptr);
  const Material* shine = flying->Get<Meta::Daily::Badge>()->BadgeImage().GetMaterial().get();
  ASSERT_NE(shine, nullptr);
  EXPECT_EQ(shine->Name(), "DailyBadgeBronze (Claim Shine Runtime)");
  EXPECT_EQ(std::get<float>(shine->GetProperties().at("_ShineEnabled")), 1.0f);
  const Material* tier = Meta::Daily::DailyChallengeCollectibleDatabase::GetBadgeMaterial(
      Meta::Daily::DailyChallengeCollectibleTier::Bronze);
  ASSERT_NE(tier, nullptr);
  EXPECT_EQ(std::get<float>(tier->GetProperties().at("_ShineEnabled")), 0.0f);
  // Between its sweeps the copy's light rests as the card's would, lit: the loop runs no frame for it then.
  Material lit(tier->Name(), tier->Code(), tier->GetProperties());
  lit.Set("_ShineEnabled", 1.0f);
  for (double time = 0; time < 2; time += 0.1) {
    EXPECT_DOUBLE_EQ(SecondsAtRest(*shine, time), SecondsAtRest(lit, time)) << time << " s";
  }
  player->Wait(2.5);
  EXPECT_FALSE(Scenes::Everything().FindDescendant("ClaimedBadge")) << "the copy and its material go when it lands";
  EXPECT_EQ(StoredBalance("Coin"), 700);
  EXPECT_EQ(Shards(), shards + 1) << "the mosaic is open, so the chest's shard is paid";
  EXPECT_EQ(StoredRecord("DailyChallengeProgress_English")["monthlyCollectibles"][0]["monthKey"].AsString(),
            "en_2026-11");
  EXPECT_EQ(StoredRecord("DailyChallengeProgress_English")["monthlyCollectibles"][0]["bronzeBadgeEarned"].AsBool(),
            true);
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("BronzeCard")));
  player->Tap("BronzeCard");
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), 700) << "a second tap grants nothing";
  player->Tap("BadgeTabButton");
  player->Wait(1);
  const Node* november = nullptr;
  for (const auto* card : Scenes::Everything().GetAllInChildren<Meta::Daily::MonthlyBadgeCard>()) {
    if (card->GetNode().FindDescendant("MonthText")->Get<Label>()->Text() == "November 2026") {
      november = &card->GetNode();
    }
  }
  ASSERT_NE(november, nullptr);
  const std::vector<Node*> slots = november->FindDescendant("Badges")->Children();
  ASSERT_EQ(slots.size(), 3u);
  EXPECT_TRUE(slots[0]->FindDescendant("Badge")->IsActiveSelf()) << "the Bronze badge in the album's November";
  EXPECT_FALSE(slots[1]->FindDescendant("Badge")->IsActiveSelf());
}

TEST_F(DailyChallengeJourneyTest, AnEmptyChestGrantsNothingAndShowsNoCheckMark) {
  Prefs::SetString("DailyChallengeProgress_English",
                   R"({"days":[{"dayIndex":227,"normalCompleted":true},{"dayIndex":228,"normalCompleted":true},)"
                   R"({"dayIndex":229,"normalCompleted":true}]})");
  player->device.Backend().Run("set-config",
                               {"economy", R"({"dailyChallengeBadgeRewardTiers":[{"tier":0,"rewards":[]}]})"});
  OpenCalendar();
  player->Tap("BronzeCard");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), 500);
  // No badge flies to the album, and the card still waits to be claimed, without its check mark.
  EXPECT_FALSE(Scenes::Everything().FindDescendant("ClaimedBadge"));
  EXPECT_THAT(OnScreen::Buttons(), Contains("BronzeCard"));
  EXPECT_FALSE(StoredRecord("DailyChallengeProgress_English")["monthlyCollectibles"][0]["bronzeBadgeEarned"].AsBool());
}

TEST_F(DailyChallengeJourneyTest, GarbageStartsTheDaysOverAndKeepsTheText) {
  Prefs::SetString("DailyChallengeProgress_English", "{garbage");
  Prefs::SetString("DailyChallenge_LastTrustedDateTicks_English_Device", "{garbage");
  OpenCalendar();
  EXPECT_EQ(Prefs::GetString("DailyChallengeProgress_English.Unreadable"), "{garbage");
  EXPECT_EQ(Prefs::GetString("DailyChallenge_LastTrustedDateTicks_English_Device"),
            std::to_string(kNow.Date().Ticks()));
  EXPECT_THAT(OnScreen::Texts(), Contains("Play Nov 17th"));
  EXPECT_EQ(StoredBalance("Coin"), 500);
}

// On the shortest phone, with a banner and a past day's two replays, the month still stands below the tabs, the grid
// between the month and the replays.
TEST_F(DailyChallengeJourneyTest, APastDayOnTheShortestPhoneWithABannerKeepsEveryRowInItsPlace) {
  UsePhone({.windowSize = {468, 832}});
  player->device.Clock().SetUtcTicks(kNow.Ticks());
  OpenCalendar();
  // This player's network fills no banner: the room is what a banner takes.
  Platform::BannerArea::SetShown(true);
  player->Wait(30);  // for the news of the areas that opened to pass
  player->Tap("3");
  player->Wait(1);
  ASSERT_TRUE(Platform::BannerArea::IsShown());
  ASSERT_THAT(OnScreen::Buttons(), Contains("AdPlayButton"));
  const Node& view = *Scenes::Everything().FindDescendant("DailyChallengeCalendarView");
  const auto bounds = [&view](std::string_view name) { return view.FindDescendant(name)->WorldBounds(); };
  EXPECT_LE(bounds("MonthHeader").max.y, bounds("Tabs").min.y);
  EXPECT_LE(bounds("Days").max.y, bounds("WeekDays").min.y);
  EXPECT_GE(bounds("Days").min.y, bounds("CoinPlayButton").max.y);

  // A toast over it moves nothing into another row, and the grid keeps its size while it rests and after.
  const float days = bounds("Days").Height();
  Ui::ShowToast({.message = Ui::UITextsFromCode::CopiedTerm, .hideDelay = 2});
  player->Wait(1);
  EXPECT_LE(bounds("MonthHeader").max.y, bounds("Tabs").min.y) << "with the toast";
  EXPECT_GE(bounds("Days").min.y, bounds("CoinPlayButton").max.y) << "with the toast";
  EXPECT_FLOAT_EQ(bounds("Days").Height(), days) << "with the toast";
  player->Wait(3);
  EXPECT_FLOAT_EQ(bounds("Days").Height(), days) << "after the toast";
}

TEST_F(DailyChallengeJourneyTest, EveryDaysNumberStandsClearOfItsMarks) {
  OpenCalendar();
  PlayFromCalendar("FreePlayButton");
  WinInThree();
  player->Wait(1);
  player->Tap("TextCalendarButton");
  player->Until("DailyChallengeCalendarView");
  player->Wait(2);
  int marks = 0;
  for (const Node* cell : Scenes::Everything().FindDescendant("CalendarGrid")->Children()) {
    const Node* number = cell->FindDescendant("DayText");
    if (!cell->IsActiveInHierarchy() || !number) continue;
    // The won day's check and every day's star of the Plus word.
    for (const Node* mark : number->Parent()->Children()) {
      if (mark->Name() != "Icon" || !mark->IsActiveInHierarchy()) continue;
      ++marks;
      EXPECT_FALSE(mark->WorldBounds().Overlaps(number->WorldBounds())) << number->Get<Label>()->Text();
    }
  }
  EXPECT_GT(marks, 30) << "the month's stars and today's check";
}

TEST_F(DailyChallengeJourneyTest, TheCalendarsLessonPointsAtToday) {
  Prefs::DeleteKey(Meta::Tutorial::TutorialSaveService::StateKey(Meta::Tutorial::TutorialId::DailyChallengeCalendar));
  OpenCalendar();
  // Past the welcome, to the line on today, once its words are all out.
  const std::string line = Localization::Translate("Tutorial/DailyChallengeCalendar/NewWordEveryDay");
  for (int taps = 0; taps < 6 && !Shows(line); ++taps) {
    player->TapWhenReady("ContinueButton");
    player->Wait(2);
  }
  ASSERT_TRUE(Shows(line));

  const Node* today = nullptr;
  for (const Node* cell : Scenes::Everything().FindDescendant("CalendarGrid")->Children()) {
    const Node* day = cell->FindDescendant("DayText");
    if (day && day->Get<Label>()->Text() == "17") today = cell;
  }
  ASSERT_NE(today, nullptr);
  const Node* hand = Scenes::Everything().FindDescendant("Hand");
  ASSERT_NE(hand, nullptr);
  ASSERT_TRUE(hand->IsActiveInHierarchy());
  // The hand stands at a corner of the day it points at, touching it.
  const Rect cell = today->WorldBounds();
  const Rect pointer = hand->WorldBounds();
  EXPECT_TRUE(pointer.Overlaps(cell)) << "the hand stands beside another day than the 17th";
  const Rect target = Scenes::Everything().FindDescendant("CurrentDayTarget")->WorldBounds();
  EXPECT_NEAR(target.Center().x, cell.Center().x, 1);
  EXPECT_NEAR(target.Center().y, cell.Center().y, 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
