// Two players on two phones play three whole duels by taps alone, in each language: a stranger joins the room of an
// invite by its code and so becomes a friend, the friend is challenged from the lobby, and the duel after it is a
// rematch from the match-over. Neither player ever taps the lobby's refresh: the lobby follows every turn by itself.
#include <algorithm>
#include <functional>
#include <limits>

#include "backend/core/pelm_services.h"
#include "drive/commands.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "journeys/duel_journey.h"
#include "local_backend/backend.h"
#include "platform/clipboard.h"

namespace Brackenhold::Testing {
namespace {

/// The lobby reads the duels every ten seconds while it is shown; a turn shows on its card within that and a frame.
constexpr double kLobbyReadSeconds = 12;

class FriendDuelsJourneyTest : public DuelJourneyTest, public testing::WithParamInterface<bool> {
 protected:
  static bool Persian() { return GetParam(); }
  static std::string Term(std::string_view term) { return Localization::Translate(term); }

  /// A and B, strangers past the duels' unlock with a name chosen and four hearts each, on their menus.
  void TwoStrangers() {
    ReadyToDuel(Persian());
    other = &BothOnTheirMenus();
    me = Pelm::Core::PelmServices::UserInfo().uuid;
    them = OtherPlayerRow();
  }

  /// A driver command on A's phone (this one) or on B's, which must work.
  Json On(bool a, std::string_view command) {
    if (!a) return other->Run(command);
    Json answer = commands.Run(command);
    EXPECT_EQ(answer["ok"].AsBool(), true) << command << ": " << answer.Dump();
    return answer;
  }
  /// The same for a command that may not work yet, such as a tap on a card still to come.
  bool Tried(bool a, std::string_view command) {
    if (a) return commands.Run(command)["ok"].AsBool().value_or(false);
    try {
      other->Run(command);
      return true;
    } catch (const std::exception&) {
      return false;
    }
  }
  Json Screen(bool a) { return On(a, "screen"); }
  bool IsOpen(bool a, std::string_view panel) { return Lists(Screen(a)["panels"], panel); }
  bool ShowsOn(bool a, std::string_view text) { return a ? ShowsText(text) : Testing::ShowsOn(*other, text); }
  int Hearts(bool a) { return a ? StoredBalance("Heart") : HeartsOn(*other); }
  static const char* Who(bool a) { return a ? "A" : "B"; }

  /// Runs that phone until the condition holds, for at most `seconds`.
  bool WaitOn(bool a, const std::function<bool()>& condition, double seconds) {
    for (double waited = 0; waited < seconds; waited += 0.25) {
      if (condition()) return true;
      On(a, "wait 0.25");
    }
    return condition();
  }

  /// A tap on the card, once the lobby shows it where the player looks for it.
  void TapTheCard(bool a, std::string_view part) {
    const std::string tap = fmt::format("tap {}/OpenButton", part);
    EXPECT_TRUE(WaitOn(
        a, [&] { return Tried(a, tap); }, kLobbyReadSeconds))
        << Who(a) << "'s lobby never showed the card under " << part << ": " << Screen(a).Dump();
  }

  /// The duel that is being played, as the backend keeps it; null once it has ended.
  Json LiveDuel() { return LiveDuelOf(*player, me); }
  bool TurnIsOn(const Json& match, bool a) const { return Testing::TurnIsOn(match, a ? me : them["uuid"].ToString()); }

  static int MissesInEveryOtherRound(int round) { return round % 2; }
  static int NeverMisses(int /*round*/) { return 0; }

  /// One side's part in a duel: A misses the round's word once in every other round, so that the duels do not all
  /// end level; the cards of the lobby are waited for, never refreshed.
  DuelSide Side(bool a) {
    return {.uuid = a ? me : them["uuid"].ToString(),
            .misses = a ? &MissesInEveryOtherRound : &NeverMisses,
            .screen = [this, a] { return Screen(a); },
            .run = [this, a](std::string_view command) { On(a, command); },
            .openTheTurn = [this, a](const Json& screen) { OpenTheTurn(a, screen); },
            .openTheEndedDuel =
                [this, a](const std::string& card) {
                  TapTheCard(a, card);
                  On(a, "wait 1");
                }};
  }

  /// The card of the turn, unless the duel moved on meanwhile, as when a rematch's picker opens by itself.
  void OpenTheTurn(bool a, const Json& screen) {
    const bool moved = WaitOn(
        a, [&] { return Tried(a, "tap YourTurn/OpenButton") || !(Screen(a)["buttons"] == screen["buttons"]); },
        kLobbyReadSeconds);
    EXPECT_TRUE(moved) << Who(a) << "'s lobby never showed the card of its turn: " << screen.Dump();
    On(a, "wait 1");
  }

  /// Both phones play their turns until each shows the duel's match-over; the one in the lobby when the duel ends
  /// opens it from the duel's card, at the top of the finished ones. `between` sees the duel before each step.
  void PlayToTheEnd(const std::string& id, const std::function<void(const Json& match)>& between = {}) {
    PlayTheDuelToItsEnd(*player, id, {Side(true), Side(false)}, 500, between);
  }

  /// The duel each match-over shows: one won and one lost, or a draw on both.
  void BothSeeTheEnd() {
    const std::string won = Term("Duels/Summary/MatchWon");
    const std::string lost = Term("Duels/Summary/MatchLost");
    const std::string draw = Term("Duels/Summary/MatchDraw");
    if (ShowsOn(true, won)) {
      EXPECT_TRUE(ShowsOn(false, lost)) << Screen(false)["texts"].Dump();
    } else if (ShowsOn(true, lost)) {
      EXPECT_TRUE(ShowsOn(false, won)) << Screen(false)["texts"].Dump();
    } else {
      EXPECT_TRUE(ShowsOn(true, draw) && ShowsOn(false, draw)) << Screen(true)["texts"].Dump();
    }
    for (const bool a : {true, false}) {
      EXPECT_TRUE(Lists(Screen(a)["buttons"], "RematchButton") && Lists(Screen(a)["buttons"], "NextButton"))
          << Who(a) << "'s match-over once its intro is over: " << Screen(a).Dump();
    }
  }

  /// The id of the duel the backend has just started: the newest one that is active.
  std::string NewDuel() {
    const Json match = LiveDuel();
    EXPECT_FALSE(match.IsNull()) << "a duel under way";
    return match["id"].ToString();
  }

  Drive::Commands commands{*player, 1};
  SecondPhone* other = nullptr;
  std::string me;
  Json them;
};

TEST_P(FriendDuelsJourneyTest, ThreeWholeDuelsOnTwoPhonesByCodeChallengeAndRematch) {
  TwoStrangers();
  const std::string aName = Pelm::Core::PelmServices::UserInfo().name;

  // 1. A's invite: a room for a heart, its code shared; B types it into the lobby and is told they will be friends.
  On(true, "press DuelsButton");
  On(true, "until DuelsLobbyView");
  On(true, "press StartButton");
  On(true, "press InviteButton");
  On(true, "wait 1");
  const std::string code = RoomCodeIn(Service<Platform::IClipboard>().Text());
  EXPECT_EQ(Hearts(true), 3) << "the room's heart";
  TypeTheCodeOn(*other, Text::ToLower(code));
  other->Run("until ConfirmView");
  EXPECT_TRUE(ShowsOn(false, aName)) << "the question names the room's player";
  other->Run("press ConfirmButton");
  // The room's player picks first, from the card that their joined room turned into.
  TapTheCard(true, "YourTurn");
  const std::string byCode = NewDuel();
  PlayToTheEnd(byCode);
  BothSeeTheEnd();
  EXPECT_EQ(Hearts(false), 4) << "joining a room costs nothing";

  // 2. Back in the lobby, A challenges B, now a friend, for a heart taken at once. B, still on the first duel's
  // match-over, goes back to the lobby, which brings the challenge by itself, and its card opens the new duel.
  On(true, "press NextButton");
  On(true, "until DuelsLobbyView");
  On(true, "press StartButton");
  On(true, "press Friend_" + them["public_id"].ToString());
  EXPECT_TRUE(WaitOn(true, [this] { return Hearts(true) == 2; }, 1)) << "a challenge takes its heart at once";
  EXPECT_TRUE(WaitOn(true, [this] { return ShowsOn(true, Term("Duels/Msg/StartedYouPick")); }, 2));
  On(true, "press MediumButton");
  EXPECT_TRUE(WaitOn(true, [this] { return ShowsOn(true, Term("Duels/Msg/WordSent")); }, 5));
  const std::string challenge = NewDuel();
  ASSERT_NE(challenge, byCode);
  On(false, "press NextButton");
  TapTheCard(false, "YourTurn");
  EXPECT_TRUE(WaitOn(
      false, [this] { return Screen(false)["scene"].AsString() == "Main"; }, 10))
      << "the challenge's card opens its board: " << Screen(false).Dump();
  EXPECT_FALSE(IsOpen(false, "DuelMatchOverView")) << "and not the finished duel again";
  PlayToTheEnd(challenge);
  BothSeeTheEnd();

  // 3. B asks for a rematch on the match-over, for a heart, and picks first; A's rematch on the same duel opens B's.
  const int aHearts = Hearts(true);
  On(false, "press RematchButton");
  EXPECT_TRUE(WaitOn(false, [this] { return Hearts(false) == 3; }, 3)) << "the rematch's heart";
  const std::string rematch = NewDuel();
  ASSERT_NE(rematch, challenge);
  On(true, "press RematchButton");
  On(true, "wait 2");
  EXPECT_EQ(Hearts(true), aHearts) << "the opponent's rematch is joined for nothing";
  EXPECT_EQ(NewDuel(), rematch) << "one rematch";
  PlayToTheEnd(rematch);
  BothSeeTheEnd();

  // Both leave: back to the lobby, its three finished duels, and its close to the menu.
  for (const bool a : {true, false}) {
    On(a, "press NextButton");
    On(a, "until DuelsLobbyView");
    const auto cards = [&] { return std::ranges::count(Screen(a)["buttons"].Items(), Json("OpenButton")); };
    EXPECT_TRUE(WaitOn(a, [&] { return cards() == 3; }, 5)) << Who(a) << "'s three duels: " << Screen(a).Dump();
    On(a, "press CloseButton");
    EXPECT_TRUE(WaitOn(a, [&] { return Screen(a)["panels"].Items().empty(); }, 3)) << Screen(a).Dump();
  }
  EXPECT_EQ(Hearts(true), 2);
  EXPECT_EQ(Hearts(false), 3);
}

INSTANTIATE_TEST_SUITE_P(, FriendDuelsJourneyTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "Persian" : "English"; });

// A duel between friends, in English, in which one side is taken away for a while: killed, offline, or with its clock
// moved. It comes back to the duel where the backend has it, and the duel plays to one end on both phones.
class InterruptedDuelJourneyTest : public FriendDuelsJourneyTest {
 protected:
  /// A and B, friends on their menus; A challenges B from the lobby and sets the medium word: answers the duel's id.
  std::string AChallengesB() {
    TwoStrangers();
    player->device.Backend().Run("befriend", {me, them["uuid"].ToString()});
    player->Wait(16);  // The start view asks for the friends again once its list is 15 s old.
    On(true, "press DuelsButton");
    On(true, "until DuelsLobbyView");
    On(true, "press StartButton");
    On(true, "press Friend_" + them["public_id"].ToString());
    On(true, "press MediumButton");
    EXPECT_TRUE(WaitOn(true, [this] { return ShowsOn(true, Term("Duels/Msg/WordSent")); }, 5));
    return NewDuel();
  }

  /// B, on its menu, opens the duel's turn from its lobby and waits for the board.
  void BOpensItsTurn() {
    On(false, "press DuelsButton");
    On(false, "until DuelsLobbyView");
    TapTheCard(false, "YourTurn");
    EXPECT_TRUE(WaitOn(
        false, [this] { return Screen(false)["scene"].AsString() == "Main"; }, 10))
        << "B's board: " << Screen(false).Dump();
    On(false, "wait 2");
  }

  /// The guesses of the duel's first round, as the backend keeps them.
  std::size_t RowsOfTheFirstRound(const std::string& id) {
    for (const Json& duel : DuelsOf(*player, me)) {
      if (duel["id"] == id) return duel["rounds"][0]["guesses"].Size();
    }
    return 0;
  }

  /// A word of the dictionary that is not the round's.
  std::string AMiss() { return RoundWord(LiveDuel()) == "CRANE" ? "SLATE" : "CRANE"; }
};

// B is killed by the system the moment its first guess is submitted, before it hears the answer, and starts again:
// the backend holds that guess once or not at all, B's board shows what the backend holds, and B plays on from there.
TEST_P(InterruptedDuelJourneyTest, KilledAsItsGuessIsSubmittedAPhoneComesBackToTheRowsTheBackendHolds) {
  const std::string id = AChallengesB();
  BOpensItsTurn();
  const std::string miss = AMiss();
  On(false, "type " + miss);
  On(false, "tap SubmitButton");
  other->KillAndStartAgain();
  const std::size_t held = RowsOfTheFirstRound(id);
  EXPECT_LE(held, 1U) << "the guess lands once at most";

  other->Run("until Menu 60");
  other->Run("wait 3");
  BOpensItsTurn();
  // The same word again is refused when the board holds its row, and sent when it does not: one row either way.
  On(false, "type " + miss);
  On(false, "tap SubmitButton");
  On(false, "wait 1");
  EXPECT_EQ(ShowsOn(false, Term("Duels/Msg/AlreadyGuessed")), held == 1)
      << "B's board holds the backend's rows: " << held << " " << Screen(false).Dump();
  On(false, "wait 2");
  // A refused word stays typed, for the player to change.
  for (std::size_t letter = 0; held == 1 && letter < miss.size(); ++letter) On(false, "tap DeleteKey");
  const std::size_t rows = RowsOfTheFirstRound(id);
  EXPECT_EQ(rows, 1U) << "one row of the word";
  On(false, "guess " + RoundWord(LiveDuel()));
  EXPECT_EQ(RowsOfTheFirstRound(id), rows + 1) << "the round goes on from the rows it held";
  PlayToTheEnd(id);
  BothSeeTheEnd();
  EXPECT_EQ(Hearts(false), 4) << "the kill costs B nothing";
}

// A goes offline while B plays its turn and sets A's next word; back online, A's lobby brings A's turn by itself, and
// the duel plays to its end.
TEST_P(InterruptedDuelJourneyTest, APhoneOfflineThroughTheOthersTurnFindsItsTurnOnceBackOnline) {
  const std::string id = AChallengesB();
  On(true, "net off");
  BOpensItsTurn();
  On(false, "guess " + RoundWord(LiveDuel()));
  PlayToTheEnd(id, [&, online = false](const Json& match) mutable {
    if (online || match.IsNull() || !TurnIsOn(match, true)) return;
    EXPECT_TRUE(Lists(Screen(true)["buttons"], "OpenButton")) << "offline, A's lobby keeps the duel's card";
    On(true, "wait 5");
    On(true, "net on");
    online = true;
  });
  BothSeeTheEnd();
}

// A moves its clock a day on, device and backend alike, while B's turn waits; B's token, a day old by the backend's
// time, is refused once and refreshed, and the duel goes on. Then B's own clock is set a day ahead, the backend's time
// left where it is: B refreshes once more, reads the backend's time rather than its own, and plays on.
TEST_P(InterruptedDuelJourneyTest, ClocksMovedADayOnEitherSideLeaveTheDuelToPlayOn) {
  const std::string id = AChallengesB();
  On(true, "clock 86400");
  On(true, "wait 3");
  BOpensItsTurn();
  On(false, "guess " + RoundWord(LiveDuel()));
  On(false, "clock 86400 device");
  PlayToTheEnd(id);
  BothSeeTheEnd();
  const std::string log = other->LogTail(std::numeric_limits<std::size_t>::max());
  const auto times = [&](std::string_view line) { return Text::Split(log, line).size() - 1; };
  EXPECT_EQ(times("Tokens refreshed successfully"), 2U) << "one refresh for each day";
  EXPECT_LE(times("Server rejected access token"), 1U) << "a day's token refused once at most";
  EXPECT_EQ(times("Sign-in stops"), 0U);
}

// B misses a guess and leaves its turn; A moves its clock eight days on. The duel has waited more than a week on B's
// turn, so B forfeits it, and both phones show its end from their lobbies, A's win and B's loss.
TEST_P(InterruptedDuelJourneyTest, ADuelLeftAWeekOnTheOthersTurnEndsAsTheirLossOnBothPhones) {
  const std::string id = AChallengesB();
  BOpensItsTurn();
  On(false, "guess " + AMiss());
  On(false, "back");
  On(false, "wait 3");
  On(true, "clock 691200");
  PlayToTheEnd(id);
  EXPECT_EQ(RowsOfTheFirstRound(id), 1U) << "B played no more";
  EXPECT_TRUE(ShowsOn(true, Term("Duels/Summary/MatchWon"))) << Screen(true)["texts"].Dump();
  EXPECT_TRUE(ShowsOn(false, Term("Duels/Summary/MatchLost"))) << Screen(false)["texts"].Dump();
}

INSTANTIATE_TEST_SUITE_P(, InterruptedDuelJourneyTest, testing::Values(false),
                         [](const testing::TestParamInfo<bool>& /*info*/) { return "English"; });

// A duel keeps the language it was made in, and each player's lobby lists the duels of the language the game is played
// in. Between an English and a Persian player the one who plays in Persian is told so wherever the English duel
// reaches them: its code typed into the lobby, and the push of a friend's challenge opened from the tray; the lobby
// itself leaves it out. Switched to English, the same player finds the challenge on its card.
class MixedLanguageDuelJourneyTest : public DuelJourneyTest {
 protected:
  /// A plays in English on this phone, B in Persian on the other; both past the duels' unlock, on their menus.
  void AnEnglishAndAPersianPlayer() {
    ReadyToDuel(false);
    other = &OpenSecondPhone();
    other->Run(R"(set BH_Language_Current {"name":2,"isRTL":true})");
    other->Run(R"(set PlayerLevelInfo_Persian {"CurrentJourneyLevel":6})");
    player->Until("Menu");
    other->Run("until Menu");
    player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
    other->Run("wait 3");
    me = Pelm::Core::PelmServices::UserInfo().uuid;
    them = OtherPlayerRow();
  }

  bool BIsTold() const {
    for (int quarter = 0; quarter < 12; ++quarter) {
      if (ShowsOn(*other, wrongLanguage)) return true;
      other->Run("wait 0.25");
    }
    return false;
  }

  SecondPhone* other = nullptr;
  std::string me;
  Json them;
  const std::string wrongLanguage = Localization::TranslateIn("Persian", "Duels/Msg/WrongLanguage");
};

TEST_F(MixedLanguageDuelJourneyTest, ThePersianPlayerIsToldOfAnEnglishDuelByItsCodeAndByTheChallengesPush) {
  AnEnglishAndAPersianPlayer();
  ASSERT_FALSE(wrongLanguage.empty());
  ASSERT_NE(wrongLanguage, Localization::Translate("Duels/Msg/WrongLanguage"));

  // A's room, by its code: B's join is refused with the reason before anything is joined or paid.
  const std::string code = InviteFromTheLobby();
  const int bHearts = HeartsOn(*other);
  TypeTheCodeOn(*other, code);
  EXPECT_TRUE(BIsTold()) << other->Run("screen").Dump();
  EXPECT_FALSE(Lists(other->Run("screen")["panels"], "ConfirmView")) << "nothing to confirm";
  EXPECT_EQ(HeartsOn(*other), bHearts);
  EXPECT_EQ(DuelsOf(*player, them["uuid"].ToString()).size(), 0U) << "B joined nothing";
  other->Run("press CloseButton");

  // Friends now, A challenges B while B's game is away; B's lobby would never show the duel, its push says why.
  player->device.Backend().Run("befriend", {me, them["uuid"].ToString()});
  player->Wait(16);  // The start view asks for the friends again once its list is 15 s old.
  other->Run("background 1 stay");
  player->TapWhenReady("StartButton");
  player->TapWhenReady("Friend_" + them["public_id"].ToString());
  player->Until([] { return ShowsText(Localization::Translate("Duels/Msg/StartedYouPick")); }, "the challenge", 5);
  player->TapWhenReady("MediumButton");
  player->Until([] { return ShowsText(Localization::Translate("Duels/Msg/WordSent")); }, "the word", 5);
  const Json tray = other->Run("notifications")["tray"];
  const auto invite = std::ranges::find_if(tray.Items(), [](const Json& entry) { return entry["source"] == "push"; });
  ASSERT_NE(invite, tray.Items().end()) << tray.Dump();
  other->Run(fmt::format("open {}", (*invite)["id"].AsInt().value_or(-1)));
  EXPECT_TRUE(BIsTold()) << other->Run("screen").Dump();
  EXPECT_EQ(other->Run("screen")["scene"].ToString(), "Menu") << "no board of another language";

  // In English, B's lobby lists the challenge on B's turn.
  if (Lists(other->Run("screen")["panels"], "DuelsLobbyView")) other->Run("press CloseButton");
  other->Run("press SettingButton");
  other->Run("press LanguageButton");
  other->Run("press EnglishButton");
  other->Run("until Menu");
  other->Run("wait 3");
  OpenTheLobbyOn(*other);
  bool listed = false;
  for (int second = 0; second < 12 && !listed; ++second) {
    listed = Lists(other->Run("screen")["buttons"], "OpenButton");
    other->Run("wait 1");
  }
  EXPECT_TRUE(listed) << other->Run("screen").Dump();
}

}  // namespace
}  // namespace Brackenhold::Testing
