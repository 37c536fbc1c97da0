// A round on the board, played through the real screens with the tutorials done.
#include "engine/core/time.h"
#include "engine/scene/scenes.h"
#include "game/board/grid/new_words_table.h"
#include "game/board/guess_events.h"
#include "game/board/keyboard/lurbin_keyboard_letter_key.h"
#include "game/language/language_events.h"
#include "game/modes/journey_mode.h"
#include "game/modes/level_saves.h"
#include "game/words/packs/pack_fixtures.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

using Game::LetterStatus;
using Game::Board::NewLetterCell;
using Game::Board::NewWord;
using Game::Board::NewWordsTable;

// Table, Row and KeyStatus look the board up in the live scene at each call, so they still work
// after a restart, while a row or key kept from before it would not.
class BoardJourneyTest : public JourneyTest {
 protected:
  BoardJourneyTest() { MarkTutorialsDone(); }

  /// From the language choice to a Journey level that waits for its first letter.
  void PlayJourney(bool persian = false) {
    player->TapWhenReady(persian ? "PersianButton" : "EnglishButton");
    player->Until("Menu");
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    // The table is tested first because there is none until the scene has loaded. The submit
    // button must also be reachable, not just present, before a test types.
    const auto isReady = [] { return Table() && Table()->GetEmptyWord() && OnScreen::Reaches("SubmitButton"); };
    player->Until(isReady, "the board");
  }

  static NewWordsTable* Table() { return Scenes::Find<NewWordsTable>(); }
  // Needs a board in the scene, as the table is not checked here; an index past the last row
  // throws.
  static NewWord& Row(int index) { return *Table()->Words().at(index); }

  // None means a key without a colour yet, and also a letter that has no key.
  static LetterStatus KeyStatus(char16_t letter) {
    for (const auto* key : Scenes::FindAll<Game::Board::LurbinKeyboardLetterKey>()) {
      if (key->Letter() == letter) return key->ShownStatus();
    }
    return LetterStatus::None;
  }

  // Counts the guesses in the level's save data, so a refused word shows as an unchanged number.
  static int SavedGuesses() { return static_cast<int>(Game::loadLevelVariable->Value().SaveData->guesses.size()); }
};

TEST_F(BoardJourneyTest, AGuessFlipsInStepWithTheKeysAndANonWordCostsNothing) {
  PlayJourney();
  // The colours expected below hold for this answer only.
  ASSERT_EQ(Game::loadLevelVariable->Value().CurrentWord, u"SALT");
  struct Flip {
    char16_t letter;
    LetterStatus status;
    double at;
    /// Of the keys S, T, A and R at that moment.
    std::vector<LetterStatus> keys;
  };
  std::vector<Flip> flips;
  // The keys are read inside the signal, at the moment of each flip; read after the reveal, they
  // would all be coloured.
  Game::Board::onLetterRevealed->Add(
      {this, [&flips](char16_t letter, LetterStatus status) {
         flips.push_back(
             {letter, status, Time::Elapsed(), {KeyStatus(u'S'), KeyStatus(u'T'), KeyStatus(u'A'), KeyStatus(u'R')}});
       }});
  player->Guess("STAR");

  ASSERT_EQ(flips.size(), 4u);
  // STAR against SALT: S is in place, T belongs in the last cell and A in the second, and R does
  // not occur.
  const std::vector<LetterStatus> colours{LetterStatus::Correct, LetterStatus::OnWrongPlace, LetterStatus::OnWrongPlace,
                                          LetterStatus::Wrong};
  for (std::size_t i = 0; i < flips.size(); ++i) {
    EXPECT_EQ(flips[i].letter, u"STAR"[i]);
    EXPECT_EQ(flips[i].status, colours[i]);
    for (std::size_t key = 0; key < colours.size(); ++key) {
      // Keys up to the flipped letter are coloured and later ones are not: at flip 1, S and T have
      // their colours while A and R still show None.
      EXPECT_EQ(flips[i].keys[key], key <= i ? colours[key] : LetterStatus::None) << "key " << key << " at flip " << i;
    }
    if (i > 0) EXPECT_NEAR(flips[i].at - flips[i - 1].at, 0.15, 0.02);
  }
  player->Wait(0.4);  // The next row grows once the reveal is over.
  EXPECT_FLOAT_EQ(Row(1).Rect().Scale().x, NewWord::HighlightScale);
  EXPECT_EQ(SavedGuesses(), 1);

  player->Guess("XQZV");
  // The refused word leaves the second row empty and next in turn, with no guess saved.
  EXPECT_EQ(Table()->GetEmptyWord(), &Row(1));
  EXPECT_FALSE(Row(1).IsOccupied());
  EXPECT_EQ(SavedGuesses(), 1);
  EXPECT_THROW(player->Guess("SAL"), Drive::DriveError);  // An incomplete row cannot be submitted.
}

TEST_F(BoardJourneyTest, HardModeRefusesAGuessWithoutAKnownLetterWithAToastAndUsesNoRow) {
  Prefs::SetInt("BH_HardMode", 1);
  PlayJourney();
  player->Guess("STAR");
  // STAR has shown that S, T and A are in the answer. SOFT is a word with S and T but without A,
  // so the toast names A.
  player->Guess("SOFT");
  EXPECT_TRUE(Shows("your guess must use A"));
  EXPECT_EQ(SavedGuesses(), 1);
  EXPECT_EQ(Table()->GetEmptyWord(), &Row(1));
}

TEST_F(BoardJourneyTest, InPersianTheFirstLetterSitsInTheRightmostCell) {
  PlayJourney(/*persian=*/true);
  player->Type("با");
  player->Wait(0.5);
  const NewWord& row = Row(0);
  // Cell 0 holds the first letter typed in both languages; in Persian the row is laid out from the
  // right, so its x is the larger one.
  EXPECT_GT(row.CellAt(0)->UIBlock().WorldPosition().x, row.CellAt(1)->UIBlock().WorldPosition().x);
  EXPECT_EQ(row.CellAt(0)->TypedText(), "ب");
  EXPECT_TRUE(Shows("مرحله 1"));
  EXPECT_TRUE(Shows("ثبت"));
}

// A desktop's Persian keyboard sends آ on Shift, and an Arabic one its own yeh and kaf: each types its key's letter.
TEST_F(BoardJourneyTest, InPersianEveryFormOfALetterTypesItsKey) {
  PlayJourney(/*persian=*/true);
  ASSERT_EQ(Game::loadLevelVariable->Value().CurrentWord, u"بازی");
  player->Guess("آزاد");
  EXPECT_EQ(Row(0).CellAt(0)->TypedText(), "ا");
  // The answer has a single alef, in its second cell. The guess's first alef takes it as
  // misplaced, so the alef in the third cell counts as wrong.
  const std::vector<LetterStatus> colours{LetterStatus::OnWrongPlace, LetterStatus::OnWrongPlace, LetterStatus::Wrong,
                                          LetterStatus::Wrong};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Row(0).CellAt(i)->Status(), colours[i]) << "cell " << i;
  // The key keeps the better of its letter's two results, misplaced over wrong.
  EXPECT_EQ(KeyStatus(u'ا'), LetterStatus::OnWrongPlace);

  player->Type("كأة");
  EXPECT_EQ(Row(1).CellAt(0)->TypedText(), "ک");
  EXPECT_EQ(Row(1).CellAt(1)->TypedText(), "ا");
  EXPECT_EQ(Row(1).CellAt(2)->TypedText(), "ه");
  // Empties the row again, so that the next guess starts at its first cell.
  for (int i = 0; i < 3; ++i) player->Tap("DeleteKey");
  // Typed with the Arabic yeh, it must still match the answer's Persian one in the last cell.
  player->Guess("بازي");
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Row(1).CellAt(i)->Status(), LetterStatus::Correct) << "cell " << i;
  EXPECT_EQ(SavedGuesses(), 2);
}

// Words that the Persian word list lacks: a spelling with hamza, a verb with its object, a thing of every school bag,
// a polite no and the "I am tired" of every message.
TEST_F(BoardJourneyTest, InPersianEverydayWordsAreTakenAsGuesses) {
  PlayJourney(/*persian=*/true);
  int guesses = 0;
  for (const char* word : {"جرئت", "زدمش", "پاکن", "نخیر", "خستم"}) {
    player->Guess(word);
    // Checked after each word, so a failure names the word that was refused. Five guesses fit in
    // the six rows.
    EXPECT_EQ(SavedGuesses(), ++guesses) << word;
  }
}

// A dictionary read from a pack's file that the disk cut short would refuse every word.
TEST_F(BoardJourneyTest, AWordPackFileCutShortOnTheDiskLeavesTheShippedWordsInUse) {
  const std::string name = Game::WordFiles::WordsName("English", 4);
  // The pack is the shipped list plus one made-up word, so whether QQQQ is accepted tells which
  // list is in use.
  Game::InstallPack(2, {{name, Game::Shipped(name) + "QQQQ\n"}});
  PlayJourney();
  player->Guess("QQQQ");
  ASSERT_EQ(SavedGuesses(), 1) << "the pack's own word counts";

  // The file's path is derived from the hash of its content, so the same text has to be built
  // again to find it. Writing nothing to it stands for the cut.
  Files::Write(Game::WordPacks::Store()->FilePath("English", Sha256Hex(Game::Shipped(name) + "QQQQ\n")), "");
  // A new start has to read the words from the disk again.
  player->device.Restart();
  player->TapWhenReady("JourneyButton");
  player->Until([] { return Table() && Table()->GetEmptyWord() && OnScreen::Reaches("SubmitButton"); }, "the board");
  player->Guess("QQQQ");
  player->Guess("STAR");
  // One guess from before the restart plus STAR; QQQQ is refused now and uses no row, which is why
  // STAR stands in row 1.
  EXPECT_EQ(SavedGuesses(), 2);
  EXPECT_EQ(Row(1).CellAt(0)->Status(), LetterStatus::Correct);
}

TEST_F(BoardJourneyTest, ADamagedSaveResumesWithoutCrashing) {
  Game::LevelSaveDataModel save{
      .currentLevel = 1, .currentWord = u"SALT", .maxAttempts = 6, .isLevelStartedBefore = true};
  // The first guess has two letters instead of four, one of them at position 6, outside the row.
  // The second guess is whole, to show that good rows survive beside damaged ones.
  save.guesses = {{{LetterStatus::Correct, u'S', 0}, {LetterStatus::Wrong, u'O', 6}},
                  {{LetterStatus::Wrong, u'R', 0},
                   {LetterStatus::Wrong, u'E', 1},
                   {LetterStatus::Wrong, u'N', 2},
                   {LetterStatus::Wrong, u'D', 3}}};
  save.removedLetters = {u'9', u'Q'};
  // Both positions lie outside a row of four cells, one past its end and one before its start.
  save.revealedLetters = {{u'L', 11}, {u'A', -2}};
  // Write is given no language, so the current one is set before the save is written.
  Game::languageVariable->SetValue(Game::LanguageModel::Of(Game::LanguageType::English));
  Game::LevelSaves::Write(Game::JourneyMode::kSaveKey, save);
  PlayJourney();
  EXPECT_EQ(Row(0).CellAt(0)->Status(), LetterStatus::Correct);
  EXPECT_TRUE(Row(1).IsFilled());
  // A further guess shows that the resumed level can still be played.
  player->Guess("STAR");
  EXPECT_EQ(KeyStatus(u'S'), LetterStatus::Correct);
}

}  // namespace
}  // namespace Brackenhold::Testing
