/*
 * Plays the ways a player can answer the game, which are written feedback, word suggestions and
 * star ratings, through the real screens, then checks what arrived. Sent entries are read back
 * from the local backend, while the store's review sheet and the opened browser page are read from
 * the desktop journal. The fixture's helpers bring the player to settings or past a won Journey
 * level, and each test goes on from there. Restarts inside a test show what is remembered or sent
 * later.
 */
#include <limits>

#include "app/feedback/rate_game.h"
#include "engine/core/text.h"
#include "engine/storage/settings.h"
#include "engine/ui/input.h"
#include "game/records/player_level_info.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"
#include "platform/desktop/journal.h"
#include "support/row_name.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::Not;

class FeedbackJourneyTest : public EconomyJourneyTest {
 protected:
  /// The menu, once the backend has signed the player in.
  void OpenSettings() {
    OpenMenu();
    player->Wait(3);
    player->TapWhenReady("SettingButton");
    player->Wait(0.5);
  }

  // Asks the backend afresh on each call, so a count taken before and after a step shows what that
  // step sent. Blank lines are skipped, so a listing without entries gives an empty vector.
  std::vector<Json> Entries() {
    std::vector<Json> entries;
    for (const std::string& line : Text::Lines(player->device.Backend().Run("list-feedback"))) {
      if (!line.empty()) entries.push_back(Json::Parse(line));
    }
    return entries;
  }

  void WinLevelNineteen() { WinJourneyLevel(19); }

  // Returns as soon as the stored level has moved on, 19 becoming 20 for instance, without waiting
  // for the win view. Callers can therefore measure the wait for the rating panel from the win
  // itself.
  void WinJourneyLevel(int level) {
    AtJourneyLevel(level);
    OpenMenu();
    player->Wait(3);
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    WaitForBoard();
    player->Type(Text::ToUtf8(Answer()));
    player->Tap("SubmitButton");
    player->Until([level] { return Game::playerLevelInfoVariable->Value().CurrentJourneyLevel == level + 1; },
                  "the next level");
  }

  // Needs settings to be open already. The text is typed but not sent, so the caller chooses
  // between SendButton and CloseButton.
  void WriteFeedback(std::string_view text) {
    player->TapWhenReady("FeedbackButton");
    player->Until("FeedbackView");
    player->Tap("FeedbackInput");
    player->Type(text);
  }
};

TEST_F(FeedbackJourneyTest, AMessageIsSentOnceAndItsRepeatIsThankedWithoutARequest) {
  OpenSettings();
  // Two letters are too short to be sent: the send button is not among the buttons on offer.
  WriteFeedback("ab");
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("SendButton")));
  player->Tap("CloseButton");
  player->Wait(0.6);

  WriteFeedback("Great game");
  player->Tap("SendButton");
  player->Wait(1);
  EXPECT_TRUE(Shows("Thank you! We read every message."));
  ASSERT_EQ(Entries().size(), 1u);
  EXPECT_EQ(Entries()[0]["message"].AsString(), "Great game");
  EXPECT_EQ(Entries()[0]["target"].AsString(), "settings");

  // Gives the first thanks time to go, since a message still standing could satisfy the same check
  // after the second send.
  player->Wait(2.5);
  // Differs from the first message in case and in its double space, yet counts as the same one:
  // the player is thanked and the backend still holds one entry.
  WriteFeedback("great  GAME");
  player->Tap("SendButton");
  player->Wait(1);
  EXPECT_TRUE(Shows("Thank you! We read every message."));
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(FeedbackJourneyTest, OnlyTheUnknownWordOfABatchIsSuggestedAndOnlyOnce) {
  OpenSettings();
  // Both rounds send the same two words. The known one never arrives, and the unknown one arrives
  // in the first round only, so four words given leave one entry, with the word in capitals.
  for (int round = 0; round < 2; ++round) {
    player->TapWhenReady("WordSuggestionButton");
    player->Until("WordSuggestionView");
    for (const char* word : {"apple", "qzxv"}) {
      player->Tap("WordInput");
      player->Type(word);
      player->Tap("AddWordButton");
    }
    player->Tap("SendButton");
    player->Wait(1.5);
    EXPECT_TRUE(Shows("Thanks! We'll look at your words."));
    player->Wait(2.5);
  }
  const std::vector<Json> entries = Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["channel"].AsString(), "word_suggestion");
  EXPECT_EQ(entries[0]["target"].AsString(), "QZXV, English");
}

// The return key takes the focus from the field; a word it refuses stays there to be mended by typing on.
TEST_F(FeedbackJourneyTest, AWordRefusedByTheReturnKeyCanBeMendedByTypingOn) {
  OpenSettings();
  player->TapWhenReady("WordSuggestionButton");
  player->Until("WordSuggestionView");
  player->Tap("WordInput");
  player->Type("ab");
  InputFeed::PressKey(Key::Enter);
  player->Wait(0.2);
  EXPECT_TRUE(Shows("A word needs 4 to 6 letters"));

  // The field is deliberately not tapped again: "ab" must still be there and take the typing,
  // giving ABCDE, whose five letters are within the limit of 4 to 6.
  player->Type("cde");
  InputFeed::PressKey(Key::Enter);
  player->Wait(0.2);
  EXPECT_TRUE(Shows("ABCDE"));
}

// Persian letters such as س and ش are wide: five suggestions of the longest kind stand whole in their chips.
TEST_F(FeedbackJourneyTest, FiveLongPersianSuggestionsStandWholeInTheirChips) {
  BeAPersianPlayer();
  OpenSettings();
  player->TapWhenReady("WordSuggestionButton");
  player->Until("WordSuggestionView");
  for (const char* word : {"سبوسش", "سنگفرش", "شمشیرش", "صندوقش", "دانشجو"}) {
    player->Tap("WordInput");
    player->Type(word);
    player->Tap("AddWordButton");
  }
  player->Wait(0.5);
  // Shows that the chips are really up; without them the check for overflowing labels would pass
  // on an empty screen.
  EXPECT_TRUE(Shows("شمشیرش"));
  EXPECT_THAT(player->device.CollectFaults().overflowingLabels, testing::IsEmpty());
}

TEST_F(FeedbackJourneyTest, LevelTwentyAsksForARatingAndALowOneGivenOfflineArrivesOnceLater) {
  WinLevelNineteen();
  // Four seconds of game time, which the win's effects slow down a little.
  EXPECT_NEAR(player->Until("RateUsView", 6), 4, 0.5);
  EXPECT_THAT(OnScreen::Panels(), Contains("JourneyWinView"));

  // The connection goes before the rating is given, so nothing can arrive until it is back and the
  // game has started again.
  player->device.SetOnline(false);
  // Stars are numbered from zero, so Star_1 is a rating of 2, the value expected in the entry
  // below.
  player->Tap("Star_1");
  player->Tap("SendButton");
  player->Until("FeedbackView");
  EXPECT_THAT(OnScreen::Panels(), Not(Contains("RateUsView")));
  player->Tap("CloseButton");
  player->Wait(3);
  EXPECT_TRUE(Entries().empty());

  player->device.SetOnline(true);
  player->device.Restart();
  OpenMenu();
  player->Wait(5);
  std::vector<Json> entries = Entries();
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0]["channel"].AsString(), "rate_app");
  EXPECT_EQ(entries[0]["rating"].AsInt(), 2);

  // A second start while online would send the rating again if it were still waiting.
  player->device.Restart();
  OpenMenu();
  player->Wait(5);
  EXPECT_EQ(Entries().size(), 1u);
}

TEST_F(FeedbackJourneyTest, TheBackKeyPutsTheRatingOffAndLeavesTheWinViewToPlayOn) {
  WinLevelNineteen();
  player->Until("RateUsView", 6);
  player->Wait(1);
  player->Back();
  player->Wait(1);
  EXPECT_THAT(OnScreen::Panels(), Not(Contains("RateUsView")));
  // One press closes only the rating panel; the win view beneath must survive it, because
  // NextButton is tapped there.
  EXPECT_THAT(OnScreen::Panels(), Contains("JourneyWinView"));
  EXPECT_TRUE(Entries().empty());
  player->TapWhenReady("NextButton");
  WaitForBoard();
  EXPECT_THAT(OnScreen::Panels(), Not(Contains("JourneyWinView")));
}

// A rating put off long ago, three sessions and more before, is asked again at a later twentieth level, whichever end
// of its range a damaged mark of the putting off holds: the differences overflowed, and read as not yet.
struct PutOffMark {
  std::string name;
  std::string_view key;
  // Wide enough for ticks. For the session mark it is cast to int, so such a row must stay within
  // the range of int.
  std::int64_t extreme;
};

class RatingPutOffJourneyTest : public FeedbackJourneyTest, public testing::WithParamInterface<PutOffMark> {};

TEST_P(RatingPutOffJourneyTest, AsksAgainAtTheNextTwentiethLevel) {
  namespace RateGame = App::RateGame;
  // A sound state first: already seen, at the first tick, and ten sessions ago. One mark is then
  // overwritten, so each row damages a single value. With the lowest int as sessions at seen, 10
  // minus it is 2147483658, one step of eleven past what an int holds.
  Prefs::SetInt(RateGame::MarkerKey, static_cast<int>(RateGame::Marker::Seen));
  Prefs::SetInt(RateGame::SessionsKey, 10);
  Prefs::SetInt(RateGame::SessionsAtSeenKey, 0);
  Prefs::SetString(RateGame::SeenTicksKey, "1");
  const PutOffMark& mark = GetParam();
  mark.key == RateGame::SeenTicksKey ? Prefs::SetString(mark.key, std::to_string(mark.extreme))
                                     : Prefs::SetInt(mark.key, static_cast<int>(mark.extreme));
  // Winning level 39 brings level 40, the next multiple of twenty.
  WinJourneyLevel(39);
  player->Until("RateUsView", 6);
}

INSTANTIATE_TEST_SUITE_P(, RatingPutOffJourneyTest,
                         testing::Values(PutOffMark{"AtTheFirstTick", App::RateGame::SeenTicksKey,
                                                    std::numeric_limits<std::int64_t>::min()},
                                         PutOffMark{"AtTheFewestSessions", App::RateGame::SessionsAtSeenKey,
                                                    std::numeric_limits<int>::min()}),
                         RowName{});

// A high rating goes on to the store's own review sheet, in the phone's language, which the player answers there.
TEST_F(FeedbackJourneyTest, AHighRatingAtLevelTwentyOpensTheStoresReviewSheet) {
  WinLevelNineteen();
  player->Until("RateUsView", 8);
  player->Tap("Star_4");
  player->Tap("SendButton");
  player->Until([] { return Shows("Rate Lurbin"); }, "the store's review sheet", 3);
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("SubmitButton"))) << "until a star is picked";
  // A different star from the one tapped in the game's own panel, so the two ratings can't be
  // confused: the store's journal holds 4 and the backend 5.
  player->Tap("Star_3");
  player->Tap("SubmitButton");
  player->Wait(0.5);
  EXPECT_FALSE(Shows("Rate Lurbin"));
  const std::vector<Json> reviews = Platform::Desktop::Journal::Read("storeReview", "review");
  ASSERT_EQ(reviews.size(), 1u);
  EXPECT_EQ(reviews[0]["stars"].AsInt(), 4);
  player->Wait(3);
  ASSERT_EQ(Entries().size(), 1u) << "the game's own rating is sent too";
  EXPECT_EQ(Entries()[0]["rating"].AsInt(), 5);
}

// The back key is Not now and reaches nothing behind the sheet. A store that shows no sheet now ends the rating there;
// one that cannot be asked sends the player to the game's page instead.
TEST_F(FeedbackJourneyTest, TheStoresReviewSheetAnswersTheBackKeyAndAStoreWithoutOneIsLeftOrReplacedByItsPage) {
  // Set before settings open, where the debug button brings up the rating panel without a level
  // having to be won.
  Prefs::SetInt("DebugMode", 1);
  const struct {
    const char* store;
    const char* vendors;
    bool showsTheSheet;
    bool opensThePage;
  } cases[] = {{"a store with a sheet", "{}", true, false},
               {"a store that says no", R"({"storeReview": {"refused": true}})", false, false},
               {"a store that fails", R"({"storeReview": {"failing": ["request"]}})", false, true}};
  for (const auto& each : cases) {
    SCOPED_TRACE(each.store);
    Settings::Override("vendors", Json::Parse(each.vendors));
    OpenSettings();
    player->TapWhenReady("DebugRateUsButton");
    player->Until("RateUsView");
    player->Tap("Star_4");
    player->Tap("SendButton");
    player->Wait(1);
    EXPECT_EQ(Shows("Rate Lurbin"), each.showsTheSheet);
    if (each.showsTheSheet) {
      player->Back();
      player->Wait(0.5);
      EXPECT_FALSE(Shows("Rate Lurbin"));
      // Dismissing the sheet is journalled too, as a review with 0 stars.
      EXPECT_EQ(Platform::Desktop::Journal::Read("storeReview", "review").back()["stars"].AsInt(), 0);
      EXPECT_THAT(OnScreen::Panels(), Contains("SettingView")) << "the key closed only the sheet";
    }
    // The case that opens the page stands last in the table, so the zero expected of the others
    // holds even if journal entries outlive a restart.
    EXPECT_EQ(Platform::Desktop::Journal::Read("browser", "open").size(), each.opensThePage ? 1u : 0u);
    // The next case begins with OpenSettings, which waits for the menu.
    player->device.Restart();
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
