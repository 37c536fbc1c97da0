// The keyboards, fresh and in the middle of a round, with a dart in the air.
#include "gallery/board_stage.h"
#include "gallery/exhibit.h"
#include "game/board/guess_events.h"
#include "game/board/hints/hint_events.h"
#include "game/board/keyboard/keyboard_layout.h"
#include "game/board/widgets/in_game_inventory.h"
#include "game/board/widgets/suggestion_box.h"
#include "game/modes/level_events.h"
#include "game/resources/resource_manager.h"
#include "game/words/word_letter_validator.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Gallery {
namespace {

using namespace Game;
using namespace Game::Board;

// Chooses the panel by the studio's language. MidRound picks its words by the same test, so the
// letters and the keyboard agree.
std::string_view KeyboardOf(const Studio& studio) { return KeyboardPanelId(studio.IsPersian()); }

void Fresh(Studio& studio) { studio.ShowPanel(KeyboardOf(studio)); }

/// Two guesses revealed, as in the pictures of the design.
void MidRound(Studio& studio) {
  studio.ShowPanel(KeyboardOf(studio));
  const std::u16string answer = studio.IsPersian() ? u"پرچند" : u"PLANT";
  // WordLength has to match the words below: PLANT, CLOUD and PLATE have five letters each, and so
  // do the three Persian words.
  LoadLevelDataModel level{.CurrentWord = answer, .MaxAttempts = 6, .WordLength = 5, .CurrentLevel = 14};
  for (const std::u16string& guess : studio.IsPersian() ? std::vector<std::u16string>{u"درعچه", u"ستارت"}
                                                        : std::vector<std::u16string>{u"CLOUD", u"PLATE"}) {
    // Each guess is judged against the answer before it is stored. CLOUD shares only the L in
    // second place with PLANT, while PLATE has P, L and A in place and its T one place early.
    level.SaveData->guesses.push_back(WordLetterValidator::ValidateWord(answer, guess));
  }
  level.SaveData->removedLetters =
      studio.IsPersian() ? std::vector<char16_t>{u'ی', u'ش'} : std::vector<char16_t>{u'Q', u'X'};
  // Raised once the panel is up and SaveData is filled, so that a keyboard is there to receive the
  // whole round.
  loadLevelGameEvent->Raise(level);
  // A third letter goes by the live hint, after the two in the save. None of the three occurs in
  // the answer or the guesses.
  onRemoveLettersHintUsed->Raise({.Letters = {studio.IsPersian() ? u'ف' : u'W'}, .VFXOrigin = studio.Stage()});
  studio.Wait(0.35);
}

/// The keyboard where it stands in a round, below the grid and above the board's buttons.
void OnTheBoard(Studio& studio) { ShowBoard(studio, GameMode::Journey, SampleRound(studio, 2)); }

void Suggestion(Studio& studio) {
  Node& area = Ui::Kit::AddSafeArea(studio.Stage());
  BuildSuggestionBox(Ui::Kit::Pin(area.AddChild("Place"), Anchor::kCenter));
  // The box is built first, so that it is there when the suggestion is raised.
  onWordHelpSuggested->Raise(WordHelpSuggestionData{.SuggestedWord = studio.IsPersian() ? u"گلدان" : u"CLEAR"});
  studio.Wait(0.6);
}

void Inventory(Studio& studio) {
  studio.Stage().Add<ResourceManager>();
  Node& area = Ui::Kit::AddSafeArea(studio.Stage());
  BuildInGameInventory(area);
  studio.Wait(0.1);
  // The manager and the inventory both stand before this grant, so the three hints arrive at a
  // view already on screen.
  addResourceGameEvent->Raise({.type = ResourceType::Hint, .amount = 3});
  studio.Wait(0.9);
}

const Exhibits kKeyboard{{"Keyboard", Fresh},
                         {"KeyboardMidRound", MidRound},
                         {"KeyboardOnTheBoard", OnTheBoard},
                         {"SuggestionBox", Suggestion},
                         {"InGameInventory", Inventory}};

}  // namespace
}  // namespace Brackenhold::Gallery
