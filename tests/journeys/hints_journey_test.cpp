// The lamp, the dart and the word help, played on the real board.
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/group.h"
#include "game/board/grid/new_letter_cell.h"
#include "game/board/hard_mode.h"
#include "game/board/keyboard/vexa_lurbin_keyboard.h"
#include "game/board/word_help_suggestion_data.h"
#include "game/modes/level_events.h"
#include "game/resources/resource_variable.h"
#include "game/words/word_validator_cached.h"
#include "journeys/economy_journey_test.h"

namespace Brackenhold::Testing {
namespace {

using Game::LetterStatus;
using Game::ResourceType;
using Game::Board::LurbinKeyboardLetterKey;
using Game::Board::NewLetterCell;
using Game::Board::VexaLurbinKeyboard;

/// With coins and no stock of either hint.
class HintsJourneyTest : public EconomyJourneyTest {
 protected:
  // Hints are out of stock, so each one used in these tests has to be paid for from the 300 coins.
  HintsJourneyTest() {
    SetBalance("Coin", 300);
    SetBalance("Hint", 0);
    SetBalance("Remove_Letter", 0);
  }

  static int Coins() { return Game::VariableOf(ResourceType::Coin).Value().currentValue; }

  /// A word of the dictionary that is not the answer.
  static std::u16string SomeOtherWord() {
    const auto words =
        Game::WordValidatorCached::GetLoadedWordsForLanguageLength("English", static_cast<int>(Answer().size()));
    // The search result is dereferenced unchecked, so the list must hold at least one word besides
    // the answer. The word is copied out before the local list goes away.
    return *std::ranges::find_if(words, [](const std::u16string& word) { return word != Answer(); });
  }

  /// Each key's letter and colour, as the player sees them.
  static std::map<char16_t, LetterStatus> KeyColours() {
    // Ordered by letter, so two snapshots compare equal whatever order the keys are found in.
    std::map<char16_t, LetterStatus> colours;
    for (const LurbinKeyboardLetterKey* key : Scenes::Find<VexaLurbinKeyboard>()->LetterKeys())
      colours[key->Letter()] = key->ShownStatus();
    return colours;
  }

  /// The letters on the grid, in no particular order.
  static std::u16string GridLetters() {
    std::u16string letters;
    for (const NewLetterCell* cell : Scenes::FindAll<NewLetterCell>()) {
      // A cell without a letter gives zero and is skipped, so an untouched grid yields an empty
      // string.
      if (cell->Letter()) letters += cell->Letter();
    }
    std::ranges::sort(letters);
    return letters;
  }

  // Positions in the order the scene search returns the cells, so comparing two results relies on
  // that order being the same after a restart.
  static std::vector<int> HintedCells() {
    std::vector<int> hinted;
    const auto cells = Scenes::FindAll<NewLetterCell>();
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
      if (cells[i]->IsHintEnabled()) hinted.push_back(i);
    }
    return hinted;
  }
};

TEST_F(HintsJourneyTest, PaidHintsTakeLettersAndMarkAPlaceUntilTheCoinsRunOutAndComeBackAfterARestart) {
  AtJourneyLevel(3);  // The first level keeps the hints away.
  OpenJourney();
  const std::u16string answer = Answer();
  const std::u16string guess = SomeOtherWord();
  Guess(guess);
  EXPECT_TRUE(std::ranges::is_permutation(GridLetters(), guess));
  // Taken before the dart, so that keys the guess itself proved wrong are not counted as removed.
  const auto afterGuess = KeyColours();

  player->TapWhenReady("DartButton");
  player->Wait(2);
  // The dart cost 125: 300 - 125 = 175.
  EXPECT_EQ(Coins(), 175);
  std::u16string removed;
  for (const auto& [letter, status] : KeyColours()) {
    if (status == LetterStatus::Wrong && afterGuess.at(letter) == LetterStatus::None) removed += letter;
  }
  EXPECT_EQ(removed.size(), 4U);
  // Looks for any single letter of the answer among the removed ones, not for the answer as a
  // whole.
  EXPECT_EQ(removed.find_first_of(answer), std::u16string::npos);

  player->TapWhenReady("LampButton");
  player->Wait(2);
  // The lamp cost 150: 175 - 150 = 25, which is too little for a second one.
  EXPECT_EQ(Coins(), 25);
  const std::vector<int> hinted = HintedCells();
  EXPECT_EQ(hinted.size(), 1U);

  // The refused purchase must open the coin panel and leave the 25 coins alone.
  player->Tap("LampButton");
  player->Until("NoCoinView");
  EXPECT_EQ(Coins(), 25);

  const auto colours = KeyColours();
  const std::u16string rows = GridLetters();
  player->device.Restart();
  // The level is not set again here, so the answer, rows, colours and hinted cell must all come
  // back from what the game stored.
  OpenJourney();
  EXPECT_EQ(Answer(), answer);
  EXPECT_EQ(GridLetters(), rows);
  EXPECT_EQ(KeyColours(), colours);
  EXPECT_EQ(HintedCells(), hinted);
}

TEST_F(HintsJourneyTest, AnIdleBeginnerIsOfferedAWordThatIsNotTheAnswer) {
  AtJourneyLevel(2);
  OpenJourney();
  player->Wait(45);
  EXPECT_TRUE(Shows("Stuck? Try"));
  EXPECT_FALSE(Shows(Text::ToUtf8(Answer())));
}

// The offer stands above the keys that type it. Over the head it hid the level's name.
TEST_F(HintsJourneyTest, TheOfferedWordLeavesTheTitleTheRowsAndTheKeysInSightAtEveryShape) {
  for (const Vec2 window : {Vec2(468, 832), Vec2(468, 1092)}) {
    for (const bool persian : {false, true}) {
      const std::string shape = fmt::format("{}x{} {}", window.x, window.y, persian ? "Persian" : "English");
      UsePhone({.windowSize = window});
      persian ? BeAPersianPlayer() : BeAnEnglishPlayerPastTheLessons();
      AtJourneyLevel(2, persian ? "Persian" : "English");
      OpenJourney();
      // A guess puts letters on the grid before the idle wait, so the offer is measured against a
      // board in play.
      player->Guess(Text::ToUtf8(Game::WordValidatorCached::GetLoadedWordsForLanguageLength(
                                     persian ? "Persian" : "English", static_cast<int>(Answer().size()))
                                     .front()));
      player->Wait(45);
      const Node* box = Scenes::Everything().FindDescendant("SuggestionBox");
      // The box can be in the tree while fully transparent, so its opacity is checked too. The
      // assertion stops the test before a null box is used.
      ASSERT_TRUE(box && box->Get<Group>()->Opacity() > 0) << shape;
      const Rect offer = box->WorldBounds();
      std::vector<const Node*> readable{Scenes::Everything().FindDescendant("LevelIndicator"),
                                        VexaLurbinKeyboard::VisibleContent()};
      for (const NewLetterCell* cell : Scenes::FindAll<NewLetterCell>()) readable.push_back(&cell->UIBlock());
      for (const Node* node : readable)
        EXPECT_FALSE(offer.Overlaps(node->WorldBounds())) << shape << " " << node->Name();
      // Each of the four combinations of window and language begins from a restarted game.
      player->device.Restart();
    }
  }
}

TEST_F(HintsJourneyTest, NoWordIsOfferedFromLevelFiveOnOrInHardMode) {
  AtJourneyLevel(5);
  OpenJourney();
  // Longer than the 45 seconds after which the tests above see the offer, so its absence is not
  // just a matter of time.
  player->Wait(60);
  EXPECT_FALSE(Shows("Stuck? Try"));

  player->device.Restart();
  // Level 2 does get the offer in the idle test above, which leaves hard mode as the reason for
  // its absence here.
  AtJourneyLevel(2);
  Prefs::SetInt("BH_HardMode", 1);
  OpenJourney();
  player->Wait(60);
  EXPECT_FALSE(Shows("Stuck? Try"));
}

}  // namespace
}  // namespace Brackenhold::Testing
