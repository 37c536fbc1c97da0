/*
 * Tests the panels that offer something for coins or an ad, the panels shown after a loss, and the
 * small board preview inside the extra guess offer. The offer tests set a balance, open a panel
 * with callbacks that count, press its buttons once or on many frames in a row, and then compare
 * balance, counters and open panels. Some callbacks also close the panel, as the game mode would,
 * while others only count, which shows whether a view closes itself. The preview tests call the
 * widget directly and read its rows, cell sizes and colours from the node tree.
 */
#include "engine/ui/button.h"
#include "game/board/views/extra_guess_preview.h"
#include "game/board/views/marathon_save_streak_view.h"
#include "game/board/views/no_guess_view.h"
#include "game/board/views/no_heart_view_data.h"
#include "game/board/views/result_view_data.h"
#include "game/menu/menu_events.h"
#include "game/modes/level_events.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "view_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Game::Board;
using Game::GuessFeedback;
using Game::LetterStatus;
using Ui::LurbinPanelIds;
namespace PanelSignals = Ui::PanelSignals;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class OfferViewTest : public ViewTest {
 protected:
  void OnRunStarted() override {
    ViewTest::OnRunStarted();
    // Records the id when a panel is requested, so a test can see the request itself and not only
    // its result.
    PanelSignals::ShowPanel->AddListener(
        {this, [this](const Ui::PanelShowRequest& request) { requested.push_back(request.panelId); }});
    Game::requestToShowSpecialOffer->RegisterListener({this, [this] { ++specialOffers; }});
  }

  /// What the mode does with an answer: it counts, and closes the panel.
  Callback Answer(int& count, std::string_view panelId) {
    // The id is copied into a string because the callback may run after the view passed in has
    // lost its text. The counter is held by reference and has to outlive the panel; the fixture's
    // own fields do.
    return {this, [&count, panelId = std::string(panelId)] {
              ++count;
              PanelSignals::HidePanel->Dispatch({panelId});
            }};
  }

  /// Taps as fast as a player could, from now until the panel has long gone.
  void Hammer(std::string_view button, double seconds = 2) {
    // Looks the button up again on each pass, because the panel may be hidden or destroyed in
    // between; a missing or inactive button is skipped. The click goes straight to the Button
    // component. Ad events are raised on each pass as well, so an ad started by this click is
    // finished at once, and a view that fails to unsubscribe would be rewarded twice.
    for (double time = 0; time < seconds; time += kFrameSeconds) {
      if (Node* node = Root().FindDescendant(button); node && node->IsActiveInHierarchy()) {
        node->Get<Button>()->OnPointerClicked({});
      }
      WatchAdToTheEnd();
      RunFrames();
    }
  }

  std::vector<std::string> requested;
  int accepted = 0;
  int declined = 0;
  int specialOffers = 0;
};

/// A guess of five letters, with a green at each of `greens`.
GuessFeedback Guess(std::initializer_list<int> greens) {
  // Indexes in `greens` have to lie between 0 and 4, since they address the five letters directly.
  GuessFeedback guess;
  for (int i = 0; i < 5; ++i) guess.push_back({LetterStatus::Wrong, u'A', i});
  for (const int green : greens) guess[green].letterStatus = LetterStatus::Correct;
  return guess;
}

// Makes a row of green letters only. A letter's place in the row may therefore differ from its
// index: Greens({3}) has one entry, at place 0, with index 3.
GuessFeedback Greens(std::initializer_list<int> indexes) {
  GuessFeedback guess;
  for (const int index : indexes) guess.push_back({LetterStatus::Correct, u'A', index});
  return guess;
}

TEST(ExtraGuessOfferTest, TheShareOfGreenPositionsIsRoundedHalfToEven) {
  const auto percent = [](const std::vector<GuessFeedback>& history, int length) {
    return NoGuessView::CalculatePercent(history, length);
  };
  // Position 0 is green in both guesses but counts once: positions 0 and 2 out of 5 make 40, where
  // counting letters would give 3.
  EXPECT_EQ(percent({Guess({0}), Guess({0, 2})}, 5), 40);
  // 1 of 8 is 12.5 and goes down to the even 12, while 3 of 8 is 37.5 and goes up to the even 38.
  // 1 of 6 is 16.67, no tie, and gives 17.
  EXPECT_EQ(percent({Greens({3})}, 8), 12);
  EXPECT_EQ(percent({Greens({1, 2, 5})}, 8), 38);
  EXPECT_EQ(percent({Greens({0})}, 6), 17);
  EXPECT_EQ(percent({}, 5), 0);
  // A word length of 0 gives 0 percent instead of a division by zero.
  EXPECT_EQ(percent({Guess({1})}, 0), 0);
}

TEST_F(OfferViewTest, ExtraGuessesAreSoldOnceHoweverOftenPayIsTapped) {
  // 400 coins would pay for two purchases of 150, so a second sale would show as a balance of 100
  // instead of 250.
  SetBalance(Type::Coin, 400);
  ShowPanel(LurbinPanelIds::NOGUESSVIEW, NoGuessViewData{.noThanks = Answer(declined, LurbinPanelIds::NOGUESSVIEW),
                                                         .extraGuess = Answer(accepted, LurbinPanelIds::NOGUESSVIEW),
                                                         .cost = 150,
                                                         .wordLength = 5,
                                                         .guessHistory = {Guess({0}), Guess({0, 2})}});
  EXPECT_THAT(Texts(), Contains(HasSubstr("40%")));
  EXPECT_THAT(Texts(), Contains("150"));
  Hammer("BuyButton");
  EXPECT_EQ(Balance(Type::Coin), 250);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(declined, 0);
  EXPECT_THAT(OpenPanels(), IsEmpty());
}

// The framework stops taps during the hide transition, but the view must not count on it.
TEST_F(OfferViewTest, APayTapWhileTheOffersLeaveTakesNothing) {
  // Enough for both offers together, 150 and 500, so a lack of coins cannot be what stops the
  // purchase.
  SetBalance(Type::Coin, 1000);
  ShowPanel(LurbinPanelIds::NOGUESSVIEW, NoGuessViewData{.extraGuess = Counter(accepted), .cost = 150});
  ShowPanel(LurbinPanelIds::MARATHONSAVESTREAK,
            MarathonSaveStreakViewData{.onSaveStreak = Counter(accepted), .currentStreak = 3, .cost = 500});
  for (const auto id : {LurbinPanelIds::NOGUESSVIEW, LurbinPanelIds::MARATHONSAVESTREAK}) {
    Node& view = Named(id);
    PanelSignals::HidePanel->Dispatch({id});
    // Raising onClick directly goes past the framework's own block. No frame runs after the hide
    // request, so the view still exists and has to refuse by itself.
    view.FindDescendant("BuyButton")->Get<Button>()->onClick.Raise();
  }
  EXPECT_EQ(Balance(Type::Coin), 1000);
  EXPECT_EQ(accepted, 0);
}

TEST_F(OfferViewTest, ClosingTheOfferDeclinesIt) {
  ShowPanel(LurbinPanelIds::NOGUESSVIEW, NoGuessViewData{.noThanks = Answer(declined, LurbinPanelIds::NOGUESSVIEW),
                                                         .extraGuess = Answer(accepted, LurbinPanelIds::NOGUESSVIEW),
                                                         .cost = 150});
  // The close button has no callback of its own; it ends in noThanks, just as a refusal does.
  Tap("CloseButton");
  RunFor(1);
  EXPECT_EQ(declined, 1);
  EXPECT_THAT(OpenPanels(), IsEmpty());
}

TEST_F(OfferViewTest, ShortOfCoinsTheOfferStaysUnderTheNoCoinView) {
  // 100 coins are less than the price of 150: nothing is taken, extraGuess is not called, and the
  // offer stays open below so that the player can return to it.
  SetBalance(Type::Coin, 100);
  ShowPanel(LurbinPanelIds::NOGUESSVIEW, NoGuessViewData{.extraGuess = Counter(accepted), .cost = 150});
  Tap("BuyButton");
  RunFor(1);
  EXPECT_EQ(accepted, 0);
  EXPECT_EQ(Balance(Type::Coin), 100);
  EXPECT_THAT(OpenPanels(), ElementsAre("NoGuessView", "NoCoinView"));
}

TEST_F(OfferViewTest, AWatchedAdGivesTheExtraGuessesForFree) {
  SetBalance(Type::Coin, 400);
  ShowPanel(LurbinPanelIds::NOGUESSVIEW,
            NoGuessViewData{.extraGuess = Answer(accepted, LurbinPanelIds::NOGUESSVIEW), .cost = 150});
  // The fixture reports a rewarded ad as ready, and Hammer plays it to the end. Although the ad
  // events are raised again on each frame, the reward may be given only once and no coins may
  // move.
  Hammer("AdButton");
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(Balance(Type::Coin), 400);
}

TEST_F(OfferViewTest, TheStreakIsKeptForItsPriceOnce) {
  SetBalance(Type::Coin, 800);
  ShowPanel(LurbinPanelIds::MARATHONSAVESTREAK,
            MarathonSaveStreakViewData{.onSaveStreak = Answer(accepted, LurbinPanelIds::MARATHONSAVESTREAK),
                                       .noThanks = Answer(declined, LurbinPanelIds::MARATHONSAVESTREAK),
                                       .currentStreak = 12,
                                       .cost = 500});
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"12", "500"}));
  // The view can be reached through ActiveInstance while it is open, and the pointer has to be
  // null again once it has closed, as checked at the end.
  ASSERT_NE(MarathonSaveStreakView::ActiveInstance(), nullptr);
  EXPECT_EQ(MarathonSaveStreakView::ActiveInstance()->CurrentStreak(), 12);
  EXPECT_EQ(MarathonSaveStreakView::ActiveInstance()->Cost(), 500);

  Hammer("BuyButton");
  // 800 less the price of 500 leaves 300.
  EXPECT_EQ(Balance(Type::Coin), 300);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(declined, 0);
  EXPECT_EQ(MarathonSaveStreakView::ActiveInstance(), nullptr);
}

TEST_F(OfferViewTest, ClosingTheSaveStreakOfferLetsTheStreakGo) {
  ShowPanel(LurbinPanelIds::MARATHONSAVESTREAK,
            MarathonSaveStreakViewData{.onSaveStreak = Answer(accepted, LurbinPanelIds::MARATHONSAVESTREAK),
                                       .noThanks = Answer(declined, LurbinPanelIds::MARATHONSAVESTREAK),
                                       .currentStreak = 3,
                                       .cost = 500});
  Tap("CloseButton");
  RunFor(1);
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(accepted, 0);
}

// No scenario of this tutorial is registered here, so it cannot start, and the panel lets go after its wait.
TEST_F(OfferViewTest, TheSaveStreakOfferWaitsForItsTutorialToHaveItsTurn) {
  Prefs::SetString("BH_Analytics_InstallationBuild", "100");
  // The manager has to exist before the offer opens, because the offer holds back its answers for
  // the tutorial.
  Root().AddChild("Tutorial").Add<Meta::Tutorial::TutorialManager>();
  SetBalance(Type::Coin, 800);
  // Dispatches the signal and runs only a few frames, so that the checks below happen before the
  // lesson has begun.
  const auto show = [this] {
    Ui::PanelSignals::ShowPanel->Dispatch(
        {LurbinPanelIds::MARATHONSAVESTREAK,
         MarathonSaveStreakViewData{.onSaveStreak = Answer(accepted, LurbinPanelIds::MARATHONSAVESTREAK),
                                    .noThanks = Answer(declined, LurbinPanelIds::MARATHONSAVESTREAK),
                                    .currentStreak = 3,
                                    .cost = 500}});
    RunFrames();
  };
  show();
  for (const char* button : {"BuyButton", "NoThanksButton", "CloseButton"}) {
    // Raises the click directly, so that the view itself has to ignore it even if something lies
    // over the button. The back key is tried as well, since it is another way to close the panel.
    Named(button).Get<Button>()->onClick.Raise();
  }
  PressKey(Key::Back);
  EXPECT_EQ(accepted + declined, 0);
  EXPECT_EQ(Balance(Type::Coin), 800);

  // The lesson explains the offer first; the offer answers once the lesson is over.
  RunFor(0.5);
  ASSERT_TRUE(Meta::Tutorial::TutorialManager::Instance()->IsPlaying(Meta::Tutorial::TutorialId::MarathonSaveStreak));
  // While the lesson is playing, the buttons still do nothing.
  Named("NoThanksButton").Get<Button>()->onClick.Raise();
  EXPECT_EQ(declined, 0);
  Meta::Tutorial::TutorialManager::Instance()->SkipCurrentTutorial();
  RunFor(0.5);
  // A real tap this time: after the lesson the button must be reachable as well as answered.
  Tap("NoThanksButton");
  EXPECT_EQ(declined, 1);
}

TEST_F(OfferViewTest, ALostStreakIsBoughtBackOnceOrDeclinedForFree) {
  SetBalance(Type::Coin, 300);
  ShowPanel(LurbinPanelIds::MARATHONRESTORESTREAK, RestoreStreakDataModel{.streakToRestore = 7,
                                                                          .cost = 100,
                                                                          .onAcceptCallback = Counter(accepted),
                                                                          .onDeclineCallback = Counter(declined)});
  EXPECT_THAT(Texts(), Contains(HasSubstr("streak of 7")));
  // These callbacks only count, so the empty panel list afterwards shows that this view closes
  // itself. 300 coins would cover three purchases of 100, and just one may be made.
  Hammer("BuyButton");
  EXPECT_EQ(Balance(Type::Coin), 200);
  EXPECT_EQ(accepted, 1);
  EXPECT_THAT(OpenPanels(), IsEmpty());

  ShowPanel(LurbinPanelIds::MARATHONRESTORESTREAK, RestoreStreakDataModel{.streakToRestore = 7,
                                                                          .cost = 100,
                                                                          .onAcceptCallback = Counter(accepted),
                                                                          .onDeclineCallback = Counter(declined)});
  // Declining is protected against repeated taps too: it is reported once and leaves the balance
  // at 200.
  Hammer("NoThanksButton");
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(Balance(Type::Coin), 200);
}

TEST_F(OfferViewTest, HeartsAreBoughtWithCoinsWhenThereAreEnough) {
  SetBalance(Type::Coin, 400);
  SetBalance(Type::Heart, 0);
  // The data carries no callbacks: the view takes the coins, adds the hearts and closes by itself.
  ShowPanel(LurbinPanelIds::NOHEARTVIEW, NoHeartViewData{.heartToAdd = 5, .cost = 500});
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"+5", "500"}));
  Tap("BuyButton");
  RunFor(1);
  EXPECT_EQ(Balance(Type::Heart), 0);
  EXPECT_THAT(OpenPanels(), ElementsAre("NoHeartView", "NoCoinView"));
  // Hides only the upper panel; the heart offer below is still open and is used for the second
  // attempt.
  PanelSignals::HidePanel->Dispatch({LurbinPanelIds::NOCOINVIEW});

  SetBalance(Type::Coin, 1200);  // enough for two, so that a second tap would show
  Hammer("BuyButton");
  // 1200 less 500 leaves 700; a second purchase would leave 200 and 10 hearts.
  EXPECT_EQ(Balance(Type::Coin), 700);
  EXPECT_EQ(Balance(Type::Heart), 5);
  EXPECT_THAT(OpenPanels(), IsEmpty());
}

TEST_F(OfferViewTest, LeavingTheNoCoinViewAsksOnceForASpecialOffer) {
  ShowPanel(LurbinPanelIds::NOCOINVIEW);
  // Two taps and the back key all ask to leave during the same visit, and together they may raise
  // one request.
  Tap("NotNowButton");
  Tap("NotNowButton");
  PressKey(Key::Back);
  RunFor(1);
  EXPECT_EQ(specialOffers, 1);
  EXPECT_THAT(OpenPanels(), IsEmpty());

  // Each visit asks again, unless it went to the shop.
  ShowPanel(LurbinPanelIds::NOCOINVIEW);
  Tap("NotNowButton");
  RunFor(1);
  EXPECT_EQ(specialOffers, 2);
  ShowPanel(LurbinPanelIds::NOCOINVIEW);
  Tap("ShopButton");
  RunFor(1);
  EXPECT_THAT(requested, Contains("ShopInGameView"));
  // Back leaves the shop and the next tap leaves the no coin view. The count stays at 2 because
  // this visit led to the shop.
  PressKey(Key::Back);
  RunFor(1);
  Tap("NotNowButton");
  RunFor(1);
  EXPECT_EQ(specialOffers, 2);
}

class FailedViewTest : public OfferViewTest {
 protected:
  void ShowLoss(std::string_view id, Ui::PanelData data) {
    // The panel data has no field for the word here, so the level is set before the panel opens
    // for the view to read it from there.
    Game::loadLevelVariable->SetValue({.CurrentWord = u"SALT", .MaxAttempts = 6, .WordLength = 4});
    ShowPanel(id, std::move(data));
  }
};

// Trying a Journey level again plays the same word, so its view keeps it hidden; a Marathon round after a loss has
// another word, so its view tells the lost one.
TEST_F(FailedViewTest, OnlyTheMarathonsTellsTheWordAndCloseLeavesLikeHome) {
  ShowLoss(LurbinPanelIds::MARATHONFAILEDVIEW, MarathonLoseViewData{});
  EXPECT_THAT(Texts(), testing::IsSupersetOf({"The word was", "S", "A", "L", "T"}));
  // The first panel has to be gone before the next check, or its letter S would still be among the
  // texts.
  PanelSignals::HidePanel->Dispatch({LurbinPanelIds::MARATHONFAILEDVIEW});
  RunFor(1);
  ShowLoss(LurbinPanelIds::JOURNEYFAILEDVIEW,
           JourneyLoseViewData{{.onRetry = Counter(accepted), .onExit = Counter(declined)}});
  // Contains compares whole labels, so "S" matches only a letter tile and not the sentences around
  // it.
  EXPECT_THAT(Texts(), testing::AllOf(Contains("The word is still hidden. Give it another go!"),
                                      Not(Contains("The word was")), Not(Contains("S"))));
  // The callbacks only count, so the panel stays open and takes three taps: one retry, and two
  // exits from home and close.
  Tap("RetryButton");
  Tap("HomeButton");
  Tap("CloseButton");
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(declined, 2);
}

TEST_F(FailedViewTest, EachModeOpensItsOwnAndOtherDataDoesNothing) {
  // Data of the other mode is ignored, and its onExit is never called; the same panel with its own
  // data reports the exit.
  ShowLoss(LurbinPanelIds::MARATHONFAILEDVIEW, JourneyLoseViewData{{.onExit = Counter(declined)}});
  Tap("HomeButton");
  EXPECT_EQ(declined, 0);
  PanelSignals::HidePanel->Dispatch({LurbinPanelIds::MARATHONFAILEDVIEW});
  RunFor(1);
  ShowLoss(LurbinPanelIds::MARATHONFAILEDVIEW, MarathonLoseViewData{{.onExit = Counter(declined)}});
  Tap("HomeButton");
  EXPECT_EQ(declined, 1);
}

class PreviewTest : public ViewTest {
 protected:
  // Gives the five colours different values, so that a cell's colour alone tells which status it
  // shows.
  ExtraGuessPreview& AddPreview(Vec2 size) {
    Node& node = Stage().AddChild("Preview").SetSize(size);
    return node.Add<ExtraGuessPreview>({.wrongColor = Color::Hex(0x3F3E45),
                                        .correctColor = Color::Hex(0x2BD106),
                                        .wrongPlaceColor = Color::Hex(0xFFAA01),
                                        .emptyColor = Color::Hex(0xB5B4C4),
                                        .bonusColor = Color::Hex(0xFFC12A)});
  }

  // Lists the history rows before the bonus rows, each layer in child order.
  static std::vector<std::string> Rows() {
    std::vector<std::string> rows;
    for (const char* layer : {"HistoryRows", "BonusRows"}) {
      for (const Node* row : Named(layer).Children()) rows.push_back(row->Name());
    }
    return rows;
  }
};

TEST_F(PreviewTest, TheLastThreeGuessesStandAboveTheTwoRowsOnOffer) {
  ExtraGuessPreview& preview = AddPreview({300, 300});
  RunFrames();
  // Six guesses go in and three rows come out, numbered from 1 again. With the two bonus rows that
  // makes the 5 rows and 4 gaps in the height sum below.
  preview.Show(std::vector(6, Guess({1})), 5, false);
  EXPECT_THAT(Rows(), ElementsAre("Guess_1", "Guess_2", "Guess_3", "BonusGuess_1", "BonusGuess_2"));
  EXPECT_EQ(Named("Cell_1").Size(), Vec2(44));  // Height-bound: (252 - 4 × 8) / 5.

  // Without a history and a word length there is still one guess row, and it falls back to 5
  // cells.
  preview.Show({}, 0, false);
  EXPECT_THAT(Rows(), ElementsAre("Guess_1", "BonusGuess_1", "BonusGuess_2"));
  EXPECT_EQ(Named("Guess_1").Children().size(), 5u);

  preview.Clear();
  // The board is looked for only after frames have run, which gives the node tree time to drop it.
  RunFrames();
  EXPECT_EQ(Root().FindDescendant("ExtraGuessBoard"), nullptr);
}

TEST_F(PreviewTest, TheTestPreviewShowsTheLastThreeOfItsSixRows) {
  ExtraGuessPreview& preview = AddPreview({600, 600});
  RunFrames();
  preview.ShowTestPreview();
  EXPECT_THAT(Rows(), ElementsAre("Guess_1", "Guess_2", "Guess_3", "BonusGuess_1", "BonusGuess_2"));
  const std::array statuses{LetterStatus::Correct, LetterStatus::Wrong};
  // The place in the list becomes the letter's index, and the letter itself is left as 0.
  EXPECT_THAT(ExtraGuessPreview::CreateTestRow(statuses),
              ElementsAre(Game::WordLetterValidationData{LetterStatus::Correct, 0, 0},
                          Game::WordLetterValidationData{LetterStatus::Wrong, 0, 1}));
}

TEST_F(PreviewTest, APersianGuessStartsAtTheRightAsOnTheBoard) {
  ExtraGuessPreview& preview = AddPreview({300, 300});
  RunFrames();
  // Finds the cell anew on each call, so a colour read after the second Show cannot come from a
  // node kept from the first.
  const auto colourOf = [](const char* cell) {
    return Named("Guess_1").FindDescendant(cell)->Get<Shape>()->GetColor();
  };
  // The first letter is green, found by its index; the second, by its place alone.
  GuessFeedback guess{{LetterStatus::Correct, u'A', 0}, {LetterStatus::OnWrongPlace, u'B', -1}};
  for (int i = 2; i < 5; ++i) guess.push_back({LetterStatus::Wrong, u'C', i});
  preview.Show({{guess}}, 5, false);
  EXPECT_EQ(colourOf("Cell_1"), Color::Hex(0x2BD106));
  EXPECT_EQ(colourOf("Cell_2"), Color::Hex(0xFFAA01));
  EXPECT_EQ(colourOf("Cell_5"), Color::Hex(0x3F3E45));

  // Right to left mirrors the cells: the letter at place 0 moves from Cell_1 to Cell_5, place 1 to
  // Cell_4, and place 4 to Cell_1.
  preview.Show({{guess}}, 5, true);
  EXPECT_EQ(colourOf("Cell_5"), Color::Hex(0x2BD106));
  EXPECT_EQ(colourOf("Cell_4"), Color::Hex(0xFFAA01));
  EXPECT_EQ(colourOf("Cell_1"), Color::Hex(0x3F3E45));
}

TEST_F(PreviewTest, AStatusIsFoundByIndexAndElseByPlace) {
  const GuessFeedback row{{LetterStatus::Correct, u'A', 2}, {LetterStatus::Wrong, u'B', 0}};
  // Index 2 belongs to the entry at place 0, and this match comes before the place. No entry has
  // index 1, so the entry at place 1 answers, although its index is 0. For 4 neither exists, and
  // the result is empty.
  EXPECT_EQ(ExtraGuessPreview::GetStatus(row, 2), LetterStatus::Correct);
  EXPECT_EQ(ExtraGuessPreview::GetStatus(row, 1), LetterStatus::Wrong);
  EXPECT_EQ(ExtraGuessPreview::GetStatus(row, 4), std::nullopt);
  EXPECT_EQ(ExtraGuessPreview::GetStatus({}, 0), std::nullopt);
  EXPECT_EQ(ExtraGuessPreview::ResolveWordLength({}, 0), 5);
  EXPECT_EQ(ExtraGuessPreview::ResolveWordLength({{Guess({}), {}}}, 0), 5);
  // With no length given, the seven letters of the row decide; 5 is only the fallback when there
  // is nothing to measure.
  EXPECT_EQ(ExtraGuessPreview::ResolveWordLength({{Greens({0, 1, 2, 3, 4, 5, 6})}}, 0), 7);
}

}  // namespace
}  // namespace Brackenhold::Testing
