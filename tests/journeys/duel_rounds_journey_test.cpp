// Two players on one backend play the duel's round screens: the word picker from the lobby's card, and the moves of
// the other side through the matches service with that player's own token.
#include <algorithm>
#include <functional>

#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "backend/matches/logic/matches_protocol.h"
#include "drive/commands.h"
#include "drive/on_screen.h"
#include "drive/stats.h"
#include "duels/core/duel_session.h"
#include "duels/hub/duel_hub.h"
#include "duels/mode/duel_game_mode.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_busy_spinner.h"
#include "duels/ui/duel_hearts.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/board/grid/new_letter_cell.h"
#include "game/board/keyboard/vexa_lurbin_keyboard.h"
#include "journeys/duel_journey.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

class DuelRoundsJourneyTest : public DuelJourneyTest {
 protected:
  /// A with 4 hearts and 420 coins and B, both past the duels' unlock with a name chosen, and friends.
  void ADuelBetweenFriends(bool persian) {
    ReadyToDuel(persian);
    SetBalance("Coin", 420);
    other = &BothOnTheirMenus();
    me = Pelm::Core::PelmServices::UserInfo().uuid;
    them = OtherPlayerRow();
    player->device.Backend().Run("befriend", {me, them["uuid"].ToString()});
  }

  /// B's duel entry on the home: its subtitle and its badge count one duel that waits for B.
  bool BsEntryCountsOneTurn() {
    const Json texts = other->Run("screen")["texts"];
    const auto shows = [&](std::string_view text) {
      return std::ranges::any_of(texts.Items(), [&](const Json& shown) { return shown.ToString() == text; });
    };
    return shows("Your turn in 1 match") && shows("1");
  }

  /// A's matches as the service keeps them, one indented record after another.
  std::string Matches() { return player->device.Backend().Run("matches", {me}); }

  /// A starts a duel with B from the lobby; the picker opens in the lobby with its offers.
  void AChallengesB() {
    player->TapWhenReady("DuelsButton", 60);
    player->Until("DuelsLobbyView");
    player->TapWhenReady("StartButton");
    player->TapWhenReady("Friend_" + them["public_id"].ToString());
  }

  /// A player's own access token, as the game stored it.
  std::string TokenOf(bool a) {
    return a ? Json::Parse(Prefs::GetString(Pelm::Core::UserPrefs::TokenDataKey()))["Access"].ToString()
             : AccessTokenOn(*other);
  }

  /// A request of A's or B's to the matches service, sent with that player's token as their game would; gives the
  /// answer's body.
  Json Post(bool a, const std::string& path, const Json& body) {
    const HttpReply reply = player->device.Backend().Handle(
        {.method = "POST",
         .url = "https://api.lurbin.test/api/matches/v1/" + path,
         .headers = {{"Authorization", "Bearer " + TokenOf(a)},
                     {"Content-Type", "application/json"},
                     {std::string(Pelm::Matches::Logic::MatchesProtocol::SdkVersionHeader),
                      std::string(Pelm::Matches::Logic::MatchesProtocol::SdkVersion)}},
         .body = body.Dump()});
    return Json::Parse(reply.body);
  }

  /// A move of A's or B's; gives the answer's body.
  Json Move(bool a, const std::string& matchId, const std::string& type, Json body) {
    body.Set("type", type);
    body.Set("expected_version", version);
    body.Set("client_move_id", fmt::format("journey-{}", ++moves));
    const Json answer = Post(a, matchId + "/move/", body);
    const Json& match = answer.Has("match") ? answer["match"] : answer["detail"]["match"];
    if (match["version"].AsInt()) version = *match["version"].AsInt();
    return answer;
  }

  /// The round: its setter takes the easy word, its guesser finds it at once.
  void PlayARound(const std::string& matchId, bool aSets) {
    Move(!aSets, matchId, "guess", Json::Object({{"word", SetsAWord(aSets, matchId)}}));
  }

  /// The round: A's easy word, which B misses in six wrong guesses.
  void BMissesARound(const std::string& matchId) {
    const std::string word = ASetsAWord(matchId);
    int wrong = 0;
    for (const char* guess : {"STAIR", "ANGEL", "DONOR", "LITRE", "METAL", "PEACH", "CLEAR"}) {
      if (guess != word && wrong < 6) {
        Move(false, matchId, "guess", Json::Object({{"word", guess}}));
        ++wrong;
      }
    }
  }

  /// A duel with B, its six rounds played through the service, and A's lobby closed.
  void ADuelWithBPlayedToItsEnd() {
    const std::string id = ADuelStartedWithB();
    for (int round = 0; round < 6; ++round) PlayARound(id, round % 2 == 0);
    ASSERT_THAT(Matches(), testing::HasSubstr(R"("status": "ended")"));
    player->TapWhenReady("CloseButton");
    player->Wait(1);
  }

  /// A's match-over screen for the only duel in the lobby.
  void AOpensTheEndedDuel() {
    player->TapWhenReady("RefreshButton");
    player->Wait(1);
    player->TapWhenReady("OpenButton");
    player->Until("DuelMatchOverView");
    player->Wait(4);  // the intro
  }

  /// The id of A's live match; "" when there is none.
  std::string LiveMatchId() { return LiveDuelOf(*player, me)["id"].AsString().value_or(""); }

  /// Clears the focused field from its end, wherever the tap left the caret.
  static void Erase(int letters) {
    InputFeed::PressKey(Key::End);
    for (int i = 0; i < letters; ++i) InputFeed::PressKey(Key::Backspace);
  }

  /// A challenges B from the lobby and leaves the picker to set words as the picker would: answers the match's id,
  /// whose version the moves now know.
  std::string ADuelStartedWithB(bool persian = false, const std::function<void()>& inThePicker = {}) {
    ADuelBetweenFriends(persian);
    AChallengesB();
    if (inThePicker) inThePicker();
    player->TapWhenReady("PickerCloseButton");
    const std::string id = LiveMatchId();
    EXPECT_FALSE(id.empty()) << Matches();
    version = 0;
    Move(true, id, "offers", Json::Object());  // learns the version
    return id;
  }

  /// The setter's easy word, which the other must find: answers it.
  std::string SetsAWord(bool a, const std::string& matchId) {
    const Json offers = Move(a, matchId, "offers", Json::Object());
    const std::string word = (offers.Has("offers") ? offers : offers["detail"])["offers"]["easy"].ToString();
    Move(a, matchId, "set_word", Json::Object({{"word", word}, {"tier", "easy"}}));
    return word;
  }
  std::string ASetsAWord(const std::string& matchId) { return SetsAWord(true, matchId); }
  std::string BSetsAWord(const std::string& matchId) { return SetsAWord(false, matchId); }

  /// A challenges B and sets the first word, which B finds in `rows` rows; B's word is A's to find next, from the
  /// menu: answers it.
  std::string AWordForAAfterBFoundAs(int rows, bool persian = false, const std::function<void()>& inThePicker = {}) {
    const std::string id = ADuelStartedWithB(persian, inThePicker);
    const std::string mine = ASetsAWord(id);
    int missed = 0;
    for (const char* miss : {"STAIR", "ANGEL", "DONOR", "LITRE", "METAL"}) {
      if (miss != mine && missed < rows - 1) {
        Move(false, id, "guess", Json::Object({{"word", miss}}));
        ++missed;
      }
    }
    Move(false, id, "guess", Json::Object({{"word", mine}}));
    const std::string word = BSetsAWord(id);
    player->TapWhenReady("CloseButton");
    player->Wait(1);
    return word;
  }

  /// The board's keys that show as absent from the word, and its cells that a hint lit.
  static int AbsentKeys() {
    return static_cast<int>(
        std::ranges::count_if(Scenes::Find<Game::Board::VexaLurbinKeyboard>()->LetterKeys(),
                              [](const auto* key) { return key->ShownStatus() == Game::LetterStatus::Wrong; }));
  }
  static int HintedCells() {
    return static_cast<int>(std::ranges::count_if(Scenes::FindAll<Game::Board::NewLetterCell>(),
                                                  [](const auto* cell) { return cell->IsHintEnabled(); }));
  }

  static Duels::DuelGameMode* Round() { return Scenes::Find<Duels::DuelGameMode>(); }

  static bool AnyCellTurns() {
    return std::ranges::any_of(Scenes::FindAll<Game::Board::NewLetterCell>(),
                               [](const auto* cell) { return cell->IsRevealing(); });
  }

  /// From the menu to A's round on the board of A's only live duel, past the replay of B's round if one comes first;
  /// answers the seconds from each replayed row's last turning cell to the next row's first.
  std::vector<double> AOpensTheDuel() {
    player->TapWhenReady("DuelsButton", 60);
    player->Until("DuelsLobbyView");
    player->TapWhenReady("RefreshButton");
    player->Wait(1);
    player->TapWhenReady("OpenButton");
    player->Until("Main", 10);
    std::vector<double> gaps;
    std::optional<double> rowEnded;
    bool turning = false;
    for (int frame = 0; frame < 1200 && !(Round() && Round()->Mode() == Duels::Core::DuelRoundMode::Guess); ++frame) {
      if (Drive::OnScreen::IsOpen("DuelRoundSummaryView")) {
        player->TapWhenReady("NextButton");
        continue;
      }
      player->device.RunFrame();
      const bool replaying = Round() && Round()->Mode() == Duels::Core::DuelRoundMode::Replay;
      const bool turns = replaying && AnyCellTurns();
      const double now = player->device.Clock().MonotonicSeconds();
      if (turns && !turning && rowEnded) gaps.push_back(now - *rowEnded);
      if (!turns && turning) rowEnded = now;
      turning = turns;
    }
    player->Until([] { return Round() && Round()->Mode() == Duels::Core::DuelRoundMode::Guess; }, "A's round", 1);
    player->Wait(1);
    return gaps;
  }

  /// The match as the server answers it to A.
  Json ServerMatch(const std::string& matchId) {
    const HttpReply reply = player->device.Backend().Handle(
        {.url = "https://api.lurbin.test/api/matches/v1/" + matchId + "/",
         .headers = {{"Authorization", "Bearer " + TokenOf(true)},
                     {std::string(Pelm::Matches::Logic::MatchesProtocol::SdkVersionHeader),
                      std::string(Pelm::Matches::Logic::MatchesProtocol::SdkVersion)}}});
    return Json::Parse(reply.body)["match"];
  }

  /// The rows of the match's current round as the server holds them.
  int ServerRows(const std::string& matchId) {
    return static_cast<int>(ServerMatch(matchId)["word_duel"]["current"]["guesses"].Items().size());
  }

  /// A time of the server's match, in Unix seconds.
  std::int64_t ServerTime(const std::string& matchId, std::string_view field) {
    const std::optional<DateTime> time = DateTime::Parse(ServerMatch(matchId)[field].ToString());
    EXPECT_TRUE(time) << field;
    return time ? time->ToUnixSeconds() : 0;
  }

  Drive::Commands commands{*player, 1};
  SecondPhone* other = nullptr;
  int version = 0;
  int moves = 0;
  std::string me;
  Json them;
};

TEST_F(DuelRoundsJourneyTest, APlayerPicksAFreeWordForAFriendInTheLobby) {
  ADuelBetweenFriends(false);
  AChallengesB();
  player->Until([] { return Shows("Match started! You pick first"); }, "the start's toast", 5);
  player->Until([] { return StoredBalance("Heart") == 3; }, "the duel's heart taken");
  EXPECT_TRUE(Drive::OnScreen::IsOpen("DuelsLobbyView"));
  EXPECT_FALSE(Drive::OnScreen::IsOpen("DuelPickerView")) << "a fresh match's picker stands in the lobby";
  player->TapWhenReady("MediumButton");
  player->Until([] { return Shows("Word sent!"); }, "the word sent");
  EXPECT_EQ(StoredBalance("Coin"), 420) << "a free tier costs nothing";
  EXPECT_THAT(Matches(), testing::HasSubstr(R"("phase": "guess")")) << "B's turn to guess";
  // B, on the menu all along, hears of the turn from the match's push.
  EXPECT_NO_THROW(other->Run("until Menu"));
  for (int tries = 0; tries < 10 && !BsEntryCountsOneTurn(); ++tries) other->Run("wait 0.5");
  EXPECT_TRUE(BsEntryCountsOneTurn()) << other->Run("screen")["texts"].Dump();
}

// B is away from the menu while A starts the duel and picks; back on the menu, B's duel entry counts the turn.
TEST_F(DuelRoundsJourneyTest, BackOnTheMenuTheOpponentsEntryCountsTheTurnThatCameMeanwhile) {
  ADuelBetweenFriends(false);
  other->Run("press JourneyButton");
  other->Run("until Main");
  AChallengesB();
  player->TapWhenReady("MediumButton");
  player->Until([] { return Shows("Word sent!"); }, "the word sent");
  other->Run("press PauseButton");
  other->Run("press HomeButton");
  other->Run("until Menu 10");
  other->Run("wait 2");
  EXPECT_TRUE(BsEntryCountsOneTurn()) << other->Run("screen")["texts"].Dump();
}

// Two rounds into their first duel, the picker tells how many more rounds together each locked tier waits for.
TEST_F(DuelRoundsJourneyTest, AfterTwoRoundsTogetherTheLockedTiersCountTheRoundsTheyStillWaitFor) {
  const std::string id = ADuelStartedWithB();
  PlayARound(id, true);
  PlayARound(id, false);
  player->TapWhenReady("RefreshButton");
  player->Wait(1);
  player->TapWhenReady("OpenButton");  // A's word to pick, in the lobby
  player->Until([] { return Shows("Unlocks after 2 more rounds together"); }, "Very hard's lock", 5);
  EXPECT_TRUE(Shows("Unlocks after 4 more rounds together")) << "Custom's";
}

TEST_F(DuelRoundsJourneyTest, AfterSixRoundsTogetherTheHarderTiersOpenForCoins) {
  const std::string first = ADuelStartedWithB();
  for (int round = 0; round < 6; ++round) PlayARound(first, round % 2 == 0);
  EXPECT_THAT(Matches(), testing::HasSubstr(R"("status": "ended")"));

  // The second duel of these two: both harder tiers are open.
  player->TapWhenReady("StartButton");
  player->TapWhenReady("Friend_" + them["public_id"].ToString());
  player->TapWhenReady("NewWordsButton");
  player->Until([] { return StoredBalance("Coin") == 370; }, "new offers for 50 coins");

  player->TapWhenReady("CustomButton");
  player->Wait(0.5);
  player->Type("qxzvj");
  player->TapWhenReady("SendButton");
  player->Until([] { return Shows("Not in the word list"); }, "the word refused");
  EXPECT_EQ(StoredBalance("Coin"), 370) << "a word not in the list costs nothing";

  player->TapWhenReady("CustomWordField");
  Erase(5);
  player->Type("plate");
  player->TapWhenReady("SendButton");
  player->Until([] { return Shows("Word sent!"); }, "the custom word sent");
  EXPECT_EQ(StoredBalance("Coin"), 220);

  // B finds it and picks; A finds B's word and picks again, from the lobby's card.
  const std::string second = LiveMatchId();
  version = 0;
  Move(false, second, "offers", Json::Object());  // learns the version: B may not ask for offers now
  Move(false, second, "guess", Json::Object({{"word", "PLATE"}}));
  PlayARound(second, false);
  // A has seen how B found the custom word; what is left is A's pick.
  Duels::Core::DuelReplayStore::MarkReplayed(second, 1);
  player->TapWhenReady("RefreshButton");
  player->Wait(1);
  // The first duel, three words found at once each, ended level; the finished card stands last.
  player->TapWhenReady("OpenButton");
  player->Until("DuelMatchOverView");
  player->Until([] { return Shows("It's a draw") && Shows("Neck and neck!"); }, "the draw's title and compliment");
  player->TapWhenReady("NextButton");
  // The finished duel's card, the last, goes; the other card is the duel whose turn it is.
  player->TapWhenReady("DeleteButton");
  player->Wait(1);
  if (Drive::OnScreen::Reaches("ConfirmButton")) player->Tap("ConfirmButton");
  player->Wait(1);
  player->TapWhenReady("OpenButton");  // its picker stands in the open lobby

  // Offline, the paid word waits with its coins; picking a free one instead gives them back.
  player->Until([] { return Drive::OnScreen::Reaches("VeryHardButton"); }, "the offers");
  player->device.SetOnline(false);
  player->TapWhenReady("VeryHardButton");
  player->Until([] { return Shows("Not sent. Tap again, it won't cost you again"); }, "the word kept", 60);
  EXPECT_EQ(StoredBalance("Coin"), 120);
  player->device.SetOnline(true);
  player->TapWhenReady("EasyButton");
  player->Until([] { return Shows("Word sent!"); }, "the free word sent");
  EXPECT_EQ(StoredBalance("Coin"), 220) << "the word that never landed is paid back";
}

TEST_F(DuelRoundsJourneyTest, AWonDuelShowsItsCrownAndTheOpponentsRematchOpensWithoutAHeart) {
  const std::string first = ADuelStartedWithB();
  BMissesARound(first);
  for (int round = 1; round < 6; ++round) PlayARound(first, round % 2 == 0);
  AOpensTheEndedDuel();
  EXPECT_TRUE(Shows("You won!"));
  EXPECT_TRUE(Shows("That was a close one!") || Shows("You fought to the very end!"))
      << "18 to 12 is within one perfect round";
  const Node* card = Scenes::Root()->FindDescendant("DuelMatchOverView")->FindDescendant("MyCard");
  EXPECT_TRUE(card->FindDescendant("Crown")->IsActiveInHierarchy());

  // Two quick taps ask for one rematch.
  player->TapWhenReady("RematchButton");
  player->Tap("RematchButton");
  player->Until([] { return StoredBalance("Heart") == 2; }, "the rematch's heart");
  // Their record so far: A's one win, none of B's and no draw, for three and a half seconds.
  player->Until([] { return Shows("Head to head"); }, "the head-to-head banner");
  EXPECT_TRUE(Shows("1 win") && Shows("0 wins") && Shows("Draws")) << Text::Join(Drive::OnScreen::Texts(), "|");
  const double shown = player->Until([] { return !Shows("Head to head"); }, "the banner's end", 10);
  EXPECT_NEAR(shown, 3.5, 0.6) << "with its slides in and out";
  player->Until([] { return Drive::OnScreen::Reaches("EasyButton"); }, "the rematch's picker");
  EXPECT_EQ(StoredBalance("Heart"), 2) << "one heart for one rematch";
  EXPECT_EQ(DuelsOf(*player, me).size(), 2U) << "the ended duel and its one rematch";

  // B asks for a rematch of the same duel: A's opens, and B pays nothing.
  const int bHearts = HeartsOn(*other);
  other->Run("tap DuelsButton");
  other->Run("until DuelsLobbyView");
  other->Run("wait 2");
  other->Run("tap OpenButton");  // the finished card stands last
  other->Run("until DuelMatchOverView");
  other->Run("wait 4");
  other->Run("tap RematchButton");
  other->Run("wait 3");
  const Json screen = other->Run("screen");
  EXPECT_THAT(screen["panels"].Dump(), testing::HasSubstr("DuelWaitingSummaryView")) << "A picks first";
  EXPECT_EQ(HeartsOn(*other), bHearts);
}

// A rematch that B asked for and picked the first word of opens on A's board with their record: the banner comes
// down to just above the keys, over rows that no guess has reached, and leaves the pause, the scores and the typing
// row in sight.
TEST_F(DuelRoundsJourneyTest, ARematchsRecordOnItsBoardLeavesTheTopBarTheTypingRowAndTheKeysInSight) {
  const std::string first = ADuelStartedWithB();
  for (int round = 0; round < 6; ++round) PlayARound(first, round % 2 == 0);
  player->TapWhenReady("CloseButton");
  const Json rematch = Post(false, "", Json::Object({{"rematch", first}}));
  const std::string id = rematch["match"]["id"].ToString();
  ASSERT_FALSE(id.empty()) << rematch.Dump();
  version = rematch["match"]["version"].AsInt().value_or(0);
  BSetsAWord(id);

  player->TapWhenReady("DuelsButton", 60);
  player->Until("DuelsLobbyView");
  player->TapWhenReady("RefreshButton");
  player->Wait(1);
  player->TapWhenReady("YourTurn/OpenButton");
  player->Until([] { return Shows("Head to head"); }, "the head-to-head banner", 20);
  player->Wait(1);  // come down
  const Rect banner = Scenes::Root()->FindDescendant("DuelMatchRecordHeadsUp")->FindDescendant("Banner")->WorldBounds();
  const auto bounds = [](const char* name) { return Scenes::Root()->FindDescendant(name)->WorldBounds(); };
  for (const char* name : {"PauseButton", "Header", "WatchingBanner"}) {
    EXPECT_FALSE(banner.Overlaps(bounds(name))) << name;
  }
  EXPECT_FALSE(banner.Overlaps(Game::Board::VexaLurbinKeyboard::VisibleContent()->WorldBounds())) << "the keys";
  const std::vector<Game::Board::NewLetterCell*> cells = Scenes::FindAll<Game::Board::NewLetterCell>();
  ASSERT_FALSE(cells.empty());
  const auto top = [](const Game::Board::NewLetterCell* cell) { return cell->GetNode().WorldBounds().max.y; };
  const Game::Board::NewLetterCell* typingRow = *std::ranges::max_element(cells, {}, top);
  EXPECT_LT(banner.max.y, typingRow->GetNode().WorldBounds().min.y) << "below the row the player types in";
}

// A was away while B found A's word: A's board replays B's rows before A's own round starts on it; killed after a
// hint, a dart and two guesses, A finds them all again from the server.
TEST_F(DuelRoundsJourneyTest, AReplayComesBeforeTheRoundAndAKilledGuesserFindsItsMovesOnTheServer) {
  SetBalance("Hint", 3);
  SetBalance("Remove_Letter", 3);
  const std::string word = AWordForAAfterBFoundAs(2);
  const std::string id = LiveMatchId();

  const std::vector<double> gaps = AOpensTheDuel();
  ASSERT_EQ(gaps.size(), 1U) << "B's two rows replayed";
  // 0.6 s after the board tells the row shown, which it does a moment after the row's last cell has turned, the
  // keys' colours and the row's words done.
  EXPECT_GE(gaps[0], 0.6 - 1.0 / 60) << "within a frame";
  EXPECT_LE(gaps[0], 1.2);
  EXPECT_EQ(Round()->RoundNumber(), 2);
  EXPECT_THAT(Prefs::GetString("Duels.ReplayedRounds"), testing::HasSubstr(id + "#1"));

  const int hints = StoredBalance("Hint");
  player->TapWhenReady("LampButton");
  player->Wait(2);
  EXPECT_EQ(HintedCells(), 1);
  EXPECT_EQ(StoredBalance("Hint"), hints - 1);
  const int absent = AbsentKeys();
  player->TapWhenReady("DartButton");
  player->Wait(2);
  EXPECT_EQ(AbsentKeys(), absent + 3) << "a dart strikes three keys";
  for (const char* guess : {"ANGEL", "DONOR", "LITRE"}) {
    if (guess != word && Round()->RowsOnBoard() < 2) player->Guess(guess);
  }
  ASSERT_EQ(Round()->RowsOnBoard(), 2);
  const int struck = AbsentKeys();
  player->Wait(1);

  KillWhen([] { return true; }, "killed-mid-round");
  player->Until("Menu", 30);
  AOpensTheDuel();
  player->Wait(2);
  EXPECT_EQ(Round()->RowsOnBoard(), 2);
  EXPECT_EQ(HintedCells(), 1);
  EXPECT_EQ(AbsentKeys(), struck);
  EXPECT_EQ(StoredBalance("Hint"), hints - 1);
}

// Reads of the match on the board answered with an older copy, a match without its id, a server's error page, a hint
// past the word's end and a pattern shorter than the word, and damaged duel records in the store: the round keeps its
// rows and goes on to its end.
TEST_F(DuelRoundsJourneyTest, HostileAnswersToTheRoundsReadsRollNothingBackAndTheRoundGoesOn) {
  Prefs::SetString("Duels.ReplayedRounds", "\x01|#|##7|m#x|" + std::string(300, '#'));
  Prefs::SetString("Duels.Analytics.Ended", "{{{|||\xff\xfe");
  const std::string word = AWordForAAfterBFoundAs(1);
  AOpensTheDuel();
  for (const char* guess : {"ANGEL", "DONOR", "LITRE"}) {
    if (guess != word && Round()->RowsOnBoard() < 2) player->Guess(guess);
  }
  ASSERT_EQ(Round()->RowsOnBoard(), 2);

  using Spoil = std::function<HttpReply(HttpReply)>;
  const auto current = [](Json& match) -> Json& {
    Json& duel = *match.Find("word_duel");
    return *duel.Find("current");
  };
  std::vector<Spoil> spoils = {
      [&](HttpReply reply) {  // an older copy, from before the rows
        Json body = Json::Parse(reply.body);
        Json& match = *body.Find("match");
        match.Set("version", *match["version"].AsInt() - 1);
        current(match).Set("guesses", Json::Array());
        reply.body = body.Dump();
        return reply;
      },
      [](HttpReply reply) {
        Json body = Json::Parse(reply.body);
        body.Find("match")->Remove("id");
        reply.body = body.Dump();
        return reply;
      },
      [](HttpReply) {
        return HttpReply{.status = 500,
                         .headers = {{"Content-Type", "text/html"}},
                         .body = "<html><body><h1>Server Error (500)</h1></body></html>"};
      },
      [&](HttpReply reply) {
        Json body = Json::Parse(reply.body);
        current(*body.Find("match")).Set("hints", Json::Array({Json::Object({{"index", 40}, {"letter", "A"}})}));
        reply.body = body.Dump();
        return reply;
      },
      [&](HttpReply reply) {
        Json body = Json::Parse(reply.body);
        Json& guesses = *current(*body.Find("match")).Find("guesses");
        Json spoiled = Json::Array();
        for (Json guess : guesses.Items()) {
          guess.Set("pattern", "201");
          spoiled.Push(guess);
        }
        guesses = spoiled;
        reply.body = body.Dump();
        return reply;
      }};
  std::size_t served = 0;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    const bool read = request.method == "GET" && Text::Contains(request.url, "/api/matches/v1/" + LiveMatchId());
    if (!read || served >= spoils.size()) return serve(request);
    // Always the whole match, never "not modified", so that each spoiled answer is a full copy.
    HttpRequest whole = request;
    whole.url = Text::Split(request.url, "?").front();
    const HttpReply reply = serve(whole);
    return reply.status == 200 ? spoils[served++](reply) : reply;
  };
  player->Until([&] { return served == spoils.size(); }, "every spoiled read", 60);
  player->Wait(4);
  EXPECT_EQ(Round()->RowsOnBoard(), 2) << "nothing rolled back";
  EXPECT_EQ(Round()->Mode(), Duels::Core::DuelRoundMode::Guess);

  player->Guess(word);
  player->Until([] { return Round()->RoundOver(); }, "the round's end", 10);
}

// The rematch's day is the server's: a phone whose clock runs two days behind the server's does not offer it on a duel
// that ended 30 hours ago by the server's time, and takes no heart.
TEST_F(DuelRoundsJourneyTest, ARematchPastTheServersDayIsNotOfferedThoughThePhonesClockIsBehind) {
  ADuelWithBPlayedToItsEnd();

  player->device.Backend().Run("advance-time", {std::to_string(30 * 3600)});
  player->device.Clock().MoveWallClock(-18 * 3600.0);
  const int hearts = StoredBalance("Heart");
  player->TapWhenReady("DuelsButton", 60);
  player->Until("DuelsLobbyView");
  AOpensTheEndedDuel();
  EXPECT_TRUE(Drive::OnScreen::Reaches("NextButton"));
  EXPECT_FALSE(Drive::OnScreen::Reaches("RematchButton"));
  EXPECT_EQ(StoredBalance("Heart"), hearts);
}

// A phone whose clock runs two days ahead still offers the rematch of a duel that has just ended: the rematch's day
// runs on the server's time, which the phone learns from its next token.
TEST_F(DuelRoundsJourneyTest, APhoneWhoseClockIsAheadStillOffersTheRematchOfADuelJustEnded) {
  ADuelWithBPlayedToItsEnd();

  player->device.MoveClock(2 * 86400.0, false);
  player->TapWhenReady("DuelsButton", 60);
  player->Until("DuelsLobbyView");
  AOpensTheEndedDuel();
  EXPECT_TRUE(Drive::OnScreen::Reaches("RematchButton")) << "by the phone's clock the duel ended two days ago";
}

// Deleting a duel that has had its first guess resigns it, and the opponent's card says so.
TEST_F(DuelRoundsJourneyTest, ADuelDeletedAfterItsFirstGuessIsResignedOnBothPhones) {
  const std::string id = ADuelStartedWithB();
  const std::string word = ASetsAWord(id);
  Move(false, id, "guess", Json::Object({{"word", word == "STAIR" ? "ANGEL" : "STAIR"}}));

  player->TapWhenReady("RefreshButton");
  player->Wait(1);
  player->TapWhenReady("DeleteButton");
  player->Until("ConfirmView");
  EXPECT_TRUE(Shows("Resign? You lose this duel."));
  player->TapWhenReady("ConfirmButton");
  player->Until([] { return Shows("You resigned and lost this duel"); }, "the resignation", 10);
  EXPECT_THAT(Matches(), testing::HasSubstr(R"("status": "ended")"));

  other->Run("press DuelsButton");
  other->Run("until DuelsLobbyView");
  other->Run("wait 2");
  EXPECT_THAT(other->Run("screen")["texts"].Dump(), testing::HasSubstr("They resigned"));
}

// A duel left for a week after its first guess is given up by the server for the side whose turn ran out: the cards and
// the summary say whose time ran out, as nobody resigned.
TEST_F(DuelRoundsJourneyTest, ADuelLeftAWeekAfterItsFirstGuessSaysWhoseTimeRanOutOnBothPhones) {
  const std::string id = ADuelStartedWithB();
  const std::string word = ASetsAWord(id);
  Move(false, id, "guess", Json::Object({{"word", word == "STAIR" ? "ANGEL" : "STAIR"}}));

  player->device.PassTime(8 * 86400.0);
  player->TapWhenReady("RefreshButton");
  player->Until([] { return Shows("Their time ran out"); }, "the lapsed duel's card", 10);
  EXPECT_FALSE(Shows("They resigned"));
  player->TapWhenReady("OpenButton");
  player->Until("DuelMatchOverView");
  player->Wait(4);  // the intro
  EXPECT_TRUE(Shows("Your opponent didn't play in time"));
  EXPECT_FALSE(Shows("Your opponent left the duel"));
  EXPECT_TRUE(Shows("Their time ran out!"));
  EXPECT_FALSE(Shows("Your opponent gave up!"));

  other->Run("press DuelsButton");
  other->Run("until DuelsLobbyView");
  other->Run("wait 2");
  const std::string shown = other->Run("screen")["texts"].Dump();
  EXPECT_THAT(shown, testing::HasSubstr("Your time ran out"));
  EXPECT_THAT(shown, testing::Not(testing::HasSubstr("You resigned")));
}

// The answer to a guess is lost on its way back: the submit button spins from a quarter of a second on, the guess is
// sent again under the same move id, and the server and the board hold one row.
TEST_F(DuelRoundsJourneyTest, AGuessWhoseAnswerIsLostIsSentAgainAsTheSameMove) {
  const std::string word = AWordForAAfterBFoundAs(1);
  const std::string id = LiveMatchId();
  AOpensTheDuel();
  std::vector<std::string> moveIds;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    if (request.method != "POST" || !Text::Contains(request.url, "/move/")) return serve(request);
    const Json body = Json::Parse(request.body);
    if (body["type"] != "guess") return serve(request);
    moveIds.push_back(body["client_move_id"].ToString());
    const HttpReply reply = serve(request);
    return moveIds.size() == 1 ? HttpReply::Failing(HttpFailure::Interrupted) : reply;
  };
  const std::string guess = word == "ANGEL" ? "DONOR" : "ANGEL";
  player->Type(guess);
  player->Tap("SubmitButton");
  const double tapped = player->device.Clock().MonotonicSeconds();
  std::optional<double> spinning;
  for (int frame = 0; frame < 120 && !spinning; ++frame) {
    player->device.RunFrame();
    if (std::ranges::any_of(Scenes::FindAll<Duels::Ui::DuelBusySpinner>(),
                            [](const auto* spinner) { return spinner->Showing(); })) {
      spinning = player->device.Clock().MonotonicSeconds() - tapped;
    }
  }
  ASSERT_TRUE(spinning) << "the submit spinner";
  EXPECT_NEAR(*spinning, 0.25, 0.05);
  player->Until([&] { return moveIds.size() == 2; }, "the guess sent again", 20);
  player->Wait(3);
  EXPECT_EQ(moveIds[0], moveIds[1]);
  EXPECT_EQ(moveIds.size(), 2U);
  EXPECT_EQ(Round()->RowsOnBoard(), 1);
  EXPECT_EQ(ServerRows(id), 1);
}

// The guesser learns the word only once it is found: no answer before the solving row holds it. Found on the second
// row it is worth five, which play into the score; the summary waits 1.6 s after the last cell has turned.
TEST_F(DuelRoundsJourneyTest, AWordFoundOnTheSecondRowIsWorthFiveAndNoAnswerHeldItBefore) {
  const std::string word = AWordForAAfterBFoundAs(1);
  bool solved = false;
  std::vector<std::string> toldTheWord;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    const HttpReply reply = serve(request);
    if (!solved && Text::Contains(request.url, "/api/matches/") && Text::Contains(reply.body, word)) {
      toldTheWord.push_back(request.method + " " + request.url);
    }
    return reply;
  };
  AOpensTheDuel();
  EXPECT_EQ(commands.Run("answer")["word"].ToString(), "?????");
  player->Guess(word == "ANGEL" ? "DONOR" : "ANGEL");
  solved = true;
  player->Type(word);
  player->Tap("SubmitButton");
  std::optional<double> lastTurn;
  bool turning = false;
  bool gained = false;
  for (int frame = 0; frame < 900 && !Drive::OnScreen::IsOpen("DuelRoundSummaryView"); ++frame) {
    player->device.RunFrame();
    gained = gained || Shows("+5");
    const bool turns = AnyCellTurns();
    if (turning && !turns) lastTurn = player->device.Clock().MonotonicSeconds();
    turning = turns;
  }
  ASSERT_TRUE(Drive::OnScreen::IsOpen("DuelRoundSummaryView"));
  ASSERT_TRUE(lastTurn);
  EXPECT_GE(player->device.Clock().MonotonicSeconds() - *lastTurn, 1.6 - 1.0 / 60);
  EXPECT_TRUE(toldTheWord.empty()) << toldTheWord.front();
  for (int frame = 0; frame < 300 && !gained; ++frame) {
    player->device.RunFrame();
    gained = gained || Shows("+5");
  }
  EXPECT_TRUE(gained) << "the five points fly into the score " << Text::Join(Drive::OnScreen::Texts(), "|");
}

// A hint that never went out is kept for the next press, which costs nothing; a second hint in the round finds no
// letter left, gives its item back and keeps the lamp off.
TEST_F(DuelRoundsJourneyTest, AnUnsentHintIsPaidOnceAndASecondHintInTheRoundIsGivenBack) {
  SetBalance("Hint", 3);
  AWordForAAfterBFoundAs(1);
  AOpensTheDuel();
  player->device.SetOnline(false);
  player->TapWhenReady("LampButton");
  player->Until([] { return Shows("Not sent. Tap again, it won't cost you again"); }, "the hint kept", 30);
  EXPECT_EQ(StoredBalance("Hint"), 2);
  EXPECT_EQ(HintedCells(), 0);
  player->device.SetOnline(true);
  player->Wait(1);
  player->TapWhenReady("LampButton");
  player->Until([] { return HintedCells() == 1; }, "the hint's letter", 10);
  EXPECT_EQ(StoredBalance("Hint"), 2) << "the press after the unsent one costs nothing";

  player->Wait(1);
  player->TapWhenReady("LampButton");
  player->Until([] { return Shows("No letters left to reveal"); }, "the second hint refused", 10);
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Hint"), 2) << "the refused hint's item comes back";
  EXPECT_FALSE(Round()->HintAllowed());
}

// New word offers paid for offline, the picker closed before they came: a word of the old offers that then lands
// shows they never did, and their coins come back with it.
TEST_F(DuelRoundsJourneyTest, ARefreshLeftUnsentIsGivenBackWhenAWordOfTheOldOffersLands) {
  ADuelBetweenFriends(false);
  AChallengesB();
  player->Until([] { return Drive::OnScreen::Reaches("EasyButton"); }, "the offers");
  player->device.SetOnline(false);
  player->TapWhenReady("NewWordsButton");
  player->Until([] { return StoredBalance("Coin") == 370; }, "the refresh paid");
  player->Wait(3);
  player->TapWhenReady("PickerCloseButton");
  player->Wait(1);
  player->device.SetOnline(true);
  player->Wait(2);
  player->TapWhenReady("OpenButton");  // A's word to pick
  player->TapWhenReady("EasyButton");
  player->Until([] { return Shows("Word sent!"); }, "the old offer sent");
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), 420) << "the new offers never came";
  EXPECT_EQ(Prefs::Find("Duels.UnsentPayments"), nullptr);
}

// A hint left unsent offline, its round then ended by a guess without a second press: the round shows it never landed,
// and its item comes back as the round ends, not at some later start that may no longer see that round.
TEST_F(DuelRoundsJourneyTest, AnUnsentHintWhoseRoundEndsIsGivenBackAsTheRoundEnds) {
  SetBalance("Hint", 3);
  const std::string word = AWordForAAfterBFoundAs(1);
  AOpensTheDuel();
  player->device.SetOnline(false);
  player->TapWhenReady("LampButton");
  player->Until([] { return Shows("Not sent. Tap again, it won't cost you again"); }, "the hint kept", 30);
  ASSERT_EQ(StoredBalance("Hint"), 2);
  player->device.SetOnline(true);
  player->Wait(1);
  player->Guess(word);
  player->Until("DuelRoundSummaryView", 30);
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Hint"), 3) << "the hint that never landed, given back with its round";
  EXPECT_EQ(Prefs::Find("Duels.UnsentPayments"), nullptr);
}

// A booster paid for a move without an answer, when the game is killed, is the player's again at the next start if
// the round shows that it never landed, and stays spent if it did: the hint still being sent offline comes back, the
// dart kept after its answers alone were lost does not.
TEST_F(DuelRoundsJourneyTest, ABoosterPaidWhenTheGameIsKilledComesBackAtTheNextStartOnlyIfItNeverLanded) {
  constexpr std::string_view kept = "Not sent. Tap again, it won't cost you again";
  SetBalance("Hint", 3);
  SetBalance("Remove_Letter", 3);
  AWordForAAfterBFoundAs(1);
  const std::string id = LiveMatchId();
  AOpensTheDuel();
  const auto serve = player->device.server;
  player->device.server = [serve](const HttpRequest& request) {
    const HttpReply reply = serve(request);
    const bool dart = request.method == "POST" && Text::Contains(request.url, "/move/") &&
                      Json::Parse(request.body)["type"] == "dart";
    return dart ? HttpReply::Failing(HttpFailure::Interrupted) : reply;
  };
  player->TapWhenReady("DartButton");
  player->Until([&] { return Shows(kept); }, "the dart kept", 60);
  player->Until([&] { return !Shows(kept); }, "its toast gone", 10);
  player->device.SetOnline(false);
  player->TapWhenReady("LampButton");
  player->Until([] { return Shows("Sending…"); }, "the hint on its way", 10);
  ASSERT_EQ(StoredBalance("Hint"), 2);
  ASSERT_EQ(StoredBalance("Remove_Letter"), 2);
  ASSERT_THAT(Matches(), testing::HasSubstr(R"("dart_used": true)")) << "the dart is on the server";

  KillWhen([] { return true; }, "killed-with-boosters-paid");
  player->Until("Menu", 30);
  player->Until([] { return StoredBalance("Hint") == 3; }, "the hint that never went out given back", 30);
  player->Wait(12);  // more reads of the match
  EXPECT_EQ(StoredBalance("Hint"), 3) << "given back once";
  EXPECT_EQ(StoredBalance("Remove_Letter"), 2) << "the dart landed";
  EXPECT_EQ(Prefs::Find("Duels.UnsentPayments"), nullptr) << id;
}

// New word offers paid for when the game is killed: at the next start the picker's offers tell. Still the old ones, the
// refresh never landed and its coins come back; new ones, it landed with only its answer lost, and they stay spent.
TEST_F(DuelRoundsJourneyTest, ARefreshPaidWhenTheGameIsKilledComesBackOnlyIfTheOffersAreTheOldOnes) {
  ADuelBetweenFriends(false);
  AChallengesB();
  player->Until([] { return Drive::OnScreen::Reaches("EasyButton"); }, "the offers");
  const auto afterTheKill = [&](std::string_view name) {
    KillWhen([] { return true; }, name);
    player->Until("Menu", 30);
    player->TapWhenReady("DuelsButton", 60);
    player->Until("DuelsLobbyView");
    player->TapWhenReady("OpenButton");  // A's word to pick
    player->Until([] { return Drive::OnScreen::Reaches("EasyButton"); }, "the offers read again");
    player->Wait(2);
  };

  player->device.SetOnline(false);
  player->TapWhenReady("NewWordsButton");
  player->Until([] { return StoredBalance("Coin") == 370; }, "the refresh paid");
  player->Wait(1);
  afterTheKill("killed-refreshing-offline");
  EXPECT_EQ(StoredBalance("Coin"), 420) << "the refresh that never went out is given back";

  int refreshes = 0;
  const auto serve = player->device.server;
  player->device.server = [&refreshes, serve](const HttpRequest& request) {
    const HttpReply reply = serve(request);
    const bool refresh = request.method == "POST" && Text::Contains(request.url, "/move/") &&
                         Json::Parse(request.body)["type"] == "refresh";
    refreshes += refresh ? 1 : 0;
    return refresh ? HttpReply::Failing(HttpFailure::Interrupted) : reply;
  };
  player->TapWhenReady("NewWordsButton");
  player->Until([&] { return refreshes > 0 && StoredBalance("Coin") == 370; }, "the refresh landed, unanswered");
  afterTheKill("killed-with-the-refresh-landed");
  EXPECT_EQ(StoredBalance("Coin"), 370) << "the new offers were paid for";
  EXPECT_EQ(Prefs::Find("Duels.UnsentPayments"), nullptr);
}

// A challenge that the friend leaves before a guess, while the phone lies aside, owes its heart back. Days later the
// lobby no longer lists the ended duel; the next start reads that duel by itself, gives the heart back and tells the
// server, once.
TEST_F(DuelRoundsJourneyTest, AHeartOwedForADuelTheLobbyNoLongerListsComesBackAtTheNextStart) {
  using Duels::Ui::DuelHearts::Has;
  using Duels::Ui::DuelHearts::RefundedKey;
  ADuelBetweenFriends(false);
  AChallengesB();
  player->TapWhenReady("PickerCloseButton");
  const std::string id = LiveMatchId();
  ASSERT_EQ(StoredBalance("Heart"), 3);
  player->device.SetOnline(false);
  Post(false, id + "/resign/", Json::Object());
  ASSERT_THAT(Matches(), testing::HasSubstr(R"("fee_status": "refund_owed")"));

  KillWhen([] { return true; }, "killed-before-the-friend-left");
  player->device.MoveClock(4 * 24 * 3600.0, true);
  SetBalance("Heart", 1);  // spent on levels meanwhile
  player->Until("Menu", 30);
  player->Until([&] { return Has(RefundedKey, id); }, "the refund", 30);
  player->Until([] { return Shows(Localization::Translate("Duels/Toast/HeartBack")); }, "its toast", 5);
  player->Wait(12);
  EXPECT_EQ(StoredBalance("Heart"), 2) << "given back once";
  EXPECT_THAT(Matches(), testing::HasSubstr(R"("fee_status": "settled")"));
  EXPECT_FALSE(Duels::DuelHub::Holds(id)) << "the lobby shows what the server lists";
}

// A player barred from matches mid-round leaves the board at the next poll, and the duel entry says they are coming.
TEST_F(DuelRoundsJourneyTest, APlayerBarredFromMatchesMidRoundLeavesTheBoard) {
  AWordForAAfterBFoundAs(1);
  AOpensTheDuel();
  player->device.Backend().Run("ban-matches", {me, "on"});
  player->Until([] { return Scenes::Active().name == "Menu"; }, "the board left", 30);
  player->Wait(2);
  player->TapWhenReady("DuelsButton");
  player->Until([] { return Shows("Coming soon!"); }, "the entry's answer", 5);
  EXPECT_FALSE(Drive::OnScreen::IsOpen("DuelsLobbyView"));
}

TEST_F(DuelRoundsJourneyTest, APlayerDeletedMidRoundIsRegisteredAnewAndLeavesTheRoundForAnEmptyLobby) {
  AWordForAAfterBFoundAs(1);
  const std::string id = LiveMatchId();
  AOpensTheDuel();
  int reads = 0;
  int registrations = 0;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    if (Text::Contains(request.url, "/api/matches/v1/" + id)) ++reads;
    if (Text::Contains(request.url, "/users/register/")) ++registrations;
    return serve(request);
  };
  const std::string old = me;
  player->device.Backend().Run("delete-player", {old});
  bool matchOverShown = false;
  player->Until(
      [&] {
        matchOverShown |= Drive::OnScreen::IsOpen("DuelMatchOverView");
        return Drive::OnScreen::IsOpen("DuelsLobbyView");
      },
      "the lobby", 30);
  EXPECT_EQ(registrations, 1);
  EXPECT_FALSE(matchOverShown) << "the old player's duel is not over for the new player";
  EXPECT_FALSE(Duels::DuelHub::Get(id)) << "the old player's copies are gone";

  // Until the new player's record arrives, and after it, nothing asks for the old player's match.
  const int left = reads;
  player->Until([&] { return Pelm::Core::PelmServices::Ready() && Pelm::Core::PelmServices::UserInfo().uuid != old; },
                "the new player's record", 900);
  player->TapWhenReady("RefreshButton");
  player->Wait(30);
  EXPECT_EQ(reads, left) << "the round's poller stopped when it was left";
  EXPECT_FALSE(Drive::OnScreen::Reaches("OpenButton")) << "no card of the old player's duel";
  EXPECT_TRUE(Duels::DuelHub::Lobby().empty());
}

// A Persian round shared from its summary: both scores in Persian digits, and each row of squares wrapped to read
// from the right whatever app shows it.
TEST_F(DuelRoundsJourneyTest, APersianRoundSharedFromItsSummaryHasPersianDigitsAndRightToLeftRows) {
  const std::string word = AWordForAAfterBFoundAs(1, true);
  AOpensTheDuel();
  player->Guess(word);
  player->Until("DuelRoundSummaryView", 20);
  player->TapWhenReady("ShareButton");
  player->Wait(2);
  std::string shared;
  for (const std::string& line : Text::Lines(Files::TryRead(DataFolder() / "journal.jsonl").value_or(""))) {
    if (Text::Contains(line, "\"sheet\"")) shared = Json::Parse(line)["text"].ToString();
  }
  EXPECT_THAT(shared, testing::HasSubstr("دوئل «لوربین»"));
  const std::string_view scoreLine = "امتیاز: من ";
  const std::size_t score = shared.find(scoreLine);
  ASSERT_NE(score, std::string::npos) << shared;
  const std::string scores = shared.substr(score, shared.find('\n', score) - score);
  EXPECT_TRUE(std::ranges::none_of(scores, [](char c) { return c >= '0' && c <= '9'; })) << scores;
  const std::vector<std::string_view> persianDigits{"۰", "۱", "۲", "۳", "۴", "۵", "۶", "۷", "۸", "۹"};
  EXPECT_TRUE(std::ranges::any_of(persianDigits, [&](std::string_view digit) { return Text::Contains(scores, digit); }))
      << scores;
  const std::vector<std::string> rows = Text::Lines(shared.substr(0, score));
  const auto wrapped = [](const std::string& row) { return row.starts_with("\u202B") && row.ends_with("\u202C"); };
  EXPECT_EQ(std::ranges::count_if(rows, wrapped), 1) << shared << " (the one row that found the word)";
}

// The phone's clock runs three days behind: the round goes on, the offline send gives up after its 15 s all the same,
// and the server keeps its own times.
TEST_F(DuelRoundsJourneyTest, AGuessersClockSetBackThreeDaysLeavesTheRoundItsPatienceAndTheServersTimes) {
  const std::string word = AWordForAAfterBFoundAs(1);
  const std::string id = LiveMatchId();
  AOpensTheDuel();
  const std::int64_t startedAt = ServerTime(id, "turn_started_at");
  player->device.MoveClock(-3 * 86400.0, false);
  const std::string first = word == "ANGEL" ? "DONOR" : "ANGEL";
  player->Guess(first);
  player->Until([] { return Round()->RowsOnBoard() == 1; }, "the first row", 5);
  EXPECT_EQ(ServerRows(id), 1);
  EXPECT_GE(ServerTime(id, "updated_at"), startedAt) << "the server's clock did not run back with the phone's";
  EXPECT_GE(ServerTime(id, "turn_started_at"), startedAt);

  player->device.SetOnline(false);
  const std::string second = word == "LITRE" ? "METAL" : "LITRE";
  player->Type(second);
  player->Tap("SubmitButton");
  const double sent = player->device.Clock().MonotonicSeconds();
  player->Wait(2);
  player->device.MoveClock(-3 * 86400.0, false);  // and once more while the row waits to be sent
  player->Until([] { return Shows("Check your internet connection"); }, "the send given up", 20);
  EXPECT_NEAR(player->device.Clock().MonotonicSeconds() - sent, 15, 1) << "the patience counts real seconds";
  player->device.SetOnline(true);
  // The clock set back while offline made the sign-in refresh its token, which failed offline and waits out its
  // back-off: a submit before the sign-in is back is refused, and the player taps again.
  for (int tap = 0; tap < 12 && Round()->RowsOnBoard() < 2; ++tap) {
    player->Wait(1);
    player->Tap("SubmitButton");
    player->Wait(5);
  }
  player->Until([] { return Round()->RowsOnBoard() == 2; }, "the row sent again", 20);
  EXPECT_EQ(ServerRows(id), 2);
  EXPECT_GE(ServerTime(id, "updated_at"), startedAt);
}

// Going back and forth between the lobby and a duel's board leaves nothing behind: the same pollers, subscriptions,
// tasks and nodes after 200 trips as after 10.
TEST_F(DuelRoundsJourneyTest, TwoHundredTripsBetweenTheLobbyAndTheBoardLeaveWhatTenLeft) {
  AWordForAAfterBFoundAs(1);
  AOpensTheDuel();
  const auto trips = [this](int count) {
    for (int trip = 0; trip < count; ++trip) {
      GoHomeFromTheBoard();
      player->Until("DuelsLobbyView");
      player->TapWhenReady("OpenButton");
      player->Until([] { return Round() && Round()->Mode() == Duels::Core::DuelRoundMode::Guess; }, "the round", 10);
      player->Wait(1);
    }
    GoHomeFromTheBoard();
    player->Until("DuelsLobbyView");
    player->Wait(3);
    // The runtime forgets a stopped poller at its next watch, so the board's last one may still be listed.
    const auto& pollers = Duels::DuelRuntime::Pollers();
    EXPECT_LE(pollers.size(), 1U);
    EXPECT_TRUE(std::ranges::all_of(pollers, [](const auto& poller) { return poller->Stopped(); }))
        << "the board's poller stopped with the board";
    return Drive::LiveCounts::Now();
  };
  const Drive::LiveCounts afterTen = trips(10);
  player->TapWhenReady("OpenButton");
  player->Until("Main", 10);
  player->Wait(1);
  const Drive::LiveCounts afterAll = trips(190);
  fmt::print("After 10 trips: {}\nAfter 200: {}\n", ToJsonText(afterTen), ToJsonText(afterAll));
  EXPECT_EQ(afterAll.pollers, afterTen.pollers);
  EXPECT_EQ(afterAll.subscriptions, afterTen.subscriptions);
  EXPECT_EQ(afterAll.tasks, afterTen.tasks);
  EXPECT_EQ(afterAll.nodes, afterTen.nodes);
}

TEST_F(DuelRoundsJourneyTest, InPersianTheOffersReadFromTheRightAndALatinLetterIsRefusedOnce) {
  ADuelBetweenFriends(true);
  AChallengesB();
  player->TapWhenReady("PickerCloseButton");
  const std::string first = LiveMatchId();
  Move(true, first, "offers", Json::Object());  // learns the version
  for (int round = 0; round < 6; ++round) PlayARound(first, round % 2 == 0);
  player->TapWhenReady("StartButton");
  player->TapWhenReady("Friend_" + them["public_id"].ToString());
  player->Until([] { return Drive::OnScreen::Reaches("EasyButton"); }, "the offers");

  // The word's first letter stands at the right end of its row.
  const Node& row = *Scenes::Root()->FindDescendant("EasyButton")->FindDescendant("Word");
  ASSERT_EQ(row.ChildCount(), 5);
  EXPECT_GT(row.Child(0).WorldPosition().x, row.Child(4).WorldPosition().x);
  EXPECT_NE(row.Child(0).GetInChildren<Label>()->Text(), "") << "an offer fills every tile";

  player->TapWhenReady("CustomWordField");
  player->Wait(0.5);
  player->Type("a");
  player->Wait(0.5);
  player->Type("b");
  player->Wait(0.2);
  EXPECT_TRUE(Shows("فقط حروف فارسی رو می‌تونی بنویسی"));
  player->Wait(3);
  EXPECT_FALSE(Shows("فقط حروف فارسی رو می‌تونی بنویسی"))
      << "one toast for two letters within 2 s";
  player->Type("س");
  player->Wait(0.2);
  const Node& custom = *Scenes::Root()->FindDescendant("CustomButton")->FindDescendant("Word");
  EXPECT_EQ(custom.Child(0).GetInChildren<Label>()->Text(), "س") << "a Persian letter is kept, the Latin ones not";
}

// The picker unrolls with its texts whole from its first frame, opened in the lobby on a friend's row and over the
// board from a round's summary, in both languages: the driver's overflow report looks at every frame. Over the board
// the picker's page has a title that asks for the word; in the lobby a line of the picker asks.
class DuelPickerUnrollJourneyTest : public DuelRoundsJourneyTest, public testing::WithParamInterface<bool> {};

TEST_P(DuelPickerUnrollJourneyTest, ThePickerUnrollsWithItsTextsWholeFromTheLobbyAndFromARoundsSummary) {
  const bool persian = GetParam();
  const std::string choose = persian ? "یه کلمه برای حریفت انتخاب کن" : "Choose a word for your opponent";
  player->device.frameRan.Add({this, [this] { player->device.CollectFaults(); }});
  const std::string word = AWordForAAfterBFoundAs(1, persian, [&] {
    player->Until([] { return Drive::OnScreen::Reaches("EasyButton"); }, "the offers");
    player->Wait(1);
    EXPECT_TRUE(Shows(choose));
    EXPECT_EQ(commands.Run("stats")["overflowingLabelTexts"], Json()) << "the lobby's picker";
  });
  AOpensTheDuel();
  player->Guess(word);
  for (int frame = 0; frame < 1200 && !Drive::OnScreen::IsOpen("DuelPickerView"); ++frame) {
    Drive::OnScreen::Reaches("NextButton") ? player->Tap("NextButton") : player->device.RunFrame();
  }
  ASSERT_TRUE(Drive::OnScreen::IsOpen("DuelPickerView"));
  player->Wait(1);
  EXPECT_TRUE(Shows(persian ? "یه کلمه انتخاب کن" : "Pick a word"));
  EXPECT_FALSE(Shows(choose)) << "the page's title asks for the word, and no line under it asks again";
  EXPECT_EQ(commands.Run("stats")["overflowingLabelTexts"], Json()) << "the picker over the board";
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, DuelPickerUnrollJourneyTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& language) {
                           return language.param ? "Persian" : "English";
                         });

}  // namespace
}  // namespace Brackenhold::Testing
