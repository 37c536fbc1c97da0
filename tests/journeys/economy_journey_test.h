// An English player who has seen every lesson, for journeys through the economy, the unlocks and the Marathon.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "game/modes/level_events.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {

/// An English player who has seen every lesson.
class EconomyJourneyTest : public JourneyTest {
 protected:
  EconomyJourneyTest() { BeAnEnglishPlayerPastTheLessons(); }

  void OpenMenu() {
    player->Until("Menu");
    player->Wait(1);
  }

  /// Until the keys can be typed on: the loading view covers the board for a while.
  void WaitForBoard() {
    player->Until(
        [] {
          const std::vector<std::string> buttons = OnScreen::Buttons();
          return std::ranges::find(buttons, "SubmitButton") != buttons.end();
        },
        "the board");
  }

  /// From the menu to a Journey board that takes letters.
  void OpenJourney() {
    OpenMenu();
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    WaitForBoard();
  }

  static std::u16string Answer() { return Game::loadLevelVariable->Value().CurrentWord; }

  void Guess(const std::u16string& word) {
    player->Type(Text::ToUtf8(word));
    player->Tap("SubmitButton");
    player->Wait(2.5);
  }
};

}  // namespace Brackenhold::Testing
