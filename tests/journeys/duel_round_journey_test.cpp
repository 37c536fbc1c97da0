// Duel rounds on the board, with the opponent on a second phone of the same backend.
#include <string>

#include "duels/hub/duel_hub.h"
#include "duels/mode/duel_game_mode.h"
#include "duels/ui/views/duel_round_hud.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"
#include "platform/clipboard.h"

namespace Brackenhold::Testing {
namespace {

using namespace Duels::Core;
namespace DuelHub = Duels::DuelHub;

class DuelRoundJourneyTest : public JourneyTest {
 protected:
  /// An English player who may duel and has chosen a name, with four hearts.
  DuelRoundJourneyTest() {
    BeAnEnglishPlayerPastTheLessons();
    AtJourneyLevel(6);
    Prefs::SetInt("Profile.NameChosen", 1);
    SetBalance("Heart", 4);
  }

  template <class T>
  T Await(Task<T> task, std::string_view what) {
    player->Until([&task] { return task.IsDone(); }, what);
    return task.Result();
  }

  /// This phone opens a waiting room from its lobby's start view, and gives the code that its invite shares.
  std::string InviteCode() {
    player->Until("Menu");
    player->TapWhenReady("DuelsButton");
    player->Until("DuelsLobbyView");
    player->TapWhenReady("StartButton");
    player->TapWhenReady("InviteButton");
    player->Wait(1);
    const std::string shared = Service<Platform::IClipboard>().Text();
    const std::size_t key = shared.find("\U0001F511 ");
    EXPECT_NE(key, std::string::npos) << shared;
    return key == std::string::npos ? "" : Text::Trim(shared.substr(key + std::string_view("\U0001F511 ").size(), 7));
  }

  /// The other phone types the code into its lobby and says yes.
  static void JoinOn(SecondPhone& phone, const std::string& code) {
    phone.Run("until Menu");
    phone.Run("press DuelsButton");
    phone.Run("until DuelsLobbyView");
    phone.Run("tap JoinCodeInput");
    phone.Run("type " + code);
    phone.Run("press JoinCodeButton");
    phone.Run("until ConfirmView");
    phone.Run("press ConfirmButton");
    phone.Run("wait 3");
  }

  /// This phone sets the round's word, as its word picker does, and answers it.
  std::string SetWord() {
    player->Until([] { return !DuelHub::Lobby().empty() && DuelHub::Lobby().front().OpponentPlayer(); },
                  "the joined room");
    const DuelMatch room = DuelHub::Lobby().front();
    const std::shared_ptr<IDuelService> service = DuelHub::Service();
    const DuelOffersResult offers = Await(service->Offers(room.Id, room.Version), "the offers");
    EXPECT_TRUE(offers.Match) << EnumName(offers.Code);
    const DuelMatchResult set =
        Await(service->SetWord(room.Id, offers.Match->Version, offers.Offers.Medium, DuelTier::Medium), "the word");
    EXPECT_EQ(set.Code, DuelCode::Ok);
    return offers.Offers.Medium;
  }

  /// From the lobby to the board of its only duel.
  static void OpenTheDuelOn(SecondPhone& phone) {
    phone.Run("wait 1");
    // The joined duel's waiting summary follows the turn to the board by itself; from the lobby the card opens it.
    if (phone.Run("screen")["scene"].ToString() != "Main") phone.Run("press OpenButton");
    phone.Run("until Main 10");
    phone.Run("wait 2");
  }

  static Duels::DuelGameMode* Round() { return Scenes::Find<Duels::DuelGameMode>(); }

  static bool ShowsOn(SecondPhone& phone, std::string_view text) {
    return Text::Contains(phone.Run("screen")["texts"].Dump(), text);
  }
};

// The guesser never holds the word, each of its rows reaches the watching setter, and the watched guesser is told.
TEST_F(DuelRoundJourneyTest, TheSetterWatchesTheGuessersRowsAndTheSolvedRoundPlaysItsPointsIn) {
  SecondPhone& other = OpenSecondPhone();
  const std::string code = InviteCode();
  JoinOn(other, Text::ToLower(code));
  const std::string word = SetWord();

  OpenTheDuelOn(other);
  EXPECT_EQ(other.Run("answer")["word"].ToString(), "?????") << "the guesser's board holds no word";

  // This phone opens the match from its lobby while the other guesses: it watches, without a keyboard.
  player->Wait(1);
  player->TapWhenReady("OpenButton");
  player->Until("Main", 10);
  player->Until([] { return Round() && Round()->Mode() == DuelRoundMode::Watch; }, "the watched round");
  player->Wait(2);
  EXPECT_FALSE(OnScreen::Reaches("SubmitButton"));

  const std::string first = word == "CRANE" ? "SLATE" : "CRANE";
  other.Run("guess " + first);
  player->Until([] { return Round()->RowsOnBoard() == 1; }, "the first row", 4);
  other.Run("wait 4");
  EXPECT_TRUE(ShowsOn(other, "Your opponent is watching!"));

  // Offline, the row is sent until its patience runs out, and stays typed; online again, one submit makes one row.
  const std::string second = word == "MOIST" ? "PLUMB" : "MOIST";
  other.Run("net off");
  other.Run("type " + second);
  other.Run("tap SubmitButton");
  other.Run("wait 1");
  EXPECT_TRUE(ShowsOn(other, "Sending…"));
  other.Run("wait 15");
  EXPECT_TRUE(ShowsOn(other, "Check your internet connection"));
  other.Run("net on");
  other.Run("wait 1");
  other.Run("tap SubmitButton");
  other.Run("wait 3");
  player->Until([] { return Round()->RowsOnBoard() == 2; }, "the row sent again", 8);
  player->Wait(3);
  EXPECT_EQ(Round()->RowsOnBoard(), 2) << "one row, though it was submitted twice";

  other.Run("guess " + word);
  player->Until([] { return Round()->RowsOnBoard() == 3; }, "the solving row", 4);
  EXPECT_TRUE(Round()->RoundOver());
  other.Run("wait 2.5");
  const Json screen = other.Run("screen");
  EXPECT_TRUE(Text::Contains(screen["texts"].Dump(), "\"4\""))
      << "the round's 4 points are in the score" << screen.Dump();
}

}  // namespace
}  // namespace Brackenhold::Testing
