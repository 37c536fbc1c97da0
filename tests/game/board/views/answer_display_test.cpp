/*
 * Puts the answer of a round on the stage and checks that its letters show at once, while the
 * meaning line appears only later, and only if the word has a meaning and is still the current
 * one.
 */
#include "game/board/views/result_layout.h"
#include "game/language/language_events.h"
#include "game/modes/level_events.h"
#include "view_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::IsSupersetOf;

class AnswerDisplayTest : public ViewTest {
 protected:
  void OnRunStarted() override {
    ViewTest::OnRunStarted();
    Game::languageVariable->SetValue(Game::LanguageModel::Of(Game::LanguageType::English));
  }

  // Sets only the word and leaves the other level fields at their defaults. AddAnswer is given no
  // word, so this must come first.
  static void PlayWord(std::u16string word) { Game::loadLevelVariable->SetValue({.CurrentWord = std::move(word)}); }

  static Label& Meaning() { return *Named("Meaning").Get<Label>(); }
};

TEST_F(AnswerDisplayTest, TheAnswerComesWithWhatItMeans) {
  PlayWord(u"SALT");
  Game::Board::AddAnswer(Stage());
  EXPECT_THAT(Texts(), IsSupersetOf({"S", "A", "L", "T"}));
  ASSERT_TRUE(RunUntil([] { return Meaning().GetNode().IsActiveInHierarchy(); }, 5));
  EXPECT_FALSE(Meaning().Text().empty());
}

TEST_F(AnswerDisplayTest, AMeaningThatArrivesAfterTheNextWordIsDropped) {
  PlayWord(u"SALT");
  Game::Board::AddAnswer(Stage());
  // No frame runs between AddAnswer and this change, so SALT's meaning can only arrive when PLANT
  // is already the current word.
  PlayWord(u"PLANT");
  RunFor(3);
  EXPECT_FALSE(Meaning().GetNode().IsActiveInHierarchy());
}

TEST_F(AnswerDisplayTest, AWordWithoutAMeaningShowsNoMeaningLine) {
  PlayWord(u"QXZV");
  Game::Board::AddAnswer(Stage());
  RunFor(3);
  EXPECT_FALSE(Meaning().GetNode().IsActiveInHierarchy());
  EXPECT_THAT(Texts(), IsSupersetOf({"Q", "X", "Z", "V"}));
}

}  // namespace
}  // namespace Brackenhold::Testing
