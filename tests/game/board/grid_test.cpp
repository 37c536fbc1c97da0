/*
 * Drives the word grid as a player would and checks what stands on it: loading a level builds the
 * rows, Guess enters a word and returns once its reveal is over, and the tests then read rows,
 * cells, the typing state and raised events. The fixture collects revealed letters with their
 * times. Later tests cover the bonus badges after a win, restored saves, hard mode and hints.
 * Hints and typed letters share cells, and the current row carries the highlight, so several
 * checks look at the neighbouring row too.
 */
#include <algorithm>

#include "engine/core/time.h"
#include "engine/ui/shape.h"
#include "game/board/board_test.h"
#include "game/board/hard_mode.h"
#include "game/words/word_letter_validator.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Game::Board::Testing {
namespace {

using testing::ElementsAre;
using testing::Pair;

struct Revealed {
  char16_t letter;
  LetterStatus status;
  // Seconds from Time::Elapsed, kept so that the gap between two letters can be measured.
  double at;
};

class GridTest : public BoardTest {
 protected:
  void OnRunStarted() override {
    BoardTest::OnRunStarted();
    onLetterRevealed->Add({this, [this](char16_t letter, LetterStatus status) {
                             revealed.push_back({letter, status, Time::Elapsed()});
                           }});
  }

  // Not cleared between guesses, so a test that reads it by index counts from its first reveal.
  std::vector<Revealed> revealed;
};

TEST_F(GridTest, AGuessFlipsLetterByLetterInItsColoursAndTheNextRowGrows) {
  Load(u"SALT");
  int completed = 0;
  Table().GuessRevealCompleted.Add({this, [&completed](int) { ++completed; }});
  Guess(u"STAR");

  ASSERT_EQ(revealed.size(), 4u);
  // S stands at 0 in both words; T and A are in SALT, but at 3 and 1 instead of 1 and 2; R is not
  // in it.
  const std::vector<std::pair<char16_t, LetterStatus>> order{{u'S', LetterStatus::Correct},
                                                             {u'T', LetterStatus::OnWrongPlace},
                                                             {u'A', LetterStatus::OnWrongPlace},
                                                             {u'R', LetterStatus::Wrong}};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(revealed[i].letter, order[i].first);
    EXPECT_EQ(revealed[i].status, order[i].second);
    // Reveals happen on frames, so a gap of 0.15 s may be off by a frame; the tolerance allows one
    // and a half.
    if (i > 0) EXPECT_NEAR(revealed[i].at - revealed[i - 1].at, 0.15, 1.5 * kFrameSeconds);
  }
  EXPECT_TRUE(Row(0).IsFilled());
  EXPECT_FLOAT_EQ(Row(0).Rect().Scale().x, 1);
  EXPECT_FLOAT_EQ(Row(1).Rect().Scale().x, NewWord::HighlightScale);
  // The flip ends with the cell mirrored at an x scale of -1, while its row returns to 1.
  for (const NewLetterCell* cell : Row(0).LetterCells()) EXPECT_FLOAT_EQ(cell->Rect().Scale().x, -1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(PlayerInputHandler::IsInputAllowed());
  // The filled row is passed over, so the next typed letter goes to row 1.
  EXPECT_EQ(Table().GetEmptyWord(), &Row(1));
}

TEST_F(GridTest, AFullRowThatIsNoWordShakesEmptiesAndUsesNoGuess) {
  Load(u"SALT");
  // Not a word: the letters leave both the row and the input, and the row stays current, so STAR
  // lands in row 0 and not in row 1.
  Guess(u"XQZV");
  EXPECT_TRUE(revealed.empty());
  EXPECT_FALSE(Row(0).IsFilled());
  EXPECT_FALSE(Row(0).IsOccupied());
  EXPECT_TRUE(PlayerInputHandler::GetPlayerInput().empty());
  Guess(u"STAR");
  EXPECT_TRUE(Row(0).IsFilled());
  EXPECT_FALSE(Row(1).IsFilled());
}

TEST_F(GridTest, TheFirstLetterStandsWhereReadingStarts) {
  for (const LanguageType language : {LanguageType::English, LanguageType::Persian}) {
    UseLanguage(language);
    Load(language == LanguageType::Persian ? std::u16string(u"بازی") : u"SALT");
    Type(language == LanguageType::Persian ? u"با" : u"SA");
    RunFor(0.3);
    const float first = Row(0).CellAt(0)->UIBlock().WorldPosition().x;
    const float second = Row(0).CellAt(1)->UIBlock().WorldPosition().x;
    // One comparison covers both directions: cell 0 lies right of cell 1 in Persian and left of it
    // in English.
    EXPECT_EQ(first > second, language == LanguageType::Persian) << EnumName(language);
    EXPECT_EQ(Row(0).CellAt(0)->TypedText(), language == LanguageType::Persian ? "ب" : "S");
    // Once per typed letter, so the next language starts with an empty input.
    onLastCharacterRemoved->Raise();
    onLastCharacterRemoved->Raise();
  }
}

// After a win, each unused row shows its bonus past the end of the word in reading order, inside the grid and over
// no cell, at every length; the badges are gone before the win view opens 2.8 s after the pulses begin.
TEST_F(GridTest, TheBonusBadgesOfAWinStandPastTheEndOfTheirRowsInsideTheGridAndLeaveBeforeTheView) {
  struct Case {
    LanguageType language;
    std::u16string word;
  };
  // Words of 3 to 9 letters in English and 4 to 7 in Persian, so badges are tried on either side
  // of the rows and against rows of different length.
  for (const Case& game : {Case{LanguageType::English, u"CAT"}, Case{LanguageType::English, u"SALT"},
                           Case{LanguageType::English, u"PLANT"}, Case{LanguageType::English, u"NATURE"},
                           Case{LanguageType::English, u"CHOCOLATE"}, Case{LanguageType::Persian, u"بازی"},
                           Case{LanguageType::Persian, u"برنامه"}, Case{LanguageType::Persian, u"دانشگاه"}}) {
    const std::string name = fmt::format("{} {}", EnumName(game.language), game.word.size());
    UseLanguage(game.language);
    Load(game.word);
    // Guessing the answer solves row 0, so five of the six rows stay unused and carry a badge.
    Guess(game.word);
    Table().ShowWinFeedback();
    // At 1.9 s the badges are up; the 0.9 s further on make the 2.8 s at which they have to be
    // gone.
    RunFor(1.9);
    const Rect grid = Named("WordsTable").WorldBounds();
    const bool rightToLeft = game.language == LanguageType::Persian;
    // The cells of all rows are gathered, since a badge could also reach into the row above or
    // below its own.
    std::vector<Rect> cells;
    for (const NewWord* row : Table().Words()) {
      for (const NewLetterCell* cell : row->LetterCells()) cells.push_back(cell->UIBlock().WorldBounds());
    }
    int badges = 0;
    // Row 0 holds the winning guess, so the unused rows begin at 1.
    for (int i = 1; i < static_cast<int>(Table().Words().size()); ++i) {
      const NewLetterCell& last = *Row(i).CellAt(static_cast<int>(game.word.size()) - 1);
      // The badge hangs under the last cell of its row, on whichever side the reading order puts
      // that cell.
      const Node* badge = last.UIBlock().Find("Bonus");
      ASSERT_TRUE(badge && badge->IsActiveInHierarchy()) << name << " row " << i;
      ++badges;
      const Rect bounds = badge->WorldBounds();
      EXPECT_TRUE(grid.Contains(bounds.min) && grid.Contains(bounds.max)) << name;
      for (const Rect& cell : cells) EXPECT_FALSE(bounds.Overlaps(cell)) << name << " row " << i;
      const Rect end = last.UIBlock().WorldBounds();
      // Past the end means left of the last cell in Persian and right of it in English; touching
      // edges are allowed.
      EXPECT_TRUE(rightToLeft ? bounds.max.x <= end.min.x : bounds.min.x >= end.max.x) << name;
      EXPECT_NEAR(bounds.Center().y, end.Center().y, 1) << name;
      EXPECT_FALSE(badge->GetAllInChildren<Label>().at(0)->IsOverflowing()) << name;
    }
    EXPECT_EQ(badges, 5) << name;

    RunFor(0.9);
    for (const NewWord* row : Table().Words()) {
      for (const NewLetterCell* cell : row->LetterCells()) {
        const Node* badge = cell->UIBlock().Find("Bonus");
        // A badge counts as gone if it is missing, inactive or shrunk to nothing.
        EXPECT_FALSE(badge && badge->IsActiveInHierarchy() && badge->Scale().x > 0) << name;
      }
    }
  }
}

// The language may change while a won board still stands, as from the settings: the bonuses follow the reading
// order the rows were built in, past their ends and whole.
TEST_F(GridTest, TheBonusesKeepTheirRowsReadingOrderWhenTheLanguageChangesBeforeTheWin) {
  UseLanguage(LanguageType::Persian);
  Load(u"برنامه");
  Guess(u"برنامه");
  // Changed after the rows were built in Persian: a badge placed by the current language would
  // land right of the last cell, over the row's own letters.
  Localization::SetLanguage("English");
  Table().ShowWinFeedback();
  RunFor(1.9);
  for (int i = 1; i < static_cast<int>(Table().Words().size()); ++i) {
    // Index 5 is the last of six letters and the leftmost cell, so the badge has to end left of
    // it.
    const NewLetterCell& last = *Row(i).CellAt(5);
    const Node* badge = last.UIBlock().Find("Bonus");
    ASSERT_TRUE(badge && badge->IsActiveInHierarchy()) << "row " << i;
    EXPECT_LE(badge->WorldBounds().max.x, last.UIBlock().WorldBounds().min.x) << "row " << i;
    EXPECT_FALSE(badge->GetAllInChildren<Label>().at(0)->IsOverflowing()) << "row " << i;
  }
}

TEST_F(GridTest, TwoLoadsInOneFrameBuildOneGrid) {
  const LoadLevelDataModel level{.CurrentWord = u"SALT", .MaxAttempts = 6, .WordLength = 4};
  loadLevelVariable->SetValue(level);
  loadLevelGameEvent->Raise(level);
  // The second event comes before any frame has run, and must not add a second set of rows to the
  // first.
  loadLevelGameEvent->Raise(level);
  RunFor(0.5);
  EXPECT_EQ(Table().Words().size(), 6u);
  // Children are counted besides the words: rows left behind by a first build would show here even
  // if the list of words were right.
  EXPECT_EQ(Table().contentRect().ChildCount(), 6);
}

TEST_F(GridTest, TheGuessCounterMovesOnlyWhenToldAndAResetMakesTheLastGuessTheCurrentRowAgain) {
  Load(u"SALT");
  Guess(u"STAR");
  EXPECT_EQ(Table().RemainingGuesses(), 6) << "the grid counts no guess of its own";
  // Seven steps on six guesses: the count stops at 0 instead of going to -1.
  for (int told = 0; told < 7; ++told) Table().IncrementGuessesUsed();
  EXPECT_EQ(Table().RemainingGuesses(), 0);
  Table().ResetGuesses();
  EXPECT_EQ(Table().RemainingGuesses(), 6);
  EXPECT_EQ(Table().GetEmptyWord(), &Row(0));
}

TEST_F(GridTest, ASaveIsRestoredAndItsDamagedPartsAreLeftOut) {
  auto save = std::make_shared<LevelSaveDataModel>();
  // The save wins over the level's 6 attempts: 8 rows are built, and the extra guess adds no
  // ninth.
  save->maxAttempts = 8;
  save->hasExtraGuess = true;
  const GuessFeedback star{{LetterStatus::Correct, u'S', 0},
                           {LetterStatus::OnWrongPlace, u'T', 1},
                           {LetterStatus::OnWrongPlace, u'A', 2},
                           {LetterStatus::Wrong, u'R', 3}};
  // Position 7 does not exist in a word of four letters, and 1 to 3 are missing, so this guess can
  // show no more than its S.
  const GuessFeedback holed{{LetterStatus::Correct, u'S', 0}, {LetterStatus::Wrong, u'O', 7}};
  save->guesses = {star, holed};
  // Only the L at 2 has a cell; 40 and -3 lie outside the row and have to be left out without
  // stopping the load.
  save->revealedLetters = {{u'L', 2}, {u'Q', 40}, {u'Z', -3}};
  Load({.CurrentWord = u"SALT", .MaxAttempts = 6, .WordLength = 4, .SaveData = save});

  ASSERT_EQ(Table().Words().size(), 8u);
  EXPECT_TRUE(Row(0).IsFilled());
  EXPECT_EQ(Row(0).CellAt(1)->Status(), LetterStatus::OnWrongPlace);
  EXPECT_FALSE(Row(1).IsFilled());  // A guess with holes is shown as far as it goes.
  EXPECT_EQ(Row(1).CellAt(0)->Status(), LetterStatus::Correct);
  EXPECT_GE(CountLogged("Letter Not Found"), 1);
  // Row 1 is not filled, so it is the row to type in and shows the restored hint.
  EXPECT_TRUE(Row(1).CellAt(2)->IsHintEnabled());
  EXPECT_FLOAT_EQ(Row(0).Rect().Scale().x, 1);
}

// A game that ended between its winning guess and the win comes back on the solved board, whose win plays again:
// no row is the one to type in, so none grows nor shows the hints bought for the word, and every bonus fits its
// badge. The next row grew and kept the hints, and its badge, narrowed to the room the grown row left, overflowed.
TEST_F(GridTest, ABoardRestoredOnItsWinningGuessHasNoRowToTypeInAndItsBonusesFit) {
  auto save = std::make_shared<LevelSaveDataModel>();
  const GuessFeedback clots{{LetterStatus::Correct, u'C', 0},
                            {LetterStatus::Wrong, u'L', 1},
                            {LetterStatus::Wrong, u'O', 2},
                            {LetterStatus::OnWrongPlace, u'U', 3},
                            {LetterStatus::Wrong, u'S', 4}};
  GuessFeedback crumb;
  for (int i = 0; i < 5; ++i) crumb.push_back({LetterStatus::Correct, u"CRUMB"[i], i});
  // Two of the six rows are used, the second by the answer itself; rows 2 to 5 are the unused ones
  // checked below.
  save->guesses = {clots, crumb};
  // Hints for positions 1 to 3 would show in the row to type in, so the check of cell 1 finds any
  // row still treated as that one.
  save->revealedLetters = {{u'R', 1}, {u'U', 2}, {u'M', 3}};
  Load({.CurrentWord = u"CRUMB", .MaxAttempts = 6, .WordLength = 5, .SaveData = save});
  RunFor(1);
  Table().ShowWinFeedback();
  // As in the badge tests above, 1.9 s is a moment at which the badges stand.
  RunFor(1.9);

  for (int i = 2; i < static_cast<int>(Table().Words().size()); ++i) {
    EXPECT_FLOAT_EQ(Row(i).Rect().Scale().x, 1) << "row " << i;
    EXPECT_FALSE(Row(i).CellAt(1)->IsHintEnabled()) << "row " << i;
    const Node* badge = Row(i).CellAt(4)->UIBlock().Find("Bonus");
    ASSERT_TRUE(badge && badge->IsActiveInHierarchy()) << "row " << i;
    EXPECT_FALSE(badge->GetAllInChildren<Label>().at(0)->IsOverflowing()) << "row " << i;
  }
}

TEST_F(GridTest, HardModeRefusesAGuessThatDropsAClueAndUsesNoRow) {
  hardModeStatus->SetValue(true);
  Load(u"SALT");
  Guess(u"STAR");
  // STAR has shown that S, T and A are in the word. SOFT keeps S and T but drops A, so the refusal
  // names that letter.
  Guess(u"SOFT");
  EXPECT_FALSE(Row(1).IsFilled());
  const auto& toast = *Scenes::Find<NewWordsTable>()->GetNode().FindDescendant("HardModeToast");
  EXPECT_TRUE(toast.IsActiveInHierarchy());
  EXPECT_TRUE(Shows("must use A"));
  // Unlike a guess that is no word, a refused one stays typed, and the player can go on from it.
  EXPECT_EQ(PlayerInputHandler::GetPlayerInput(), u"SOFT");
}

TEST_F(GridTest, ASolvedRowFinishesTheGridAndLeavesTypingOff) {
  Load(u"SALT");
  int finished = 0;
  int completed = 0;
  onGameFinished->RegisterListener({this, [&finished] { ++finished; }});
  Table().GuessRevealCompleted.Add({this, [&completed](int) { ++completed; }});
  Guess(u"SALT");
  EXPECT_EQ(finished, 1);
  // A solving guess raises onGameFinished in place of GuessRevealCompleted; a listener that has to
  // hear of the end needs the former.
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(PlayerInputHandler::IsInputAllowed());
  // Row 1 is still reported as the next empty row, so the end of the game cannot be read from
  // GetEmptyWord.
  EXPECT_EQ(Table().GetEmptyWord(), &Row(1));
  EXPECT_FLOAT_EQ(Row(1).Rect().Scale().x, 1);  // A finished grid highlights no row.
  Type(u"S");
  EXPECT_FALSE(Row(1).IsOccupied());
}

}  // namespace
}  // namespace Brackenhold::Game::Board::Testing

namespace Brackenhold::Game::Board::Testing {
namespace {

TEST_F(GridTest, AHintMovesDownWhenItsCellIsRevealedWrongAndStaysWhenRight) {
  Load(u"SALT");
  // Both hints go to the row in use, at their places in SALT: A at 1 and S at 0.
  onRevealLetterHintUsed->Raise({.Letter = u'A', .Index = 1});
  onRevealLetterHintUsed->Raise({.Letter = u'S', .Index = 0});
  EXPECT_TRUE(Row(0).CellAt(1)->IsHintEnabled());
  Guess(u"STAR");  // S is right where its hint was; T stood on the A's hint.
  EXPECT_TRUE(Row(0).CellAt(0)->IsHintEnabled());
  EXPECT_FALSE(Row(0).CellAt(1)->IsHintEnabled());
  // T at 1 was not the A, so that hint is still needed and goes to the next row; S is solved, and
  // its hint is not repeated there.
  EXPECT_TRUE(Row(1).CellAt(1)->IsHintEnabled());
  EXPECT_FALSE(Row(1).CellAt(0)->IsHintEnabled());
}

}  // namespace
}  // namespace Brackenhold::Game::Board::Testing

namespace Brackenhold::Game::Board::Testing {
namespace {

// Asks what is drawn, not whether the cell holds a hint: under a typed letter the mark stays
// hidden.
bool ShowsHintMark(const NewLetterCell& cell) { return cell.UIBlock().FindDescendant("Hint")->IsActiveSelf(); }
Color FrontColour(const NewLetterCell& cell) {
  return cell.UIBlock().FindDescendant("Shade")->Get<Shape>()->GetColor();
}

// A hint may come while letters stand in the row: its letter must not be drawn over the one typed there.
TEST_F(GridTest, AHintOnATypedLetterWaitsUnderItUntilItIsDeleted) {
  Load(u"SALT");
  // S matches the hint to come at 0, and X differs from the A at 1, so both kinds of typed letter
  // are covered.
  Type(u"SX");
  RunFrames();
  onRevealLetterHintUsed->Raise({.Letter = u'S', .Index = 0});
  onRevealLetterHintUsed->Raise({.Letter = u'A', .Index = 1});
  const NewLetterCell& right = *Row(0).CellAt(0);
  const NewLetterCell& wrong = *Row(0).CellAt(1);
  EXPECT_FALSE(ShowsHintMark(right));
  EXPECT_FALSE(ShowsHintMark(wrong));
  EXPECT_EQ(FrontColour(right), Ui::Kit::Theme::kGreen) << "the letter typed is the one the hint shows";
  EXPECT_NE(FrontColour(wrong), Ui::Kit::Theme::kGreen);

  // Deletes X, then S; with no letter over them, both marks have to appear without the hint events
  // being raised again.
  onLastCharacterRemoved->Raise();
  onLastCharacterRemoved->Raise();
  RunFor(0.5);
  EXPECT_TRUE(ShowsHintMark(right));
  EXPECT_TRUE(ShowsHintMark(wrong));
  EXPECT_EQ(wrong.TypedText(), "");
}

}  // namespace
}  // namespace Brackenhold::Game::Board::Testing
