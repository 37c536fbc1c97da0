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

  std::vector<Revealed> revealed;
};

TEST_F(GridTest, AGuessFlipsLetterByLetterInItsColoursAndTheNextRowGrows) {
  Load(u"SALT");
  int completed = 0;
  Table().GuessRevealCompleted.Add({this, [&completed](int) { ++completed; }});
  Guess(u"STAR");

  ASSERT_EQ(revealed.size(), 4u);
  const std::vector<std::pair<char16_t, LetterStatus>> order{{u'S', LetterStatus::Correct},
                                                             {u'T', LetterStatus::OnWrongPlace},
                                                             {u'A', LetterStatus::OnWrongPlace},
                                                             {u'R', LetterStatus::Wrong}};
  for (std::size_t i = 0; i < order.size(); ++i) {
    EXPECT_EQ(revealed[i].letter, order[i].first);
    EXPECT_EQ(revealed[i].status, order[i].second);
    if (i > 0) EXPECT_NEAR(revealed[i].at - revealed[i - 1].at, 0.15, 1.5 * kFrameSeconds);
  }
  EXPECT_TRUE(Row(0).IsFilled());
  EXPECT_FLOAT_EQ(Row(0).Rect().Scale().x, 1);
  EXPECT_FLOAT_EQ(Row(1).Rect().Scale().x, NewWord::HighlightScale);
  for (const NewLetterCell* cell : Row(0).LetterCells()) EXPECT_FLOAT_EQ(cell->Rect().Scale().x, -1);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(PlayerInputHandler::IsInputAllowed());
  EXPECT_EQ(Table().GetEmptyWord(), &Row(1));
}

TEST_F(GridTest, AFullRowThatIsNoWordShakesEmptiesAndUsesNoGuess) {
  Load(u"SALT");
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
    EXPECT_EQ(first > second, language == LanguageType::Persian) << EnumName(language);
    EXPECT_EQ(Row(0).CellAt(0)->TypedText(), language == LanguageType::Persian ? "ب" : "S");
    onLastCharacterRemoved->Raise();
    onLastCharacterRemoved->Raise();
  }
}

TEST_F(GridTest, TheBonusBadgesOfAWinStayInsideTheGrid) {
  struct Case {
    LanguageType language;
    std::u16string word;
  };
  for (const Case& game : {Case{LanguageType::English, u"SALT"}, Case{LanguageType::English, u"CHOCOLATE"},
                           Case{LanguageType::Persian, u"بازی"}, Case{LanguageType::Persian, u"دانشگاه"}}) {
    UseLanguage(game.language);
    Load(game.word);
    Guess(game.word);
    Table().ShowWinFeedback();
    RunFor(3);
    const Rect grid = Named("WordsTable").WorldBounds();
    int badges = 0;
    for (const Label* label : Scenes::FindAll<Label>()) {
      const Node* badge = label->GetNode().Parent();
      if (!badge || badge->Name() != "Bonus" || !badge->IsActiveInHierarchy()) continue;
      ++badges;
      const Rect bounds = badge->WorldBounds();
      EXPECT_GE(bounds.min.x, grid.min.x) << EnumName(game.language) << game.word.size();
      EXPECT_LE(bounds.max.x, grid.max.x) << EnumName(game.language) << game.word.size();
    }
    EXPECT_EQ(badges, 5) << EnumName(game.language);
  }
}

TEST_F(GridTest, TwoLoadsInOneFrameBuildOneGrid) {
  const LoadLevelDataModel level{.CurrentWord = u"SALT", .MaxAttempts = 6, .WordLength = 4};
  loadLevelVariable->SetValue(level);
  loadLevelGameEvent->Raise(level);
  loadLevelGameEvent->Raise(level);
  RunFor(0.5);
  EXPECT_EQ(Table().Words().size(), 6u);
  EXPECT_EQ(Table().contentRect().ChildCount(), 6);
}

TEST_F(GridTest, ASaveIsRestoredAndItsDamagedPartsAreLeftOut) {
  auto save = std::make_shared<LevelSaveDataModel>();
  save->maxAttempts = 8;
  save->hasExtraGuess = true;
  const GuessFeedback star{{LetterStatus::Correct, u'S', 0},
                           {LetterStatus::OnWrongPlace, u'T', 1},
                           {LetterStatus::OnWrongPlace, u'A', 2},
                           {LetterStatus::Wrong, u'R', 3}};
  const GuessFeedback holed{{LetterStatus::Correct, u'S', 0}, {LetterStatus::Wrong, u'O', 7}};
  save->guesses = {star, holed};
  save->revealedLetters = {{u'L', 2}, {u'Q', 40}, {u'Z', -3}};
  Load({.CurrentWord = u"SALT", .MaxAttempts = 6, .WordLength = 4, .SaveData = save});

  ASSERT_EQ(Table().Words().size(), 8u);
  EXPECT_TRUE(Row(0).IsFilled());
  EXPECT_EQ(Row(0).CellAt(1)->Status(), LetterStatus::OnWrongPlace);
  EXPECT_FALSE(Row(1).IsFilled());  // A guess with holes is shown as far as it goes.
  EXPECT_EQ(Row(1).CellAt(0)->Status(), LetterStatus::Correct);
  EXPECT_GE(CountLogged("Letter Not Found"), 1);
  EXPECT_TRUE(Row(1).CellAt(2)->IsHintEnabled());
  EXPECT_FLOAT_EQ(Row(0).Rect().Scale().x, 1);
}

TEST_F(GridTest, HardModeRefusesAGuessThatDropsAClueAndUsesNoRow) {
  hardModeStatus->SetValue(true);
  Load(u"SALT");
  Guess(u"STAR");
  Guess(u"SOFT");
  EXPECT_FALSE(Row(1).IsFilled());
  const auto& toast = *Scenes::Find<NewWordsTable>()->GetNode().FindDescendant("HardModeToast");
  EXPECT_TRUE(toast.IsActiveInHierarchy());
  EXPECT_TRUE(Shows("must use A"));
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
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(PlayerInputHandler::IsInputAllowed());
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
  onRevealLetterHintUsed->Raise({.Letter = u'A', .Index = 1});
  onRevealLetterHintUsed->Raise({.Letter = u'S', .Index = 0});
  EXPECT_TRUE(Row(0).CellAt(1)->IsHintEnabled());
  Guess(u"STAR");  // S is right where its hint was; T stood on the A's hint.
  EXPECT_TRUE(Row(0).CellAt(0)->IsHintEnabled());
  EXPECT_FALSE(Row(0).CellAt(1)->IsHintEnabled());
  EXPECT_TRUE(Row(1).CellAt(1)->IsHintEnabled());
  EXPECT_FALSE(Row(1).CellAt(0)->IsHintEnabled());
}

}  // namespace
}  // namespace Brackenhold::Game::Board::Testing

namespace Brackenhold::Game::Board::Testing {
namespace {

bool ShowsHintMark(const NewLetterCell& cell) { return cell.UIBlock().FindDescendant("Hint")->IsActiveSelf(); }
Color FrontColour(const NewLetterCell& cell) {
  return cell.UIBlock().FindDescendant("Shade")->Get<Shape>()->GetColor();
}

// A hint may come while letters stand in the row: its letter must not be drawn over the one typed there.
TEST_F(GridTest, AHintOnATypedLetterWaitsUnderItUntilItIsDeleted) {
  Load(u"SALT");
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

  onLastCharacterRemoved->Raise();
  onLastCharacterRemoved->Raise();
  RunFor(0.5);
  EXPECT_TRUE(ShowsHintMark(right));
  EXPECT_TRUE(ShowsHintMark(wrong));
  EXPECT_EQ(wrong.TypedText(), "");
}

}  // namespace
}  // namespace Brackenhold::Game::Board::Testing
