// The steps of duel journeys, on this test's phone and on a second phone of the same backend: getting ready to duel,
// opening a room and sharing its code, joining by a code, a phone's next move in a duel, and what the backend knows of
// the other player.
#pragma once

#include <functional>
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

/// One phone's part in a duel played to its end by what its screen shows: whose phone it is, how often it misses, and
/// how it works its lobby and what comes between its moves, which each journey does in its own way.
struct DuelSide {
  /// The phone's player, whose turn the backend's duel may wait for.
  std::string uuid;
  /// How many words of the dictionary it guesses before the round's word, by the round's number.
  int (*misses)(int round) = nullptr;
  /// The phone's screen, as the driver's `screen` gives it.
  std::function<Json()> screen;
  /// A driver command on the phone.
  std::function<void(std::string_view command)> run;
  /// The card of its turn in the lobby's list, which `screen` shows.
  std::function<void(const Json& screen)> openTheTurn;
  /// The card of the ended duel, under `card` in the lobby's list.
  std::function<void(const std::string& card)> openTheEndedDuel;
  /// What may stand in front of the duel before a move, such as a lesson, an ad or a prize: whether it acted on it.
  std::function<bool(const Json& screen, bool itsTurn)> aside = [](const Json&, bool) { return false; };
  /// Once its match-over's intro has been waited out.
  std::function<void()> seesTheEnd = [] {};
};

/// The sides (the player's phone first, and the other's unless a bot plays it) take turns at a step each until each
/// shows the match-over of the duel `id`: each sets the medium word it is offered, guesses the other's, and opens its
/// turn's card, and the duel's once it has ended, from its lobby. Fails after `steps` steps; `between` sees the duel,
/// as the backend keeps it, before each step of both.
void PlayTheDuelToItsEnd(Drive::Driver& player, const std::string& id, const std::vector<DuelSide>& sides, int steps,
                         const std::function<void(const Json& match)>& between = {});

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

  /// The backend's player other than this phone's.
  Json OtherPlayerRow() const { return Testing::OtherPlayerRow(*player); }
  std::string OtherPlayer() const { return OtherPlayerRow()["uuid"].ToString(); }

  template <class T>
  T Await(Task<T> task, std::string_view what) {
    player->Until([&task] { return task.IsDone(); }, what);
    return task.Result();
  }
};

}  // namespace Brackenhold::Testing
