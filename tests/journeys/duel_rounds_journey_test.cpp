// Two players on one backend play the duel's round screens: the word picker from the lobby's card, and the moves of
// the other side through the matches service with that player's own token.
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "drive/on_screen.h"
#include "engine/core/text.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

class DuelRoundsJourneyTest : public JourneyTest {
 protected:
  /// A with 4 hearts and 420 coins and B, both past the duels' unlock with a name chosen, and friends.
  void ADuelBetweenFriends(bool persian) {
    BeAnEnglishPlayerPastTheLessons();
    if (persian) BeAPersianPlayer();
    AtJourneyLevel(6, persian ? "Persian" : "English");
    Prefs::SetInt("Profile.NameChosen", 1);
    SetBalance("Coin", 420);
    SetBalance("Heart", 4);
    player->device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true,"duelBoostersEnabled":true})"});
    other = &OpenSecondPhone();
    player->Until("Menu");
    other->Run("until Menu");
    player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
    other->Run("wait 3");
    const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
    for (const std::string& line :
         Text::Split(player->device.Backend().Run("list-players"), "\n", {.skipEmpty = true})) {
      const Json row = Json::Parse(line);
      (row["uuid"] == self ? me : them) = row;
    }
    player->device.Backend().Run("befriend", {me["uuid"].ToString(), them["uuid"].ToString()});
  }

  /// A's matches as the service keeps them, one indented record after another.
  std::string Matches() { return player->device.Backend().Run("matches", {me["uuid"].ToString()}); }

  /// A starts a duel with B from the lobby; the picker opens in the lobby with its offers.
  void AChallengesB() {
    player->TapWhenReady("DuelsButton", 60);
    player->Until("DuelsLobbyView");
    player->TapWhenReady("StartButton");
    player->TapWhenReady("Friend_" + them["public_id"].ToString());
  }

  SecondPhone* other = nullptr;
  Json me;
  Json them;
};

TEST_F(DuelRoundsJourneyTest, APlayerPicksAFreeWordForAFriendInTheLobby) {
  ADuelBetweenFriends(false);
  AChallengesB();
  player->Until([] { return StoredBalance("Heart") == 3; }, "the duel's heart taken");
  EXPECT_TRUE(Drive::OnScreen::IsOpen("DuelsLobbyView"));
  EXPECT_FALSE(Drive::OnScreen::IsOpen("DuelPickerView")) << "a fresh match's picker stands in the lobby";
  player->TapWhenReady("MediumButton");
  player->Until([] { return Shows("Word sent!"); }, "the word sent");
  EXPECT_EQ(StoredBalance("Coin"), 420) << "a free tier costs nothing";
  EXPECT_THAT(Matches(), testing::HasSubstr(R"("phase": "guess")")) << "B's turn to guess";
}

}  // namespace
}  // namespace Brackenhold::Testing
