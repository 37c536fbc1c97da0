// The first lesson, played from a fresh profile through the real screens.
#include <fmt/format.h>

#include <algorithm>
#include <vector>

#include "drive/monkey.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "game/board/grid/new_words_table.h"
#include "game/modes/level_events.h"
#include "game/resources/resource_variable.h"
#include "game/words/word_lists.h"
#include "journeys/economy_journey_test.h"
#include "journeys/journey_test.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "platform/ads/banner_area.h"

namespace Brackenhold::Testing {
namespace {

using Game::Board::NewWordsTable;
using Meta::Tutorial::TutorialManager;
using OnScreen::Reaches;

/// Reads the guide's lines as a player would: each to its end, and then a tap on continue.
template <class Base>
class LessonReader : public Base {
 protected:
  /// Waits for the guide's next line to be typed out, and goes on.
  void Continue() {
    this->player->Until([this] { return IsLineShown() && Reaches("ContinueButton") && Line() != _lastLine; },
                        "the guide's next line");
    _lastLine = Line();
    // A reader takes a moment; a tap in the very frame the typing ends would come before the guide listens.
    this->player->Wait(0.3);
    this->player->Tap("ContinueButton");
  }

  void Continue(int lines) {
    for (int line = 0; line < lines; ++line) Continue();
  }

  /// Waits until the guide has asked for something and waits for the player instead of a tap on continue.
  void AwaitTurn(std::string_view what) {
    this->player->Until([] { return IsLineShown() && !Reaches("ContinueButton"); }, what);
    _lastLine = Line();
  }

  /// Waits until the guide asks for a word, and types it.
  void Answer(std::string_view word) {
    AwaitTurn("the guide's question");
    this->player->Guess(word);
  }

  static std::string Line() {
    const Node* bubble = Scenes::Everything().FindDescendant("Bubble");
    const Label* line = bubble ? bubble->GetInChildren<Label>() : nullptr;
    return line ? line->Text() : std::string();
  }

  static bool IsBubbleShown() {
    const Node* bubble = Scenes::Everything().FindDescendant("Bubble");
    return bubble && bubble->IsActiveInHierarchy();
  }

  static bool IsLineShown() {
    const Node* bubble = Scenes::Everything().FindDescendant("Bubble");
    const Label* line = bubble && bubble->IsActiveInHierarchy() ? bubble->GetInChildren<Label>() : nullptr;
    return line && line->VisibleCharacters() >= line->CharacterCount();
  }

  /// The guide's hand points at what the player is to tap.
  static bool IsPointing() {
    const Node* hand = Scenes::Everything().FindDescendant("Hand");
    return hand && hand->IsActiveInHierarchy();
  }

  static bool IsLessonOver() { return !TutorialManager::Instance()->IsTutorialPlaying(); }

  static int FilledRows() {
    const NewWordsTable* grid = Scenes::Find<NewWordsTable>();
    return grid ? grid->GetLastFilledWordIndex() + 1 : 0;
  }

 private:
  std::string _lastLine;
};

class TutorialJourneyTest : public LessonReader<JourneyTest> {
 protected:
  /// From the language choice through the welcome to the first level, whose lesson then begins.
  void PlayFirstLevel(bool persian = false) {
    player->TapWhenReady(persian ? "PersianButton" : "EnglishButton");
    player->Until("Menu");
    Scenes::Loaded().Add({this, [this](const Scene& scene) { loadedScenes.push_back(scene.name); }});
    player->Until("TutorView");
    Continue(2);
    player->Until([] { return IsLineShown() && IsPointing() && Reaches("JourneyButton"); },
                  "the pointed Journey button");
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    player->Until("TutorView");
  }

  std::vector<std::string> loadedScenes;
};

TEST_F(TutorialJourneyTest, TheWelcomeLeadsToTheFirstLessonWhichTakesOnlyItsWordsAndEndsInTheWinView) {
  PlayFirstLevel();
  EXPECT_EQ(Prefs::GetInt("TutorialState_MenuFirstLaunch"), 1);
  EXPECT_THAT(loadedScenes, testing::ElementsAre("Main"));
  EXPECT_EQ(Game::loadLevelVariable->Value().CurrentLevel, 1);
  for (int line = 0; line < 3; ++line) Continue();

  // Another word of the dictionary is refused and fills no row.
  Answer("SAIL");
  EXPECT_EQ(FilledRows(), 0);
  player->Until(IsLineShown, "the correction");
  EXPECT_TRUE(Shows("SAIL is a fine word, but let's try SLIM for now."));
  Answer("SLIM");
  EXPECT_EQ(FilledRows(), 1);
  for (int line = 0; line < 6; ++line) Continue();
  Answer("SAIL");
  EXPECT_EQ(FilledRows(), 2);
  Continue();
  Continue();

  // Alone now: the overlay is gone, and the win waits for the guide's closing lines.
  player->Until([] { return Reaches("PauseButton"); }, "free play");
  player->Guess("SALT");
  player->Until("TutorView");
  for (int line = 0; line < 3; ++line) Continue();
  player->Until("JourneyWinView");
  EXPECT_EQ(Prefs::GetInt("TutorialState_FirstGameRules"), 1);
}

// A lesson talks to a player who can see the board: the first one waits for the loading screen to go, and its bubble
// pops in whole on the screen and then types its line.
TEST_F(TutorialJourneyTest, TheFirstLessonWaitsForTheLoadingScreenAndItsBubbleIsNeverCutOff) {
  player->TapWhenReady("EnglishButton");
  player->Until("TutorView");
  Continue(2);
  player->Until([] { return IsLineShown() && IsPointing() && Reaches("JourneyButton"); }, "the pointed Journey button");
  player->Tap("JourneyButton");
  player->Until("Main");
  const auto active = [](std::string_view name, std::string_view within = {}) -> const Node* {
    const Node* parent = within.empty() ? &Scenes::Everything() : Scenes::Everything().FindDescendant(within);
    const Node* node = parent ? parent->FindDescendant(name) : nullptr;
    return node && node->IsActiveInHierarchy() ? node : nullptr;
  };
  int framesWithBubble = 0;
  for (int frame = 0; frame < 240; ++frame) {
    player->device.RunFrame();
    if (active("SplashScreenView")) {
      EXPECT_FALSE(active("Overlay", "TutorView") || active("GuideBody")) << "frame " << frame;
    }
    const Node* bubble = active("Bubble");
    if (!bubble || bubble->Scale().x <= 0) continue;
    ++framesWithBubble;
    const Rect bounds = bubble->WorldBounds();
    EXPECT_GE(bounds.min.x, 0) << "frame " << frame;
    EXPECT_LE(bounds.max.x, 1170) << "frame " << frame;
  }
  EXPECT_GT(framesWithBubble, 30);
}

// A prize that waits at the start and the welcome come one after the other, never the guide over the popup or under
// it: the week's prize, readied under the loading screen of the first start, is claimed first, and then Hoopoe speaks.
TEST_F(TutorialJourneyTest, TheWeeksPrizeWaitingAtTheFirstStartIsClaimedBeforeTheWelcome) {
  Prefs::SetInt("WeeklyRewardQueuedAmount", 1000);
  player->TapWhenReady("EnglishButton");
  player->Until("ClaimRewardView");
  for (int frame = 0; frame < 300; ++frame) {
    player->device.RunFrame();
    ASSERT_FALSE(OnScreen::IsOpen("TutorView")) << "the guide over the prize, frame " << frame;
  }
  EXPECT_TRUE(Reaches("ClaimButton"));
  const int coins = StoredBalance("Coin");
  player->TapWhenReady("ClaimButton");
  player->Until("TutorView", 10);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  EXPECT_EQ(StoredBalance("Coin"), coins + 1000);
  EXPECT_EQ(Prefs::GetInt("WeeklyRewardQueuedAmount"), 0);
  Continue(2);
  player->Until([] { return IsLineShown() && IsPointing() && Reaches("JourneyButton"); }, "the pointed Journey button");
}

TEST_F(TutorialJourneyTest, APersianLossInTheLessonGivesBackFourGuessesUntilTheWordIsFound) {
  PlayFirstLevel(true);
  for (int line = 0; line < 3; ++line) Continue();
  Answer("بزرگ");
  for (int line = 0; line < 6; ++line) Continue();
  Answer("بارز");
  Continue();
  Continue();
  player->Until([] { return Reaches("PauseButton"); }, "free play");
  for (const char* word : {"مادر", "دریا", "دشمن", "دنیا"}) player->Guess(word);

  // No loss view: the guide speaks instead, and the board keeps the two lesson rows.
  player->Until([] { return Reaches("ContinueButton"); }, "the loss lines");
  EXPECT_EQ(FilledRows(), 6);
  player->Until(IsLineShown, "the first loss line");
  EXPECT_TRUE(Shows("ای وای، هر شش حدس تمام شد."));
  for (int line = 0; line < 3; ++line) Continue();
  player->Until([] { return Reaches("PauseButton"); }, "free play again");
  EXPECT_EQ(FilledRows(), 2);
  EXPECT_EQ(std::ranges::count(OnScreen::Panels(), "JourneyFailedView"), 0);
  player->Guess("بازی");
  player->Until("TutorView");
  for (int line = 0; line < 3; ++line) Continue();
  player->Until("JourneyWinView");
  EXPECT_EQ(Prefs::GetInt("TutorialState_FirstGameRules"), 1);
}

TEST_F(TutorialJourneyTest, AGameKilledInTheLessonStartsItAgainOnAnEmptyBoard) {
  PlayFirstLevel();
  Continue(3);
  Answer("SLIM");
  ASSERT_EQ(FilledRows(), 1);
  player->device.Restart();
  player->Until("Menu");
  player->TapWhenReady("JourneyButton");
  player->Until("TutorView");
  player->Wait(1);
  EXPECT_EQ(FilledRows(), 0);
  EXPECT_EQ(Prefs::GetInt("TutorialState_FirstGameRules"), 0);
}

/// The first lesson on the shortest phone, a middle one and the tallest, in both languages.
class FirstLessonJourneyTest : public TutorialJourneyTest,
                               public testing::WithParamInterface<EveryShapeJourneyTest::ParamType> {
 protected:
  FirstLessonJourneyTest() { UsePhone({.windowSize = std::get<1>(GetParam())}); }

  static bool Persian() { return std::get<0>(GetParam()) == std::string_view("Persian"); }
  static std::string FirstGuess() { return Persian() ? "بزرگ" : "SLIM"; }
  static std::string SecondGuess() { return Persian() ? "بارز" : "SAIL"; }

  /// A part of the lesson's panel that shows, or null.
  static const Node* Lesson(std::string_view part) {
    const Node* panel = Scenes::Everything().FindDescendant("TutorView");
    const Node* node = panel ? panel->FindDescendant(part) : nullptr;
    return node && node->IsActiveInHierarchy() ? node : nullptr;
  }

  static float Distance(const Rect& a, const Rect& b) { return glm::distance(a.Center(), b.Center()); }

  /// Where the player's finger finds a button of the bubble.
  static std::optional<Rect> ButtonPlace(std::string_view button) {
    if (!Reaches(button)) return std::nullopt;
    return Lesson(button)->WorldBounds();
  }
};

// A player who reads a line and then taps Next finds the next line's Next, and Skip, under the same finger while the
// guide keeps its place: the bubble keeps its size from a short line to a long one.
TEST_P(FirstLessonJourneyTest, NextAndSkipStayUnderTheFingerFromLineToLine) {
  PlayFirstLevel(Persian());
  struct Tapped {
    Rect next;
    std::optional<Rect> skip;
    bool wholeGuide;
  };
  std::optional<Tapped> last;
  int linesCompared = 0;
  const auto readLines = [&](int count) {
    for (int line = 0; line < count; ++line) {
      player->Until([] { return IsLineShown() && Reaches("ContinueButton"); }, "the guide's next line");
      player->Wait(0.5);  // the guide has come to rest
      const Tapped here{*ButtonPlace("ContinueButton"), ButtonPlace("SkipButton"), Lesson("GuideBody") != nullptr};
      if (last && last->wholeGuide == here.wholeGuide) {
        ++linesCompared;
        EXPECT_LT(Distance(here.next, last->next), 1) << "Next moved under the finger, to: " << Line();
        ASSERT_EQ(here.skip.has_value(), last->skip.has_value()) << Line();
        if (here.skip) EXPECT_LT(Distance(*here.skip, *last->skip), 1) << "Skip moved under the finger, to: " << Line();
      }
      last = here;
      Continue();
    }
  };
  readLines(3);
  Answer(FirstGuess());
  last.reset();
  readLines(6);
  Answer(SecondGuess());
  last.reset();
  readLines(2);
  EXPECT_GE(linesCompared, 7);
}

// The menu's line that points at Journey shows Next while it is typed, so that a tap shows it whole, and takes Next
// away once it is said, as it waits for the tap on Journey: Skip stays where it stood and does not slide into the room.
TEST_P(FirstLessonJourneyTest, SkipStaysPutWhenALineTakesNextAway) {
  player->TapWhenReady(Persian() ? "PersianButton" : "EnglishButton");
  player->Until("TutorView");
  Continue(2);
  const std::string before = Line();
  player->Until([&] { return Line() != before && Reaches("ContinueButton"); }, "the pointed Journey, typed");
  // Skip's place from the corner of the bubble where its line begins: the bubble's width follows the guide's place,
  // which the pointed target may change as Next goes, and Skip stands at the start of the row whatever the width.
  const auto skipFromLineStart = [] {
    const Rect skip = *ButtonPlace("SkipButton");
    const Rect bubble = Lesson("Bubble")->WorldBounds();
    const auto fromStart = [&](float x) { return Persian() ? bubble.max.x - x : x - bubble.min.x; };
    return Rect{{fromStart(skip.min.x), skip.min.y - bubble.min.y}, {fromStart(skip.max.x), skip.max.y - bubble.min.y}};
  };
  Rect besideNext;
  int framesWithNext = 0;
  for (; Reaches("ContinueButton"); ++framesWithNext) {
    besideNext = skipFromLineStart();
    player->device.RunFrame();
  }
  ASSERT_GT(framesWithNext, 10);
  ASSERT_TRUE(IsLineShown());
  EXPECT_LT(Distance(skipFromLineStart(), besideNext), 1) << "Skip slid into the room that Next left";
}

// A line that asks the player to act takes Next away once it is said, and keeps Skip, in both languages alike: while
// the player types the word and while it is revealed, the lesson can still be left.
TEST_P(FirstLessonJourneyTest, ALineThatAsksForAWordKeepsSkipWhileThePlayerTypesIt) {
  PlayFirstLevel(Persian());
  Continue(3);
  AwaitTurn("the first word asked for");
  const std::u32string word = Text::ToUtf32(FirstGuess());
  for (const char32_t letter : word) {
    EXPECT_TRUE(Reaches("SkipButton")) << "before typing " << Text::ToUtf8(letter);
    EXPECT_FALSE(Reaches("ContinueButton"));
    player->Type(Text::ToUtf8(letter));
    player->Wait(0.3);
  }
  EXPECT_TRUE(Reaches("SkipButton")) << "with the word typed";
  player->Tap("SubmitButton");
  while (OnScreen::IsBoardBusy()) {
    EXPECT_TRUE(Reaches("SkipButton")) << "while the word is revealed";
    player->Wait(0.1);
  }
  EXPECT_EQ(FilledRows(), 1);
}

// The praise for the first word flies through the board's middle while the guide congratulates: where it holds still
// to be read, the guide and its bubble stand aside from it.
TEST_P(FirstLessonJourneyTest, ThePraiseForTheFirstWordIsNeverUnderTheGuide) {
  PlayFirstLevel(Persian());
  Continue(3);
  Answer(FirstGuess());
  int framesStill = 0;
  int framesChecked = 0;
  std::optional<Rect> last;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    player->device.RunFrame();
    const Node* praise = Scenes::Everything().FindDescendant("Compliment");
    if (!praise || !praise->IsActiveInHierarchy() || praise->Get<Group>()->Opacity() < 0.99f) {
      last.reset();
      continue;
    }
    framesStill = last == praise->WorldBounds() ? framesStill + 1 : 0;
    last = praise->WorldBounds();
    // A quarter of a second for the guide to glide aside.
    if (framesStill < 16) continue;
    ++framesChecked;
    for (const char* part : {"GuideHead", "Bubble"}) {
      const Node* guide = Lesson(part);
      EXPECT_FALSE(guide && guide->WorldBounds().Overlaps(*last)) << part << " over the praise, frame " << frame;
    }
  }
  EXPECT_GT(framesChecked, 30) << "the praise was read";
}

INSTANTIATE_TEST_SUITE_P(, FirstLessonJourneyTest, EveryShapeJourneyTest::Cases(), EveryShapeJourneyTest::NameOf);

/// On the third level, with one of each hint in stock and the earlier lessons behind.
class AbilitiesJourneyTest : public LessonReader<JourneyTest> {
 protected:
  AbilitiesJourneyTest() {
    BeAnEnglishPlayerPastTheLessons();
    Prefs::DeleteKey("TutorialState_Abilities");
    AtJourneyLevel(3);
    SetBalance("Coin", 500);
    SetBalance("Hint", 1);
    SetBalance("Remove_Letter", 1);
  }

  void PlayThirdLevel() {
    player->Until("Menu");
    player->TapWhenReady("JourneyButton");
    player->Until("TutorView");
  }

  static int Stock(Game::ResourceType type) { return Game::VariableOf(type).Value().currentValue; }
};

TEST_F(AbilitiesJourneyTest, OnlyTheDartThenOnlyTheLampWorksAndEachRewardComesOnce) {
  PlayThirdLevel();
  Continue();
  Continue();
  AwaitTurn("the dart's turn");
  EXPECT_TRUE(Reaches("DartButton"));
  EXPECT_FALSE(Reaches("LampButton"));
  player->Tap("DartButton");
  EXPECT_EQ(Stock(Game::ResourceType::RemoveLetter), 0);
  Continue();
  Continue();
  AwaitTurn("the lamp's turn");
  EXPECT_TRUE(Reaches("LampButton"));
  EXPECT_FALSE(Reaches("DartButton"));
  player->Tap("LampButton");
  EXPECT_EQ(Stock(Game::ResourceType::Hint), 0);
  for (int line = 0; line < 3; ++line) Continue();
  player->Until(IsLessonOver, "the lesson's end");
  player->Wait(0.5);
  EXPECT_EQ(Prefs::GetInt("TutorialState_Abilities"), 1);
  EXPECT_EQ(Stock(Game::ResourceType::RemoveLetter), 1);
  EXPECT_EQ(Stock(Game::ResourceType::Hint), 1);
  // Uses inside the lesson are not the player's own discoveries.
  EXPECT_EQ(Prefs::GetInt("TutorialAbilityUsed_Dart"), 0);
}

TEST_F(AbilitiesJourneyTest, SkippingTheLessonAsksFirstAndGrantsNothing) {
  PlayThirdLevel();
  player->TapWhenReady("SkipButton");
  player->TapWhenReady("ConfirmButton");
  player->Until(IsLessonOver, "the lesson's end");
  player->Wait(3);
  EXPECT_EQ(Prefs::GetInt("TutorialState_Abilities"), 2);
  EXPECT_EQ(Stock(Game::ResourceType::RemoveLetter), 1);
  EXPECT_EQ(Stock(Game::ResourceType::Hint), 1);
  EXPECT_THAT(OnScreen::Buttons(), testing::Contains("LampButton")) << testing::PrintToString(OnScreen::Panels());
}

// A player who says no and then thinks better of it taps skip while the first question still fades away: the second
// question is the one in front, and the lesson's end leaves neither behind.
TEST_F(AbilitiesJourneyTest, SkippingAgainWhileTheFirstQuestionFadesAsksInFrontAndLeavesNoQuestionBehind) {
  PlayThirdLevel();
  player->TapWhenReady("SkipButton", 10);
  player->TapWhenReady("CancelButton");
  player->Tap("SkipButton");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Buttons(), testing::Not(testing::Contains("SkipButton"))) << "The question is not in front";
  if (Reaches("SkipButton")) player->Tap("SkipButton");
  player->TapWhenReady("ConfirmButton", 2);
  player->Until(IsLessonOver, "the lesson's end");
  player->Wait(3);
  EXPECT_THAT(OnScreen::Panels(), testing::Not(testing::Contains("ConfirmView")));
  EXPECT_THAT(OnScreen::Buttons(), testing::Contains("LampButton")) << testing::PrintToString(OnScreen::Panels());
}

/// A Marathon player who has not met its lessons yet.
class MarathonLessonsJourneyTest : public LessonReader<EconomyJourneyTest> {
 protected:
  MarathonLessonsJourneyTest() {
    AtJourneyLevel(10);
    SetBalance("Coin", 2000);
    for (const char* lesson : {"MarathonFirstWin", "MarathonSkipAbility", "MarathonSaveStreak"}) {
      Prefs::DeleteKey(std::string("TutorialState_") + lesson);
    }
  }

  /// From the menu into the Marathon, past the win of its first word and the lesson that the win plays: the streak,
  /// then the leaderboard button beside the home button.
  void WinTheFirstRound() {
    OpenMenu();
    player->TapWhenReady("MarathonButton");
    player->Until("Main");
    WaitForBoard();
    Guess(EconomyJourneyTest::Answer());
    player->Until("MarathonWinView");
    player->Until("TutorView", 10);
    Continue(4);
    player->Until(IsLessonOver, "the first win's lesson");
    EXPECT_EQ(Prefs::GetInt("TutorialState_MarathonFirstWin"), 1);
    player->TapWhenReady("NextButton");
  }

  /// Marathon words of the answer's length that are not the answer.
  void Miss(int count) {
    const std::u16string answer = EconomyJourneyTest::Answer();
    const bool persian = Localization::Language() == Localization::kPersian;
    auto& words = persian ? Game::WordLists::marathonPersianLevelWordsVariable
                          : Game::WordLists::marathonEnglishLevelWordsVariable;
    for (const std::string& word : words->Value()) {
      const std::u16string guess = Text::ToUtf16(word);
      if (guess.size() != answer.size() || guess == answer) continue;
      Guess(guess);
      if (--count == 0) return;
    }
  }

  static int LessonsHeard() {
    return Prefs::GetInt("TutorialState_MarathonFirstWin") + Prefs::GetInt("TutorialState_MarathonSkipAbility") +
           Prefs::GetInt("TutorialState_MarathonSaveStreak");
  }
};

TEST_F(MarathonLessonsJourneyTest, TheLastGuessAndTheSaveOfferEachExplainThemselvesOnce) {
  WinTheFirstRound();
  WaitForBoard();

  // One guess left on a streak: the skip is shown, not used.
  Miss(5);
  player->Until("TutorView");
  Continue(4);
  player->Until(IsLessonOver, "the skip's lesson");
  EXPECT_EQ(Prefs::GetInt("TutorialState_MarathonSkipAbility"), 1);
  Miss(1);
  player->Until("NoGuessView");
  player->TapWhenReady("NoThanksButton");
  player->Until("MarathonSaveStreak");
  player->Until("TutorView");
  player->Until(IsLineShown, "the first line on the offer");
  EXPECT_TRUE(Shows("your streak of 1 is about to end"));
  Continue(3);
  player->Until(IsLessonOver, "the save offer's lesson");
  EXPECT_EQ(Prefs::GetInt("TutorialState_MarathonSaveStreak"), 1);
  player->TapWhenReady("NoThanksButton");
  player->Until("MarathonFailedView");

  // Never again.
  player->TapWhenReady("HomeButton");
  player->Until("Menu");
  player->TapWhenReady("MarathonButton");
  player->Until("MarathonRestoreStreak");
  player->TapWhenReady("NoThanksButton");
  WaitForBoard();
  Guess(EconomyJourneyTest::Answer());
  player->Until("MarathonWinView");
  player->TapWhenReady("NextButton");
  WaitForBoard();
  Miss(5);
  player->Wait(2);
  EXPECT_THAT(OnScreen::Panels(), testing::Not(testing::Contains("TutorView")));
  Miss(1);
  player->Until("NoGuessView");
  player->TapWhenReady("NoThanksButton");
  player->Until("MarathonSaveStreak");
  player->Wait(2);
  EXPECT_THAT(OnScreen::Panels(), testing::Not(testing::Contains("TutorView")));
  EXPECT_EQ(LessonsHeard(), 3);
}

TEST_F(MarathonLessonsJourneyTest, TheMarathonIsAnnouncedOnceInTheFirstMenuAfterItOpens) {
  Prefs::DeleteKey("TutorialState_MarathonUnlocked");
  player->Until("Menu");
  player->Until("TutorView");
  Continue(3);
  AwaitTurn("the pointed Marathon button");
  EXPECT_TRUE(Reaches("MarathonButton"));
  EXPECT_FALSE(Reaches("JourneyButton"));
  player->Tap("MarathonButton");
  player->Until("Main");
  EXPECT_EQ(Game::gameModeVariable->Value(), Game::GameMode::Marathon);
  EXPECT_EQ(Prefs::GetInt("TutorialState_MarathonUnlocked"), 1);

  player->device.Restart();
  player->Until("Menu");
  player->Wait(3);
  EXPECT_THAT(OnScreen::Panels(), testing::Not(testing::Contains("TutorView")));
}

TEST_F(MarathonLessonsJourneyTest, AMarathonVeteranIsNotAnnouncedTheMarathon) {
  Prefs::DeleteKey("TutorialState_MarathonUnlocked");
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":10,"BestMarathonStreak":4})");
  player->Until("Menu");
  player->Wait(3);
  EXPECT_THAT(OnScreen::Panels(), testing::Not(testing::Contains("TutorView")));
  EXPECT_EQ(Prefs::GetInt("TutorialState_MarathonUnlocked"), 2);
}

TEST_F(TutorialJourneyTest, NoOrderOfTapsWordsAndBackKeysLeavesTheGameLocked) {
  Drive::Monkey monkey(*player, 7);
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  for (int round = 0; round < 20; ++round) {
    monkey.Play(40);
    player->Wait(0.5);
    const TutorialManager* tutorial = TutorialManager::Instance();
    if (!tutorial) continue;
    // The loading screen covers everything while a round's scene comes in, a lesson's view too.
    if (OnScreen::IsOpen("SplashScreenView")) continue;
    if (tutorial->IsTutorialPlaying()) {
      // A lesson always shows itself, with a way on or out.
      EXPECT_THAT(OnScreen::Panels(), testing::Contains("TutorView")) << "round " << round;
    } else {
      EXPECT_TRUE(tutorial->CanTypeInTutorial()) << "round " << round;
      EXPECT_TRUE(TutorialManager::GameplayInputFlag().Value()) << "round " << round;
      EXPECT_TRUE(tutorial->CanUseTutorialAbility(Meta::Tutorial::TutorialAbilityType::Lamp)) << "round " << round;
    }
  }
}

class SaveOfferLessonJourneyTest : public MarathonLessonsJourneyTest, public testing::WithParamInterface<Vec2> {
 protected:
  SaveOfferLessonJourneyTest() {
    UsePhone({.windowSize = GetParam()});
    Prefs::SetInt("TutorialState_MarathonSkipAbility", 1);
  }

  static Rect Bounds(std::string_view name, const Node& within = Scenes::Everything()) {
    return Handle<Node>(within.FindDescendant(name))->WorldBounds();
  }
};

// The guide talks about the streak at stake and the ways to keep it: the question, the number, what keeping it means
// and every button stay readable beside the guide and its bubble, on a short phone and a tall one.
TEST_P(SaveOfferLessonJourneyTest, TheGuideLeavesTheQuestionTheStreakTheMessageAndTheButtonsReadable) {
  WinTheFirstRound();
  WaitForBoard();
  Miss(6);
  player->Until("NoGuessView");
  player->TapWhenReady("NoThanksButton");
  player->Until("TutorView");
  const Node& offer = *Handle<Node>(Scenes::Everything().FindDescendant("MarathonSaveStreak"));
  std::vector<const Node*> readable;
  for (const char* name : {"Title", "Streak", "BuyButton", "AdButton", "NoThanksButton"}) {
    readable.push_back(Handle<Node>(offer.FindDescendant(name)).Get());
  }
  for (const auto* text : offer.GetAllInChildren<LocalizedLabel>()) {
    if (text->Term() == "SaveStreak/Message") readable.push_back(&text->GetNode());
  }
  ASSERT_EQ(readable.size(), 6);
  for (int line = 0; line < 3; ++line) {
    player->Until([] { return IsLineShown() && Reaches("ContinueButton"); }, "a line of the guide");
    player->Wait(1);  // the guide and its bubble have come to rest
    const Rect guide = Union(Bounds("GuideHead"), Bounds("Bubble"));
    for (const Node* part : readable) {
      EXPECT_FALSE(guide.Overlaps(part->WorldBounds())) << part->Name() << " under line " << line + 1;
    }
    Continue();
  }
  player->Until(IsLessonOver, "the save offer's lesson");
}

INSTANTIATE_TEST_SUITE_P(, SaveOfferLessonJourneyTest, testing::Values(Vec2(468, 832), Vec2(468, 1092)),
                         [](const testing::TestParamInfo<Vec2>& info) {
                           return fmt::format("At{}x{}", info.param.x, info.param.y);
                         });

/// The shortest phone, a middle one and the tallest, in both languages.
class LessonPlacementJourneyTest : public MarathonLessonsJourneyTest,
                                   public testing::WithParamInterface<EveryShapeJourneyTest::ParamType> {
 protected:
  LessonPlacementJourneyTest() {
    UsePhone({.windowSize = std::get<1>(GetParam())});
    // A player at level 10 has met the features of the levels before it, each at its level: only the Marathon opens
    // now, and its toast is the one that the lesson shares the menu with.
    Prefs::SetString("Unlocked_Content", R"({"UnlockingContentName":[],"UnlockedContentName":[2,3,4,6,7,8,10,11]})");
    if (std::get<0>(GetParam()) == std::string_view("Persian")) {
      BeAPersianPlayer();
      AtJourneyLevel(10, "Persian");
    }
  }

  /// Reads the guide's next lines, each of which leaves readable what it is about and `also`, the last one
  /// `alsoOnTheLast` too, and goes on where a line offers to.
  void ExpectLinesLeaveReadable(int count, const std::vector<const Node*>& also = {},
                                const std::vector<const Node*>& alsoOnTheLast = {}) {
    std::string line;
    for (int read = 0; read < count; ++read) {
      player->Until([&line] { return IsLineShown() && Line() != line; }, "the guide's next line");
      line = Line();
      player->Wait(1);  // the guide, its bubble and the screen's entrance have come to rest
      EXPECT_THAT(WhatTheGuideCovers(), testing::IsEmpty()) << line;
      std::vector<const Node*> readable = also;
      if (read == count - 1) readable.insert(readable.end(), alsoOnTheLast.begin(), alsoOnTheLast.end());
      for (const Node* node : readable) {
        EXPECT_FALSE(GuideBounds().Overlaps(node->WorldBounds())) << node->Name() << ", under: " << line;
      }
      if (Reaches("ContinueButton")) player->Tap("ContinueButton");
    }
  }

  enum class Claims { First, Every };

  struct Quest {
    const char* id;
    int progress;
    int goal;
  };

  enum class Banner { None, Shown };
  /// Whether the lesson's lines leave the whole page readable as well: its head, the streak and every card.
  enum class Page { ClaimsOnly, Whole };

  /// The quests' lesson, with today's quests of one, three and five wins at these counts of wins: cards of one line,
  /// with room below them for the guide, so that its lines leave the whole page readable, and the first Claim that
  /// shows, and the last, which sends the player to claim, every one; or every line every one.
  void PlayTheQuestsLessonWith(int one, int three, int five, Claims readable = Claims::First) {
    PlayTheQuestsLessonWith({{{"win_1", one, 1}, {"win_3", three, 3}, {"win_5", five, 5}}}, readable, Banner::None,
                            Page::Whole);
  }

  /// The quests' lesson with today's quests as given.
  void PlayTheQuestsLessonWith(const std::array<Quest, 3>& quests, Claims readable, Banner banner = Banner::None,
                               Page page = Page::ClaimsOnly) {
    const bool persian = std::get<0>(GetParam()) == std::string_view("Persian");
    AtJourneyLevel(11, persian ? "Persian" : "English");
    Prefs::SetString("Unlocked_Content", R"({"UnlockingContentName":[],"UnlockedContentName":[2,3,4,5,6,7,8,10,11]})");
    Prefs::DeleteKey("TutorialState_QuestView");
    player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks());
    std::vector<std::string> stored;
    for (const Quest& quest : quests) {
      stored.push_back(fmt::format(R"({{"questId":"{}","progress":{},"state":{},"assignedDate":"2026-11-17"}})",
                                   quest.id, quest.progress, quest.progress >= quest.goal ? 1 : 0));
    }
    Prefs::SetString("Quests", fmt::format(R"({{"quests":[{}]}})", fmt::join(stored, ",")));
    OpenMenu();
    // This player's network fills no banner: the room is what a banner takes.
    if (banner == Banner::Shown) Platform::BannerArea::SetShown(true);
    player->Tap("QuestsTab");
    player->Until("TutorView");
    player->Wait(1);  // the cards have flown in
    std::vector<const Node*> claims;
    for (const Button* button : Scenes::Everything().GetAllInChildren<Button>()) {
      const Node& claim = button->GetNode();
      if (claim.Name() == "ClaimButton" && claim.IsActiveInHierarchy()) claims.push_back(&claim);
    }
    ASSERT_FALSE(claims.empty()) << "a done quest's Claim";
    std::vector<const Node*> always;
    if (page == Page::Whole) always = ThePage();
    if (readable == Claims::First) {
      always.push_back(
          *std::ranges::max_element(claims, {}, [](const Node* claim) { return claim->WorldBounds().max.y; }));
      ExpectLinesLeaveReadable(4, always, claims);
    } else {
      always.insert(always.end(), claims.begin(), claims.end());
      ExpectLinesLeaveReadable(4, always);
    }
    player->Until(IsLessonOver, "the quests' lesson");
  }

  /// The quests tab's head, its streak and its cards.
  static std::vector<const Node*> ThePage() {
    const Node& page = *Handle<Node>(Scenes::Everything().FindDescendant("QuestsPage"));
    std::vector<const Node*> parts{page.FindDescendant("QuestsHud"), page.FindDescendant("QuestOverView")};
    for (const Node* card : Handle<Node>(page.FindDescendant("QuestContainerBlock"))->Children()) {
      if (card->IsActiveInHierarchy()) parts.push_back(card);
    }
    EXPECT_EQ(parts.size(), 5) << "the head, the streak and three cards";
    return parts;
  }

  /// The parts of the guide that stand over `node` now.
  static std::vector<std::string> WhatCovers(const Node& node) {
    const Node* panel = Scenes::Everything().FindDescendant("TutorView");
    std::vector<std::string> covering;
    for (const char* part : {"GuideBody", "GuideHead", "Bubble"}) {
      const Node* guide = panel ? panel->FindDescendant(part) : nullptr;
      if (guide && guide->IsActiveInHierarchy() && guide->WorldBounds().Overlaps(node.WorldBounds())) {
        covering.emplace_back(part);
      }
    }
    return covering;
  }

  static Rect GuideBounds() {
    const Node& panel = *Handle<Node>(Scenes::Everything().FindDescendant("TutorView"));
    std::optional<Rect> bounds;
    for (const char* part : {"GuideBody", "GuideHead", "Bubble"}) {
      const Node* node = panel.FindDescendant(part);
      if (!node || !node->IsActiveInHierarchy()) continue;
      bounds = bounds ? Union(*bounds, node->WorldBounds()) : node->WorldBounds();
    }
    return bounds.value_or(Rect{});
  }
};

// Between the game's name, the player's figures and the button it opens there is little room on a short phone: the
// guide finds its place above them there, over the counters at the top. The tallest phone has the room to leave the
// counters readable as well.
TEST_P(LessonPlacementJourneyTest, TheMarathonAnnouncementLeavesTheNameTheFiguresAndTheButtonReadable) {
  Prefs::DeleteKey("TutorialState_MarathonUnlocked");
  player->Until("Menu");
  player->Until("TutorView");
  std::vector<const Node*> readable{Scenes::Everything().FindDescendant("Stats")};
  if (std::get<1>(GetParam()).y > 1013) readable.push_back(Scenes::Everything().FindDescendant("HUD"));
  ExpectLinesLeaveReadable(4, readable);
}

// The menu that opens the Marathon says so in a toast at its top while the guide comes to announce it: in no frame
// does the guide or its bubble stand over the toast.
TEST_P(LessonPlacementJourneyTest, TheMarathonIsOpenToastAndTheAnnouncementLeaveEachOtherReadable) {
  Prefs::DeleteKey("TutorialState_MarathonUnlocked");
  player->Until("Menu");
  const auto toast = [] {
    const Node* popup = Scenes::Everything().FindDescendant("NotiffMessagePopup");
    const Node* banner = popup ? popup->FindDescendant("Banner") : nullptr;
    return banner && banner->IsActiveInHierarchy() && Group::OpacityOf(*banner) > 0 ? banner : nullptr;
  };
  player->Until([&toast] { return toast() != nullptr; }, "the Marathon's toast");
  int framesTogether = 0;
  while (const Node* banner = toast()) {
    if (const std::vector<std::string> covered = WhatCovers(*banner); !covered.empty()) {
      ADD_FAILURE() << covered.front() << " over the toast, " << framesTogether << " frames after the bubble came";
      break;
    }
    if (IsBubbleShown()) ++framesTogether;
    player->Wait(1.0 / 60);
  }
  EXPECT_GT(framesTogether, 60) << "the toast and the guide's first line are seen together";
}

TEST_P(LessonPlacementJourneyTest, TheLastGuessLessonLeavesTheLastRowReadable) {
  WinTheFirstRound();
  WaitForBoard();
  Miss(5);
  player->Until("TutorView");
  ExpectLinesLeaveReadable(4, {&Scenes::Find<NewWordsTable>()->Words().back()->GetNode()});
  player->Until(IsLessonOver, "the skip's lesson");
}

// The quests' lesson ends on the line that sends the player to a done quest's Claim: no line's guide or bubble stands
// over that Claim, on the shortest phone either. The first line, which introduces the page, and every later one find
// room below the list: none stands over the tab's head, the streak or a card.
TEST_P(LessonPlacementJourneyTest, TheQuestsLessonLeavesThePageAndADoneQuestsClaimReadable) {
  PlayTheQuestsLessonWith(1, 0, 0);
}

// With every quest done, the guide finds room below the list: no Claim of a done quest is under it.
TEST_P(LessonPlacementJourneyTest, WithEveryQuestDoneTheQuestsLessonLeavesEveryClaimReadable) {
  PlayTheQuestsLessonWith(1, 3, 5, Claims::Every);
}

// Titles of two lines make the cards taller, and a banner takes the foot of the screen: on the shortest phone the
// guide still finds room below them, and at the latest on the line that sends the player to claim, once the
// Marathon's toast over the first line has gone and the cards stand up again, no Claim is under it.
TEST_P(LessonPlacementJourneyTest, WithTitlesOfTwoLinesAndABannerTheQuestsLessonLeavesTheCardsReadable) {
  PlayTheQuestsLessonWith(
      {{{"first_guess_green_2", 1, 1}, {"spend_coins_100", 100, 100}, {"win_within_3_twice", 2, 2}}}, Claims::First,
      Banner::Shown);
}

INSTANTIATE_TEST_SUITE_P(, LessonPlacementJourneyTest, EveryShapeJourneyTest::Cases(), EveryShapeJourneyTest::NameOf);

/// A player of level 12 without ads, and so without a banner, for whom the daily challenge has just opened: the menu
/// announces it, with the guide's head where the counters at the top leave it room.
class DailyOpenLessonJourneyTest : public LessonReader<EveryShapeJourneyTest> {
 protected:
  DailyOpenLessonJourneyTest() {
    Prefs::DeleteKey("TutorialState_DailyChallengeUnlocked");
    AtJourneyLevel(12, IsPersian() ? "Persian" : "English");
    Prefs::SetString("Unlocked_Content",
                     R"({"UnlockingContentName":[],"UnlockedContentName":[1,2,3,4,5,6,7,8,10,11,12]})");
    player->Until("Menu");
    player->Until("TutorView");
  }

  static Meta::Tutorial::TutorialState LessonState() {
    return static_cast<Meta::Tutorial::TutorialState>(Prefs::GetInt("TutorialState_DailyChallengeUnlocked"));
  }
};

TEST_P(DailyOpenLessonJourneyTest, NextAndThenTheDailyButtonPassTheLessonAndOpenTheCalendar) {
  ASSERT_FALSE(Platform::BannerArea::IsShown());
  Continue();
  AwaitTurn("the line that sends the player to the daily challenge");
  ASSERT_TRUE(IsPointing());
  player->TapWhenReady("DailyChallengeButton");
  player->Until(IsLessonOver, "the daily challenge's announcement");
  player->Until("DailyChallengeCalendarView");
  EXPECT_EQ(LessonState(), Meta::Tutorial::TutorialState::Completed);
}

TEST_P(DailyOpenLessonJourneyTest, SkipAsksAndThenLeavesTheMenuToThePlayer) {
  player->Until([] { return IsLineShown() && Reaches("SkipButton"); }, "the guide's first line");
  player->TapWhenReady("SkipButton");
  player->TapWhenReady("ConfirmButton");
  player->Until(IsLessonOver, "the daily challenge's announcement");
  EXPECT_EQ(LessonState(), Meta::Tutorial::TutorialState::Skipped);
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
}

INSTANTIATE_TEST_SUITE_P(, DailyOpenLessonJourneyTest, EveryShapeJourneyTest::Cases(), EveryShapeJourneyTest::NameOf);

}  // namespace
}  // namespace Brackenhold::Testing
