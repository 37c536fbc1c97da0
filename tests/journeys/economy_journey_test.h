// An English player who has seen every lesson, for journeys through the economy, the unlocks and the Marathon.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/json_tree.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "game/modes/level_events.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"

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
    player->Until([] { return OnScreen::Reaches("SubmitButton"); }, "the board");
  }

  /// From the menu to a Journey board that takes letters.
  void OpenJourney() {
    OpenMenu();
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    WaitForBoard();
  }

  static std::u16string Answer() { return Game::loadLevelVariable->Value().CurrentWord; }

  using ShopEntryChange = std::function<void(Json& entry)>;

  /// Serves the desktop's catalogue and offer entries as the shop ships them, each catalogue item passed through
  /// `changeItem` and each offer entry through `changeOffer` on the way.
  void ServeShop(const ShopEntryChange& changeItem, const ShopEntryChange& changeOffer = {}) {
    const Json shipped = Json::Parse(*Files::TryRead(Files::Shipped("shop/google_play.json")));
    const auto changed = [](const Json& list, const ShopEntryChange& change) {
      Json entries = Json::Array();
      for (Json entry : list.Items()) {
        if (change) change(entry);
        entries.Push(std::move(entry));
      }
      return entries;
    };
    const Json served =
        Json::Object({{"catalog", Json::Object({{"items", changed(shipped["catalog"]["items"], changeItem)}})},
                      {"metaData", changed(shipped["metaData"], changeOffer)}});
    player->device.Backend().Run("set-config", {"shop_config", served.Dump()});
  }

  /// 150 XP leave level 1: 140 leave the player short of it by less than any win pays.
  static void StandJustShortOfLevelTwo() {
    SetBalance("Xp", 140);
    Prefs::SetString("Player_Progress",
                     R"({"level":1,"currentXP":140,"totalXP":140,"normalizedXp":0.93,"currentLevelXp":150})");
  }

  /// Plays the level-up that the last win brought from its coming to its claim and close, and tells whether `works`,
  /// asked in every frame while the panel stood, ever said yes.
  bool WorksUnderTheLevelUp(const std::function<bool()>& works) {
    bool worked = false;
    const auto watching = [&](bool panelWanted) {
      return [&, panelWanted] {
        const bool open = OnScreen::IsOpen("LevelUpView");
        if (open && works()) worked = true;
        return open == panelWanted;
      };
    };
    player->Until(watching(true), "the level-up", 20);
    player->Until([&] { return watching(true)() && OnScreen::Reaches("ClaimButton"); }, "the claim", 20);
    player->Tap("ClaimButton");
    player->Until(watching(false), "the panel to close");
    return worked;
  }

  void Guess(const std::u16string& word) {
    player->Type(Text::ToUtf8(word));
    player->Tap("SubmitButton");
    player->Wait(2.5);
  }
};

}  // namespace Brackenhold::Testing
