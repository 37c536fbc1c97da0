/*
 * Types and submits words on a real board and checks which events the input handler raises, and in
 * what order. The fixture turns each event into a name in one list, so a test compares a whole
 * sequence at once. Duel tests put a resolver in the place of the server; it and the remembered
 * refusals are static state of the handler, so the tests clear them at the end.
 */
#include "game/board/board_test.h"
#include "game/board/hard_mode.h"

namespace Brackenhold::Game::Board::Testing {
namespace {

/// Records the events of the input handler by name, in order.
class InputHandlerTest : public BoardTest {
 protected:
  void OnRunStarted() override {
    BoardTest::OnRunStarted();
    Record(*onPlayerAddedCharacter, "added");
    Record(*onPlayerRemovedCharacter, "removed");
    Record(*onPlayerClearedWord, "cleared");
    Record(*onPlayerNotCompletedWord, "incomplete");
    Record(*onPlayerCreatedMeaningfulWord, "word");
    Record(*onPlayerCreatedMeaninglessWord, "noWord");
    Record(*onPlayerSubmittedCorrectWord, "accepted");
    Record(*onPlayerSubmittedInvalidWord, "refused");
    Record(*onGameFinished, "finished");
  }

  template <class... Args>
  void Record(GameEventOf<Args...>& event, std::string name) {
    // The name is captured by value because the listener outlives this call. The event's arguments
    // are dropped, since the tests compare only names and order.
    event.RegisterListener({this, [this, name](const Args&...) { events.push_back(name); }});
  }

  /// A resolver that answers as the test says, and counts what it is sent.
  void UseResolver(const GuessFeedback* answer) {
    // The resolver calls done before it returns, so a test sees the result without running frames.
    // A null answer stands for a move that failed, and a pointed-to answer must stay alive until
    // the guess is sent.
    PlayerInputHandler::SetExternalGuessResolver(
        {this, [this, answer](const std::u16string& guess, const PlayerInputHandler::ResolverCompletion& done) {
           sent.push_back(guess);
           done(answer);
         }});
  }

  std::vector<std::string> events;
  std::vector<std::u16string> sent;
};

using testing::ElementsAre;

TEST_F(InputHandlerTest, TheRowTakesNoMoreLettersThanTheWordAndNoDeleteWhenEmpty) {
  Load(u"SALT");
  onLastCharacterRemoved->Raise();
  Type(u"SALTS");
  // Four letters give four pairs of events. The delete on the empty row and the fifth letter add
  // nothing.
  EXPECT_THAT(events,
              ElementsAre("added", "incomplete", "added", "incomplete", "added", "incomplete", "added", "word"));
  EXPECT_EQ(PlayerInputHandler::GetPlayerInput(), u"SALT");
}

TEST_F(InputHandlerTest, AWinFinishesBeforeItsFeedbackInNormalModeAndAfterItInHardMode) {
  for (const bool hard : {false, true}) {
    hardModeStatus->SetValue(hard);
    Load(u"SALT");
    Type(u"SALT");
    // Drops the events of typing, so that only those of the submission are compared.
    events.clear();
    onSubmitCorrectWord->Raise();
    EXPECT_THAT(events, hard ? ElementsAre("accepted", "finished") : ElementsAre("finished", "accepted"));
    EXPECT_FALSE(PlayerInputHandler::IsInputAllowed());
    // Gives the finished game time to play out before the next round of the loop loads a level.
    RunFor(2);
  }
}

TEST_F(InputHandlerTest, ADuelSendsWordsThePackLacksAndRemembersTheServersRefusal) {
  Load(u"SALT");
  UseResolver(&PlayerInputHandler::NotAWord());
  Type(u"XQZV");
  onSubmitWrongWord->Raise();
  EXPECT_THAT(sent, ElementsAre(u"XQZV"));
  // A refusal empties the row and lets the player type again, while the failed move in the test
  // below leaves its letters standing.
  EXPECT_TRUE(PlayerInputHandler::GetPlayerInput().empty());
  EXPECT_TRUE(PlayerInputHandler::IsInputAllowed());

  events.clear();
  Type(u"XQZV");
  EXPECT_EQ(events.back(), "noWord");
  onSubmitWrongWord->Raise();
  EXPECT_EQ(sent.size(), 1u);  // Refused at once, without asking the server again.
  PlayerInputHandler::ForgetRefusals();
  PlayerInputHandler::SetExternalGuessResolver({});
}

TEST_F(InputHandlerTest, AFailedDuelMoveKeepsTheRowAndGivesTypingBack) {
  Load(u"SALT");
  UseResolver(nullptr);
  Type(u"STAR");
  events.clear();
  onSubmitCorrectWord->Raise();
  EXPECT_THAT(sent, ElementsAre(u"STAR"));
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(PlayerInputHandler::GetPlayerInput(), u"STAR");
  EXPECT_TRUE(PlayerInputHandler::IsInputAllowed());
  PlayerInputHandler::SetExternalGuessResolver({});
}

}  // namespace
}  // namespace Brackenhold::Game::Board::Testing
