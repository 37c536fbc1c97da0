// Duels from the home's entry: its lock and unlock, the lobby it opens, and two players on one backend.
#include "drive/commands.h"
#include "duels/ui/duel_hearts.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

using OnScreen::IsOpen;

class DuelsJourneyTest : public JourneyTest {
 protected:
  /// The backend switches duels on for this build, as the live configuration does.
  void SwitchDuelsOn() {
    player->device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true,"duelBoostersEnabled":true})"});
  }

  static Node& Named(std::string_view name) { return *Handle<Node>(Scenes::Root()->FindDescendant(name)); }
  static bool EntryLocked() { return Named("DuelsButton").FindDescendant("Lock")->IsActiveInHierarchy(); }

  void WinTheLevel() {
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    player->Until([] { return OnScreen::Reaches("SubmitButton"); }, "the board");
    player->Guess(commands.Run("answer")["word"].ToString());
    player->Until("JourneyWinView");
    player->TapWhenReady("HomeButton");
    player->Until("Menu");
  }

  Drive::Commands commands{*player, 1};
};

TEST_F(DuelsJourneyTest, TheEntryOpensAtItsLevelAndTheLobbyAsksForANameUntilOneIsChosen) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(1);
  SwitchDuelsOn();
  player->Until("Menu");
  player->Wait(3);
  EXPECT_TRUE(EntryLocked()) << "below the unlock level";
  EXPECT_FALSE(OnScreen::Reaches("DuelsButton") && !EntryLocked());

  WinTheLevel();
  player->Until([] { return !EntryLocked(); }, "the entry's unlock", 10);
  EXPECT_TRUE(Shows("Connecting…") || Shows("Duel your friends"));
  player->Until([] { return Shows("Duel your friends"); }, "the lobby's first read", 20);

  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
  player->Until("ChangeNameView");
  EXPECT_EQ(std::ranges::count(OnScreen::Texts(), std::string("Nothing here yet")), 2);
  player->TapWhenReady("SaveButton");
  player->Wait(1);
  EXPECT_FALSE(IsOpen("ChangeNameView"));
  player->TapWhenReady("CloseButton");
  player->Wait(1);
  EXPECT_FALSE(IsOpen("DuelsLobbyView"));

  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
  player->Wait(1);
  EXPECT_FALSE(IsOpen("ChangeNameView")) << "a name was chosen";
  player->Shot(DataFolder() / "lobby.png");
}

}  // namespace
}  // namespace Brackenhold::Testing
