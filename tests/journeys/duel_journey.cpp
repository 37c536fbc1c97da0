/*
 * Reads duels from the local backend and turns them, together with what a phone's screen lists,
 * into the next driver command, so that journeys can play a duel without scripting each tap. In
 * the play loop the backend's match says whose turn it is and which word is in play, while the
 * screen says what can be pressed. The loop rereads the match at each step and keeps only which
 * sides have finished. The remaining helpers bring either phone to that point: the second phone
 * through text commands, this one through the driver and the duel service.
 */
#include "journeys/duel_journey.h"

#include <algorithm>

#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "duels/hub/duel_hub.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "game/words/word_validator_cached.h"
#include "local_backend/backend.h"
#include "platform/clipboard.h"

namespace Brackenhold::Testing {

using namespace Duels::Core;
namespace DuelHub = Duels::DuelHub;

std::string RoomCodeIn(std::string_view shared) {
  const std::string_view key = "\U0001F511 ";
  // The search is by bytes, so the key sign and its space are skipped by their encoded size. At
  // most seven bytes are taken after them and then trimmed: a six-letter code followed by a space
  // comes back as six letters.
  const std::size_t at = shared.find(key);
  if (at == std::string_view::npos) {
    ADD_FAILURE() << "no join code in: " << shared;
    return "";
  }
  return Text::Trim(shared.substr(at + key.size(), 7));
}

std::vector<Json> DuelsOf(Drive::Driver& player, const std::string& uuid) {
  std::vector<Json> duels;
  std::string record;
  // The backend prints each match as an indented object of its own.
  for (const std::string& line : Text::Split(player.device.Backend().Run("matches", {uuid}), "\n")) {
    record += line + "\n";
    // Only a brace in the first column closes a match. Nested objects close with an indented one,
    // so the record keeps growing until it is a whole JSON text.
    if (line != "}") continue;
    duels.push_back(Json::Parse(record));
    record.clear();
  }
  return duels;
}

Json LiveDuelOf(Drive::Driver& player, const std::string& uuid) {
  Json live;
  for (Json& match : DuelsOf(player, uuid)) {
    // If several duels are active, the last one listed wins; with none, the Json stays null, which
    // the play loop reads as the duel having ended.
    if (match["status"] == "active") live = std::move(match);
  }
  return live;
}

std::string RoundWord(const Json& match) {
  const std::vector<Json>& rounds = match["rounds"].Items();
  return rounds.empty() ? "" : Text::ToUpper(rounds.back()["word"].AsString().value_or(""));
}

bool TurnIsOn(const Json& match, std::string_view uuid) {
  const std::vector<Json>& seats = match["seats"].Items();
  // A missing turn seat becomes -1, which the cast turns into a huge index. The bounds check below
  // then answers false, with no seat read.
  const auto turn = static_cast<std::size_t>(match["turn_seat"].AsInt().value_or(-1));
  return turn < seats.size() && seats[turn]["player"] == uuid;
}

// The order of the checks is the priority: a word to set comes before a guess, and a guess before
// the summaries and the lobby. The guess also needs the backend's turn, since a submit button on
// the board does not by itself mean that this player is due.
DuelMove NextDuelMove(const Json& screen, bool itsTurn) {
  const Json& buttons = screen["buttons"];
  if (Lists(buttons, "MediumButton")) return DuelMove::SetTheWord;
  if (screen["scene"].AsString() == "Main" && Lists(buttons, "SubmitButton") && itsTurn) return DuelMove::Guess;
  // A summary that waits for the other player closes by itself once its phone hears that the turn has come, and may
  // do so under the finger that was about to tap its next button.
  if (itsTurn && Lists(screen["panels"], "DuelWaitingSummaryView")) return DuelMove::Wait;
  if (Lists(buttons, "NextButton")) return DuelMove::Next;
  // The lobby's back button stands only while one of its other views covers the list.
  if (itsTurn && Lists(screen["panels"], "DuelsLobbyView") && !Lists(buttons, "BackButton")) {
    return DuelMove::OpenTheTurn;
  }
  return DuelMove::Wait;
}

std::string DuelGuess(const Json& match, int (*misses)(int round)) {
  const std::vector<Json>& rounds = match["rounds"].Items();
  if (rounds.empty()) return "?";
  const Json& round = rounds.back();
  const std::string word = RoundWord(match);
  const int number = round["number"].AsInt().value_or(1);
  const auto guessed = static_cast<int>(round["guesses"].Size());
  // With misses(number) at 2, the guesses made at counts 0 and 1 are misses and the third is the
  // word.
  if (guessed >= misses(number)) return word;
  // The length is counted in UTF-16 units, because a Persian letter takes more than one byte in
  // UTF-8.
  const std::vector<std::u16string> words = Game::WordValidatorCached::GetLoadedWordsForLanguageLength(
      Localization::Language(), static_cast<int>(Text::ToUtf16(word).size()));
  // The start depends on the round and on the guesses already made: round 2 with one guess made
  // starts at 2 * 11 + 1 = 23, wrapped to the list's size. The list must hold a word other than
  // the round's, or the search has nothing to end on.
  for (std::size_t index = (number * 11) + guessed;; ++index) {
    const std::string miss = Text::ToUpper(Text::ToUtf8(words.at(index % words.size())));
    if (miss != word) return miss;
  }
}

std::string DuelCommand(DuelMove move, const Json& match, int (*misses)(int round)) {
  switch (move) {
    case DuelMove::SetTheWord: return "press MediumButton";
    case DuelMove::Guess: return "guess " + DuelGuess(match, misses);
    case DuelMove::Next: return "press NextButton";
    case DuelMove::Wait:
    case DuelMove::OpenTheTurn: break;
  }
  return "wait 0.5";
}

namespace {

/// One move of a side, by what its screen shows: whether it has seen the match-over.
bool Step(const DuelSide& side, const Json& match, const std::string& id) {
  const Json screen = side.screen();
  const bool itsTurn = !match.IsNull() && TurnIsOn(match, side.uuid);
  // Whatever stands in front is dealt with first and uses up the step, so the next move is chosen
  // from a fresh screen.
  if (side.aside(screen, itsTurn)) return false;
  if (!match.IsNull()) {
    const DuelMove move = NextDuelMove(screen, itsTurn);
    if (move == DuelMove::OpenTheTurn) {
      side.openTheTurn(screen);
    } else {
      side.run(DuelCommand(move, match, side.misses));
    }
    return false;
  }
  // From here on no live duel is left. The match-over is looked for before the next button because
  // that view has a NextButton too, and pressing it would leave the view before its end was seen.
  if (Lists(screen["panels"], "DuelMatchOverView")) {
    side.run("wait 4");  // its intro, its title and its compliment
    side.seesTheEnd();
    return true;
  }
  if (Lists(screen["buttons"], "NextButton")) {
    side.run("press NextButton");
  } else if (Lists(screen["panels"], "DuelsLobbyView")) {
    side.openTheEndedDuel("Duel_" + id);
  } else {
    side.run("wait 0.5");
  }
  return false;
}

}  // namespace

// Each pass gives every unfinished side one step on the same copy of the match, so the second side
// may act on a state that the first has just changed; the next pass reads it anew. An empty list
// of sides returns at once.
void PlayTheDuelToItsEnd(Drive::Driver& player, const std::string& id, const std::vector<DuelSide>& sides, int steps,
                         const std::function<void(const Json& match)>& between) {
  std::vector<bool> over(sides.size(), false);
  for (int step = 0; std::ranges::find(over, false) != over.end(); ++step) {
    if (step == steps) {
      std::string screens;
      for (const DuelSide& side : sides) screens += "\n" + side.screen().Dump();
      // FAIL returns from the function it stands in, which ends the loop here and requires that
      // function to return void.
      FAIL() << "the duel went round in circles: the duel " << LiveDuelOf(player, sides.front().uuid).Dump()
             << ", the screens" << screens;
    }
    if (between) between(LiveDuelOf(player, sides.front().uuid));
    // Read again, since `between` may have changed the duel on the backend.
    const Json match = LiveDuelOf(player, sides.front().uuid);
    for (std::size_t index = 0; index < sides.size(); ++index) {
      // A finished side is not stepped again, so its seesTheEnd runs once.
      if (!over[index]) over[index] = Step(sides[index], match, id);
    }
  }
}

std::string SharedOn(const SecondPhone& phone) {
  std::string text;
  for (const std::string& line : Text::Lines(Files::TryRead(phone.DataFolder() / "journal.jsonl").value_or(""))) {
    // Later sheets overwrite earlier ones, so the last in the journal is answered; a missing
    // journal gives "".
    if (Text::Contains(line, "\"sheet\"")) text = Json::Parse(line)["text"].ToString();
  }
  return text;
}

void OpenADuelOnMyTurn(Drive::Driver& player) {
  for (const Duels::Core::DuelMatch& match : Duels::DuelHub::AllMatches()) {
    const Node* card = Scenes::Everything().FindDescendant("Duel_" + match.Id);
    const Node* open = card ? card->FindDescendant("OpenButton") : nullptr;
    // Being live and on this player's turn is not enough: the card's button must also be visible.
    // The first match that passes is tapped and the rest are left alone.
    if (!match.IsLive() || !match.IsMyTurn || !open || !open->IsActiveInHierarchy()) continue;
    return player.TapAt(open->WorldBounds().Center());
  }
}

void OpenTheLobbyOn(SecondPhone& phone) {
  phone.Run("until Menu");
  phone.Run("press DuelsButton");
  phone.Run("until DuelsLobbyView");
}

void StartANewDuelOn(SecondPhone& phone) {
  OpenTheLobbyOn(phone);
  phone.Run("press StartButton");
}

void TypeTheCodeOn(SecondPhone& phone, std::string_view code) {
  OpenTheLobbyOn(phone);
  phone.Run("tap JoinCodeInput");
  phone.Run(fmt::format("type {}", code));
  phone.Run("press JoinCodeButton");
}

void JoinOn(SecondPhone& phone, std::string_view code) {
  TypeTheCodeOn(phone, code);
  phone.Run("until ConfirmView");
  phone.Run("press ConfirmButton");
  phone.Run("wait 3");
}

void OpenTheDuelOn(SecondPhone& phone) {
  phone.Run("wait 1");
  // The joined duel's waiting summary follows the turn to the board by itself; from the lobby the card opens it.
  if (phone.Run("screen")["scene"].ToString() != "Main") phone.Run("press OpenButton");
  phone.Run("until Main 10");
  phone.Run("wait 2");
}

int HeartsOn(SecondPhone& phone) {
  // The preference's value is itself JSON text, so it is parsed a second time: a stored
  // {"currentValue":4} gives 4, and a record without that number gives -1.
  return Json::Parse(phone.Run("pref Heart")["value"].ToString())["currentValue"].AsInt().value_or(-1);
}

std::string AccessTokenOn(SecondPhone& phone) {
  const Json stored = Json::Parse(phone.Run("pref " + Pelm::Core::UserPrefs::TokenDataKey())["value"].ToString());
  return stored["Access"].ToString();
}

void DuelJourneyTest::ReadyToDuel(bool persian) {
  BeAnEnglishPlayerPastTheLessons();
  if (persian) BeAPersianPlayer();
  AtJourneyLevel(6, persian ? "Persian" : "English");
  Prefs::SetInt("Profile.NameChosen", 1);
  // Starting a duel takes one heart, so a journey that starts one from here goes on with 3.
  SetBalance("Heart", 4);
  SwitchDuelsOn();
}

SecondPhone& DuelJourneyTest::BothOnTheirMenus() {
  SecondPhone& other = OpenSecondPhone();
  player->Until("Menu");
  other.Run("until Menu");
  // The menu can show before the sign-in is done, so this phone waits for its services as well.
  // The other phone is driven by commands alone and gets a fixed three seconds instead.
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  other.Run("wait 3");
  return other;
}

void DuelJourneyTest::SwitchDuelsOn() {
  player->device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true,"duelBoostersEnabled":true})"});
}

void DuelJourneyTest::OpenTheLobby() {
  player->Until("Menu");
  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
}

void DuelJourneyTest::StartANewDuel() {
  OpenTheLobby();
  player->TapWhenReady("StartButton");
}

std::string DuelJourneyTest::InviteCode() {
  player->TapWhenReady("InviteButton");
  player->Wait(1);
  // On this phone the invite is read from the clipboard; for the second phone, SharedOn reads it
  // from the journal.
  return RoomCodeIn(Service<Platform::IClipboard>().Text());
}

std::string DuelJourneyTest::InviteFromTheLobby() {
  StartANewDuel();
  return InviteCode();
}

void DuelJourneyTest::JoinHere(std::string_view code) {
  OpenTheLobby();
  player->Tap("JoinCodeInput");
  player->Type(code);
  player->TapWhenReady("JoinCodeButton");
  player->Until("ConfirmView");
  player->TapWhenReady("ConfirmButton");
}

std::string DuelJourneyTest::SetTheMediumWord() {
  // The lobby's first duel has no opponent until the other player has joined, and its word is set
  // only after that.
  player->Until([] { return !DuelHub::Lobby().empty() && DuelHub::Lobby().front().OpponentPlayer(); },
                "the joined room");
  const DuelMatch room = DuelHub::Lobby().front();
  const std::shared_ptr<IDuelService> service = DuelHub::Service();
  const DuelOffersResult offers = Await(service->Offers(room.Id, room.Version), "the offers");
  EXPECT_TRUE(offers.Match) << EnumName(offers.Code);
  // The version sent is the one that came with the offers, not the room's earlier one, as asking
  // for offers may have moved the match on.
  const DuelMatchResult set =
      Await(service->SetWord(room.Id, offers.Match->Version, offers.Offers.Medium, DuelTier::Medium), "the word");
  EXPECT_EQ(set.Code, DuelCode::Ok);
  return offers.Offers.Medium;
}

bool DuelJourneyTest::ShowsText(std::string_view text) {
  return std::ranges::any_of(OnScreen::Texts(), [&](const std::string& shown) { return Text::Contains(shown, text); });
}

}  // namespace Brackenhold::Testing
