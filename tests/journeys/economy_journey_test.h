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

inline constexpr const char* kTutorials[] = {
    "MenuFirstLaunch",        "FirstGameRules",   "Abilities",         "DailyChallengeUnlocked",
    "DailyChallengeCalendar", "MarathonUnlocked", "QuestUnlocked",     "QuestView",
    "MarathonSkipAbility",    "MarathonFirstWin", "MarathonSaveStreak"};

class EconomyJourneyTest : public JourneyTest {
 protected:
  EconomyJourneyTest() {
    for (const char* tutorial : kTutorials) Prefs::SetInt(std::string("TutorialState_") + tutorial, 1);
    Prefs::SetString("BH_Language_Current", R"({"name":1,"isRTL":false})");
    Prefs::SetString("Intro_Key", R"({"isChangeLanguageShown":true})");
  }

  static void AtJourneyLevel(int level) {
    Prefs::SetString("PlayerLevelInfo_English", fmt::format(R"({{"CurrentJourneyLevel":{}}})", level));
  }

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

  static std::u16string Answer() { return Game::loadLevelVariable->Value().CurrentWord; }

  void Guess(const std::u16string& word) {
    player->Type(Text::ToUtf8(word));
    player->Tap("SubmitButton");
    player->Wait(2.5);
  }
};

}  // namespace Brackenhold::Testing
