/*
 * Runs the tutorial's helpers against a real board with the answer SALT. A guess is typed and
 * revealed on the board, the bridge passes the end of the reveal on to the manager, and the
 * context and the cell finder then read the rows. The manager has to exist before the context,
 * which is built on it.
 */
#include "game/board/board_test.h"
#include "meta/tutorial/core/tutorial_context.h"
#include "meta/tutorial/core/tutorial_gameplay_bridge.h"
#include "meta/tutorial/core/tutorial_manager.h"
#include "meta/tutorial/core/tutorial_word_cell_finder.h"

namespace Brackenhold::Testing {
namespace {

using namespace Meta::Tutorial;
using Game::LetterStatus;
using Game::Board::NewLetterCell;

class TutorialBoardTest : public Game::Board::Testing::BoardTest {
 protected:
  // The base class sets up the board first; the bridge then listens to its reveal event before any
  // word is guessed.
  void OnRunStarted() override {
    BoardTest::OnRunStarted();
    Root().AddChild("Tutorial").Add<TutorialManager>();
    Stage().AddChild("Bridge").Add<TutorialGameplayBridge>({*Game::Board::onShowWordCompleted});
    Load(u"SALT", 1);
    _context = std::make_unique<TutorialContext>(Manager());
  }

  static TutorialManager& Manager() { return *TutorialManager::Instance(); }
  TutorialContext& Context() const { return *_context; }

 private:
  std::unique_ptr<TutorialContext> _context;
};

TEST_F(TutorialBoardTest, LessonsFindTheCellsOfTheLastGuessAndTheRowBeingTyped) {
  EXPECT_EQ(TutorialWordCellFinder::FindLastSubmittedCell(&Context(), u'S', LetterStatus::Correct), nullptr);
  Guess(u"SAIL");
  NewLetterCell* s = TutorialWordCellFinder::FindLastSubmittedCell(&Context(), u'S', LetterStatus::Correct);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Letter(), u'S');
  NewLetterCell* l = TutorialWordCellFinder::FindLastSubmittedCell(&Context(), u'L', LetterStatus::OnWrongPlace);
  ASSERT_NE(l, nullptr);
  EXPECT_NE(l, s);
  EXPECT_EQ(TutorialWordCellFinder::FindLastSubmittedCell(&Context(), u'l', LetterStatus::OnWrongPlace), nullptr);
  EXPECT_EQ(TutorialWordCellFinder::FindLastSubmittedCell(&Context(), u'I', LetterStatus::Correct), nullptr);
  EXPECT_EQ(Context().GetCellsFromWord(&Row(0)).size(), 4u);
  EXPECT_TRUE(Context().GetCellsFromWord(nullptr).empty());

  Context().ResetCurrentGuess();
  EXPECT_EQ(s->Letter(), 0);
}

TEST_F(TutorialBoardTest, AFreeGuessRunsOutOfRowsAsALossAfterTheLastReveal) {
  Manager().BeginWatchingFreeGuessResult();
  // Five wrong words leave one of the six rows free, so there is no result yet; the sixth, below,
  // makes it a loss.
  for (const std::u16string_view word : {u"SAIL", u"SLIM", u"GIRL", u"GLUE", u"SAIL"}) {
    Guess(word);
    EXPECT_EQ(Manager().FreeGuessResult(), TutorialFreeGuessResult::None);
    EXPECT_FALSE(Context().OutOfGuesses());
  }
  Guess(u"SLIM");
  EXPECT_TRUE(Context().OutOfGuesses());
  EXPECT_EQ(Manager().FreeGuessResult(), TutorialFreeGuessResult::Lose);
}

}  // namespace
}  // namespace Brackenhold::Testing
