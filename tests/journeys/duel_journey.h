// The steps of duel journeys, on this test's phone and on a second phone of the same backend: getting ready to duel,
// opening a room and sharing its code, joining by a code, a phone's next move in a duel, and what the backend knows of
// the other player.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "engine/core/task.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {

/// The join code that a shared invite carries after its key sign, or "" (with a failure) when it carries none.
std::string RoomCodeIn(std::string_view shared);
/// The text of the share sheet that the phone opened last.
std::string SharedOn(const SecondPhone& phone);

/// Taps the lobby's card of a running duel on this phone's turn, such as one whose results wait once a bot has
/// guessed the player's word; nothing when there is none.
void OpenADuelOnMyTurn(Drive::Driver& player);
/// From that phone's menu to its duel lobby.
void OpenTheLobbyOn(SecondPhone& phone);
/// From that phone's menu to its lobby's start view.
void StartANewDuelOn(SecondPhone& phone);
/// That phone types the code into its lobby's field and asks to join.
void TypeTheCodeOn(SecondPhone& phone, std::string_view code);
/// That phone types the code into its lobby, says yes, and gives the room three seconds.
void JoinOn(SecondPhone& phone, std::string_view code);
/// From that phone's lobby or the joined duel's waiting summary to the board of its only duel.
void OpenTheDuelOn(SecondPhone& phone);
int HeartsOn(SecondPhone& phone);
/// That phone's own access token, as its game stored it.
std::string AccessTokenOn(SecondPhone& phone);
/// Every duel of that player, as the backend keeps them.
std::vector<Json> DuelsOf(Drive::Driver& player, const std::string& uuid);
/// That player's duel still being played, as the backend keeps it; null when there is none.
Json LiveDuelOf(Drive::Driver& player, const std::string& uuid);
/// The answer of the duel's round in play, in capitals as the board takes a guess; "" before its word is set. The one
/// way the journeys learn it, since the guesser's board never holds it.
std::string RoundWord(const Json& match);
/// Whether the backend's duel waits for that player's move.
bool TurnIsOn(const Json& match, std::string_view uuid);

/// What a phone's screen asks of it next in a duel: the word it is offered set, its guess on the board, the summary's
/// next button, or the card of its turn opened from the lobby's list; Wait when none of them is there yet.
enum class DuelMove { Wait, SetTheWord, Guess, Next, OpenTheTurn };
/// The move for that `screen` of the driver, and whether the backend waits for this phone's move.
DuelMove NextDuelMove(const Json& screen, bool itsTurn);
/// The guess for the duel's last round: words of the dictionary as long as its word until `misses(round number)` of
/// them were guessed, then its word.
std::string DuelGuess(const Json& match, int (*misses)(int round));
/// The driver command of a move; OpenTheTurn, which each journey waits for in its own way, and Wait wait half a second.
std::string DuelCommand(DuelMove move, const Json& match, int (*misses)(int round));

class DuelJourneyTest : public JourneyTest {
 protected:
  /// A player who may duel and has chosen a name, with four hearts, and duels on at the backend; to be called before
  /// the first frame.
  void ReadyToDuel(bool persian = false);
  /// A second phone opened on the backend, and both phones on their menus with their players signed in: answers it.
  SecondPhone& BothOnTheirMenus();
  /// The backend switches duels on for this build, as the live configuration does.
  void SwitchDuelsOn();

  /// From the menu to the duel lobby.
  void OpenTheLobby();
  /// From the menu to the lobby's start view.
  void StartANewDuel();
  /// From the start view, the invite of a waiting room: answers the code it shares.
  std::string InviteCode();
  /// A waiting room, opened and shared from the lobby's start: answers its code.
  std::string InviteFromTheLobby();
  /// This phone types the code into its lobby and says yes.
  void JoinHere(std::string_view code);
  /// The setter's medium offer, set as the word picker sets it once the lobby's first duel has its opponent: answers
  /// the word.
  std::string SetTheMediumWord();

  /// Whether a text on the screen holds `text`.
  static bool ShowsText(std::string_view text);

  /// The backend's player other than this phone's, as `list-players` gives it.
  Json OtherPlayerRow() const;
  std::string OtherPlayer() const { return OtherPlayerRow()["uuid"].ToString(); }

  template <class T>
  T Await(Task<T> task, std::string_view what) {
    player->Until([&task] { return task.IsDone(); }, what);
    return task.Result();
  }
};

}  // namespace Brackenhold::Testing
