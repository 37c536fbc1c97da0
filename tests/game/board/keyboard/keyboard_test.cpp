/*
 * Drives the real keyboard panel with taps, physical keys and the events the grid and hints raise,
 * then reads the key colours, the typed letters and the list of letters still in play. The
 * keyboard must be shown before an event is raised, because it listens only while it is open. An
 * accepted guess does not colour its own keys: the grid's reveal of each cell does. Checks that
 * follow a raise without running time expect the change at once.
 */
#include "game/board/guess_events.h"
#include "game/board/hints/hint_events.h"
#include "game/board/keyboard/vexa_lurbin_keyboard.h"
#include "game/words/rules/word_normalize_util.h"
#include "game/words/word_letter_validator.h"
#include "support/screen_test.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Game::Board {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace Theme = Ui::Kit::Theme;

class KeyboardTest : public Testing::ScreenTest {
 protected:
  void OnRunStarted() override {
    ScreenTest::OnRunStarted();
    onKeyboardSingleOutput->RegisterListener({this, [this](char16_t letter) { typed += letter; }});
    // A deletion goes into the same string as the letters, so one comparison covers both what was
    // typed and its order.
    onLastCharacterRemoved->RegisterListener({this, [this] { typed += u'<'; }});
  }

  void ShowKeyboard(std::string_view id = Ui::LurbinPanelIds::KEYBOARDENGLISH) { ShowPanel(id); }

  // Keys are found by node name, so u'S' looks up "KeyS". A letter outside ASCII goes through the
  // same path, as its name is built in UTF-8.
  static LurbinKeyboardLetterKey& Key(char16_t letter) {
    return *Named("Key" + Text::ToUtf8(std::u16string(1, letter))).Get<LurbinKeyboardLetterKey>();
  }
  // Reads the colour of this moment, so a check on a finished reveal has to let time run first.
  static Color FaceOf(char16_t letter) { return Key(letter).uiBlock2D->GetColor(); }

  /// What the grid does for an accepted guess: the feedback first, then each cell's reveal.
  void PlayGuess(std::u16string_view answer, std::u16string_view guess, double secondsBetweenCells = 0.15) {
    const GuessFeedback feedback = WordLetterValidator::ValidateWord(answer, guess);
    onPlayerSubmittedCorrectWord->Raise(feedback);
    for (const WordLetterValidationData& record : feedback) {
      onLetterRevealed->Raise(record.letter, record.letterStatus);
      RunFor(secondsBetweenCells);
    }
  }

  // Keeps the order of the variable's own list, which the tests compare with the keyboard's rows
  // from Q to M.
  static std::u16string Unoccupied() {
    std::u16string letters;
    for (const auto& key : unoccupiedLetterKeys->Value()) letters += key->Letter();
    return letters;
  }

  std::u16string typed;
};

TEST_F(KeyboardTest, TapsAndThePhysicalKeysTypeAndDelete) {
  ShowKeyboard();
  Tap("KeyS");
  Tap("DeleteKey");
  Type("ta");
  // Before the two colons the compiler looks only for types and namespaces, so this Key is the
  // enumeration and not the fixture's function of that name.
  PressKey(Key::Backspace);
  EXPECT_EQ(typed, u"S<TA<");
}

TEST_F(KeyboardTest, TheKeyboardStopsNoTouchBesideItsKeys) {
  Node& behind = AddBox(Stage(), "Behind", {1000, 300});
  behind.SetPosition({0, 900});
  bool tapped = false;
  behind.Add<Button>().onClick.Add({this, [&] { tapped = true; }});
  // The box is there before the keyboard opens and must still get the tap once the panel is up.
  ShowKeyboard();
  Tap(behind);
  EXPECT_TRUE(tapped);
}

TEST_F(KeyboardTest, AKeyTakesItsColourWhenTheGridRevealsIt) {
  ShowKeyboard();
  const GuessFeedback feedback = WordLetterValidator::ValidateWord(u"SALT", u"STAR");
  onPlayerSubmittedCorrectWord->Raise(feedback);
  RunFor(1);
  // A whole second passes without a reveal and the key stays cream, though its status is already
  // known.
  EXPECT_EQ(FaceOf(u'S'), Theme::kCream);

  for (const auto& record : feedback) onLetterRevealed->Raise(record.letter, record.letterStatus);
  RunFor(1);
  // Against SALT, the S of STAR stands in place, T and A belong elsewhere and R is not in the
  // word.
  EXPECT_EQ(FaceOf(u'S'), Theme::kGreen);
  EXPECT_EQ(FaceOf(u'T'), Theme::kOrange);
  EXPECT_EQ(FaceOf(u'A'), Theme::kOrange);
  EXPECT_EQ(FaceOf(u'R'), Theme::kGrey);
  EXPECT_TRUE(Key(u'R').isOccupied);
  EXPECT_EQ(Key(u'R').GetNode().Scale(), Vec2(1));
}

// The reveal of a doubled letter's first copy is still running when its second copy is shown in place.
TEST_F(KeyboardTest, ALetterShownInPlaceDuringItsEarlierRevealStaysInPlace) {
  ShowKeyboard();
  // The first O of OOZE belongs elsewhere in LOOP and the second stands in place. With 0.05
  // seconds between them the orange reveal is still running when the green one starts, and it must
  // not end last and paint over it.
  PlayGuess(u"LOOP", u"OOZE", 0.05);
  RunFor(1);
  EXPECT_EQ(FaceOf(u'O'), Theme::kGreen);

  PlayGuess(u"LOOP", u"POOL", 0);
  RunFor(1);
  EXPECT_EQ(FaceOf(u'P'), Theme::kOrange);
  EXPECT_EQ(FaceOf(u'L'), Theme::kOrange);
}

TEST_F(KeyboardTest, AGuessBringsUpWhatTheLastRevealHadNotShownYet) {
  ShowKeyboard();
  onPlayerSubmittedCorrectWord->Raise(WordLetterValidator::ValidateWord(u"SALT", u"STAR"));
  // The second guess settles the first one at once, without a frame: R turns grey. Its own letter
  // O still waits for the grid.
  onPlayerSubmittedCorrectWord->Raise(WordLetterValidator::ValidateWord(u"SALT", u"SOFT"));
  EXPECT_EQ(FaceOf(u'R'), Theme::kGrey);
  EXPECT_EQ(FaceOf(u'O'), Theme::kCream);
}

TEST_F(KeyboardTest, ALoadedLevelRestoresColoursAndRemovedLettersAndSaysWhatIsLeft) {
  ShowKeyboard();
  LoadLevelDataModel level{.CurrentWord = u"SALT", .MaxAttempts = 6, .WordLength = 4};
  level.SaveData->guesses.push_back(WordLetterValidator::ValidateWord(u"SALT", u"STAR"));
  // No key carries '#', so the restore has to pass over it.
  level.SaveData->removedLetters = {u'Q', u'Z', u'#'};
  loadLevelGameEvent->Raise(level);
  EXPECT_EQ(FaceOf(u'S'), Theme::kGreen);
  EXPECT_EQ(FaceOf(u'Q'), Theme::kGrey);
  EXPECT_FALSE(Key(u'S').IsRevealing());
  // Of 26 letters Q and Z were removed and R was guessed and missed, which leaves 23. S, T and A
  // are in the word and stay.
  EXPECT_EQ(Unoccupied(), u"WETYUIOPASDFGHJKLXCVBNM");

  // A fresh model brings an empty save, so the colours and removals of the last level have to go.
  loadLevelGameEvent->Raise(LoadLevelDataModel{.CurrentWord = u"PLANT", .MaxAttempts = 6, .WordLength = 5});
  EXPECT_EQ(FaceOf(u'S'), Theme::kCream);
  EXPECT_EQ(Unoccupied().size(), 26u);
}

TEST_F(KeyboardTest, RemovedLettersLeavePlayAtOnceAndTurnGreyWhenTheirDartsLand) {
  ShowKeyboard();
  Node& origin = AddBox(Stage(), "Dart");
  onRemoveLettersHintUsed->Raise({.Letters = {u'Q', u'X', u'M'}, .VFXOrigin = origin});
  EXPECT_EQ(Unoccupied().find_first_of(u"QXM"), std::u16string::npos);
  EXPECT_EQ(FaceOf(u'Q'), Theme::kCream);
  EXPECT_EQ(Root().FindDescendant("Rocket") != nullptr, true);

  // The darts land one after another: by now the first has reached Q, while the one for X is still
  // in flight.
  RunFor(0.72);
  EXPECT_EQ(FaceOf(u'Q'), Theme::kGrey);
  EXPECT_EQ(FaceOf(u'X'), Theme::kCream);
  RunFor(1);
  EXPECT_EQ(FaceOf(u'M'), Theme::kGrey);
  EXPECT_EQ(Root().FindDescendant("Rocket"), nullptr);
}

TEST_F(KeyboardTest, HidingForgetsTheVisibleAreaAndStopsListening) {
  const int subscriptions = LiveSubscriptionCount();
  ShowKeyboard();
  EXPECT_EQ(VexaLurbinKeyboard::VisibleContent(), &Named("Container"));
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::KEYBOARDENGLISH});
  RunFor(1);
  EXPECT_EQ(VexaLurbinKeyboard::VisibleContent(), nullptr);
  EXPECT_THAT(OpenPanels(), IsEmpty());
  EXPECT_EQ(Root().FindDescendant("KeyboardEnglish"), nullptr);
  // The count from before the keyboard was shown must come back, or a hidden panel would go on
  // answering events.
  EXPECT_EQ(LiveSubscriptionCount(), subscriptions);
}

TEST_F(KeyboardTest, ThePersianKeysAreTheThirtyTwoLettersInTheirNormalForm) {
  ShowKeyboard(Ui::LurbinPanelIds::KEYBOARDPERSIAN);
  const auto& keys = Scenes::Find<VexaLurbinKeyboard>()->LetterKeys();
  std::u16string letters;
  for (const auto* key : keys) letters += key->GetLetter();
  EXPECT_EQ(letters.size(), 32u);
  // The keys already give letters in normal form, so what a player types can be compared with a
  // normalised answer as it is.
  EXPECT_EQ(WordNormalizeUtil::NormalizeStringAllLanguages(letters, "Persian"), letters);
  std::u16string sorted = letters;
  std::ranges::sort(sorted);
  // Sorting puts equal letters side by side, so finding no equal neighbours means that no letter
  // has two keys.
  EXPECT_EQ(std::ranges::adjacent_find(sorted), sorted.end());
  Type("سلام");
  EXPECT_EQ(typed, u"سلام");
}

// Every letter of a keyboard stands at one size, the wide ones (ض, ص, ش, س) too, clear of its key's rounded sides.
TEST_F(KeyboardTest, EveryLetterStandsAtOneSizeClearOfItsKeysSidesInBothLanguages) {
  constexpr float kLeastRoom = 8;
  for (const std::string_view id : {Ui::LurbinPanelIds::KEYBOARDENGLISH, Ui::LurbinPanelIds::KEYBOARDPERSIAN}) {
    ShowKeyboard(id);
    RunFrames();
    for (const LurbinKeyboardLetterKey* key : Scenes::Find<VexaLurbinKeyboard>()->LetterKeys()) {
      const Label& label = *key->label;
      // Half of the width the text leaves free: a key 100 wide with a letter 84 wide has 8 on each
      // side, just enough.
      const float room = (key->GetNode().Size().x - label.TextSize().x) / 2;
      EXPECT_GE(room, kLeastRoom) << label.Text();
      EXPECT_FALSE(label.IsOverflowing()) << label.Text();
      // A label shrunk to fit would show a smaller size than its style asks for.
      EXPECT_EQ(label.ShownFontSize(), label.Style().size) << label.Text();
    }
    // Closes this keyboard before the next one opens, so that the search by type finds the new
    // one.
    Ui::PanelSignals::HidePanel->Dispatch({id});
    RunFor(1);
  }
}

}  // namespace
}  // namespace Brackenhold::Game::Board
