/*
 * Checks the steps between the duel panels: where a match opens, how a round starts, how codes and
 * invites are followed, what is shared, what coins are spent, and how names are written. The tests
 * call the flow directly and read what it left behind in the recorded toasts, panels and shares,
 * the scripted service's calls, and the hub's route. Several cases depend on what the flow
 * remembers, such as records already shown, invites already confirmed and a start already running.
 */
#include "duels/ui/duel_flow.h"

#include "duel_ui_test.h"
#include "duels/core/duel_session.h"
#include "duels/links/duel_links.h"
#include "duels/ui/duel_text.h"
#include "engine/render/text/display_text.h"
#include "engine/scene/scenes.h"
#include "ui/framework/lurbin_panel_ids.h"

namespace Brackenhold::Testing {
namespace {

using Duels::Core::DuelCode;
using Duels::Core::DuelMatch;
using Duels::Core::DuelPhase;
using Duels::Core::DuelStatus;
using Ui::LurbinPanelIds;
namespace DuelFlow = Duels::Ui::DuelFlow;
namespace DuelHub = Duels::DuelHub;
namespace DuelText = Duels::Ui::DuelText;
namespace Messages = Duels::Core::DuelMessages;

class DuelFlowTest : public DuelUiTest {
 protected:
  // The terms are string views while the recorders hold strings, so this lets the two be compared
  // in one vector.
  static std::string Term(std::string_view term) { return std::string(term); }
};

TEST_F(DuelFlowTest, OpeningAMatchLeadsWhereItsStateNeeds) {
  // This match is both ended and in the other language; the language is checked first, so a toast
  // appears and no panel.
  auto persian = Match("fa");
  persian.Language = "fa";
  persian.Status = DuelStatus::Ended;
  DuelFlow::OpenMatch(&persian);
  EXPECT_EQ(toasts, std::vector{Term(Messages::WrongLanguage)});
  EXPECT_TRUE(panels.empty());

  const auto ended = Match("ended", DuelStatus::Ended);
  DuelFlow::OpenMatch(&ended);
  auto waitingRoom = Match("room", DuelStatus::Open);
  // Without the second seat the open match is a room still waiting for an opponent.
  waitingRoom.Seats.pop_back();
  DuelFlow::OpenMatch(&waitingRoom);
  auto theirPick = Match("theirs");
  theirPick.Phase = DuelPhase::Pick;
  DuelFlow::OpenMatch(&theirPick);
  // The copy keeps the id "theirs", which is why the picker's request below carries that id
  // although it is the player's turn to pick.
  auto myPick = theirPick;
  myPick.IsMyTurn = true;
  DuelFlow::OpenMatch(&myPick);
  DuelFlow::OpenMatchmakingResult(&myPick);

  // Five opens give four panels: when the opponent is picking there is only the waiting toast. The
  // matchmaking result leads to the lobby even though the same match opened directly leads to the
  // picker.
  EXPECT_EQ(panels, (std::vector{Term(LurbinPanelIds::DUELMATCHOVERVIEW), Term(LurbinPanelIds::DUELWAITINGSUMMARYVIEW),
                                 Term(LurbinPanelIds::DUELPICKERVIEW), Term(LurbinPanelIds::DUELSLOBBYVIEW)}));
  EXPECT_EQ(toasts.back(), Term(DuelFlow::WaitingOpponentTerm));
  // `As` gives null for data of another type, so it is asserted before it is dereferenced.
  ASSERT_NE(panelData[2].As<Duels::Ui::DuelPickerRequest>(), nullptr);
  EXPECT_EQ(panelData[2].As<Duels::Ui::DuelPickerRequest>()->Match.Id, "theirs");
}

TEST_F(DuelFlowTest, TwoRoundStartsInARowLoadTheBoardOnce) {
  int builds = 0;
  // Stands in for the board's scene, so each load adds one to the count.
  Scenes::Register("Main", Delegate<Node&>::Unowned([&builds](Node&) { ++builds; }));
  auto guessing = Match("g");
  guessing.IsMyTurn = true;
  DuelFlow::PlayRound(guessing, Duels::Core::DuelRoundMode::Guess);
  // Called before a frame has run, while the first load is still pending. It must change nothing:
  // one build, and the session still holds "g" rather than "other".
  DuelFlow::PlayRound(Match("other"), Duels::Core::DuelRoundMode::Watch);
  RunFrames(3);
  EXPECT_EQ(builds, 1);
  EXPECT_EQ(gameMode.Value(), Game::GameMode::Duel);
  EXPECT_EQ(Duels::Core::DuelSession::MatchId(), "g");
}

TEST_F(DuelFlowTest, ARematchOffersItsHeadToHeadOnce) {
  std::vector<Duels::Ui::DuelMatchRecordHeadsUpData> shown;
  // Records the data in place of the real heads-up, so the test can read what would be shown.
  DuelFlow::ShowRecordHeadsUp() = [&shown](const Duels::Ui::DuelMatchRecordHeadsUpData& data) {
    shown.push_back(data);
  };
  auto rematch = Match("re");
  rematch.Follows = "old";
  rematch.Pair = Duels::Core::DuelPairRecord{.MyWins = 1};
  // The first call remembers the match id, so the second finds it and refuses.
  EXPECT_TRUE(DuelFlow::ShowRematchRecord(&rematch));
  EXPECT_FALSE(DuelFlow::ShowRematchRecord(&rematch));
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].Record->MyWins, 1);
  EXPECT_FLOAT_EQ(shown[0].HideDelay, 2.5f);

  // A record of all zeros has nothing to show; the match is refused and also not marked as shown.
  auto unplayed = Match("fresh");
  unplayed.Follows = "old";
  unplayed.Pair = Duels::Core::DuelPairRecord{};
  EXPECT_FALSE(DuelFlow::ShowRematchRecord(&unplayed));
  EXPECT_FALSE(DuelFlow::RecordShown().contains("fresh"));
}

TEST_F(DuelFlowTest, AStrangersInviteIsConfirmedOnceAFriendsNever) {
  const Duels::DuelRoute invite{.Kind = Duels::DuelRouteKind::AcceptInvite, .InviterPublicId = "P1", .Token = "t"};
  // These two replace the friend lookup: finding nobody means a stranger, finding any player means
  // a friend.
  const auto stranger = [](std::string_view) -> std::optional<Duels::Core::DuelPlayer> { return std::nullopt; };
  const auto friendly = [](std::string_view) -> std::optional<Duels::Core::DuelPlayer> {
    return Duels::Core::DuelPlayer{};
  };
  EXPECT_TRUE(DuelFlow::NeedsInviteConfirmation(invite, stranger));
  EXPECT_FALSE(DuelFlow::NeedsInviteConfirmation(invite, friendly));
  // A confirmation is remembered by the invite's token, so the same stranger's invite is not asked
  // about again.
  DuelFlow::ConfirmedInvites().insert("t");
  EXPECT_FALSE(DuelFlow::NeedsInviteConfirmation(invite, stranger));
}

TEST_F(DuelFlowTest, ATypedCodeIsNormalisedBeforeItIsLookedUp) {
  // NotFound ends the flow right after the lookup, which leaves just the looked-up code to check.
  service->preview.Code = DuelCode::NotFound;
  // The hyphen and space are dropped, letters go to upper case and the Persian digit becomes
  // Latin: "ab-cd ۳" turns into "ABCD3".
  Await(DuelFlow::JoinByCode(std::string("ab-cd ۳")));
  EXPECT_EQ(service->previewed, std::vector<std::string>{"ABCD3"});

  // Nothing is left after normalising, so the service is not asked and the player is told at once
  // that the code was not found.
  Await(DuelFlow::JoinByCode(std::string("--")));
  EXPECT_EQ(service->previewed.size(), 1u);
  EXPECT_EQ(toasts.back(), Term(Messages::CodeNotFound));
}

TEST_F(DuelFlowTest, OnlyALinksCodeWaitsForTheConnection) {
  service->preview.Code = DuelCode::Offline;
  // Both sources get the Offline toast. A typed code is then dropped, as the player can type it
  // again, while a link's route goes back into the hub.
  Await(DuelFlow::FollowJoinCode(Duels::DuelRoute::ForJoinCode("ABCD", "typed")));
  EXPECT_FALSE(DuelHub::HasRoute());
  Await(DuelFlow::FollowJoinCode(Duels::DuelRoute::ForJoinCode("ABCD", "link")));
  EXPECT_TRUE(DuelHub::HasRoute());
  EXPECT_EQ(toasts, (std::vector{Term(Messages::Offline), Term(Messages::Offline)}));
}

TEST_F(DuelFlowTest, ACodeInTheOtherLanguageIsRefusedBeforeItIsJoined) {
  // The language is known from the preview, so the refusal comes after the lookup but before any
  // join.
  service->preview.Language = "fa";
  Await(DuelFlow::FollowJoinCode(Duels::DuelRoute::ForJoinCode("ABCD", "typed")));
  EXPECT_EQ(toasts, std::vector{Term(Messages::WrongLanguage)});
  EXPECT_TRUE(service->joined.empty());
}

TEST_F(DuelFlowTest, ADuelStartingCodeWhileAnotherStartRunsJoinsNothing) {
  // Claims the single running start first, so the join below finds it taken and stops before
  // reaching the service.
  ASSERT_TRUE(Duels::Ui::DuelHearts::TryBeginStart(Duels::Ui::DuelHearts::SourceFriend));
  EXPECT_FALSE(Await(DuelFlow::JoinByCode(Duels::DuelRoute::ForJoinCode("ABCD", "typed"), true)));
  EXPECT_TRUE(service->joined.empty());
  // Uses the general failure message if the throttled code has no message of its own.
  EXPECT_EQ(toasts, std::vector{Term(Messages::For(DuelCode::Throttled).value_or(Messages::Failed))});
}

TEST_F(DuelFlowTest, ACodeThatStartsADuelIsConfirmedWithItsCreatorsName) {
  Duels::Core::DuelJoinCodePreview preview;
  preview.StartsDuel = true;
  preview.Creator.Name = "<b>Zed";
  // The creator is named only when the code starts a duel and the name is not blank; otherwise the
  // general invite question is asked, without parameters.
  EXPECT_EQ(DuelFlow::ConfirmTermFor(&preview), DuelFlow::ConfirmStartFromTerm);
  EXPECT_EQ(*DuelFlow::ConfirmParamsFor(&preview)->Find("name"), DuelText::QuestionName("<b>Zed"));
  preview.StartsDuel = false;
  preview.Creator.Name = " ";
  EXPECT_EQ(DuelFlow::ConfirmTermFor(&preview), DuelFlow::ConfirmInviteTerm);
  EXPECT_FALSE(DuelFlow::ConfirmParamsFor(&preview));
  EXPECT_EQ(DuelFlow::ConfirmTermFor(nullptr), DuelFlow::ConfirmInviteTerm);
}

TEST_F(DuelFlowTest, AnInviteSharesTheRoomsLinkWithItsCodeLine) {
  auto room = Match("room", DuelStatus::Open);
  room.Origin = Duels::Core::DuelOrigin::Friend;
  room.Seats.pop_back();
  service->roomCode.Link = "https://" + Duels::DuelLinks::ShareHost() + "/d/ABCD";
  int sharedTimes = 0;
  // Starts before the lobby has answered and waits on it; the result set below lets it go on to
  // find the open room.
  Task<> sharing = DuelFlow::ShareInvite([&sharedTimes] { ++sharedTimes; });
  Duels::Core::DuelLobbyResult lobby;
  lobby.Matches = {room};
  service->list.SetResult(lobby);
  Await(sharing);
  ASSERT_EQ(shares.size(), 1u);
  EXPECT_EQ(shares[0].placement, SharingPlacement::DuelInvite);
  EXPECT_TRUE(shares[0].shareOnly);
  ASSERT_EQ(shares[0].messageArguments.size(), 2u);
  // The first argument is the link itself and the second is the line with its code, so their order
  // must fit the message's placeholders.
  EXPECT_EQ(shares[0].messageArguments[0], service->roomCode.Link);
  EXPECT_NE(shares[0].messageArguments[1].find("ABCD"), std::string::npos);
  // The callback runs for a completed share only, so of these two reports just the second counts.
  shares[0].onShareComplete(Platform::ShareResult::NotShared, "");
  shares[0].onShareComplete(Platform::ShareResult::Shared, "");
  EXPECT_EQ(sharedTimes, 1);
}

TEST_F(DuelFlowTest, ShareLinesAndNumbers) {
  // Only the digits are translated; the minus sign stays as it is and still comes first.
  EXPECT_EQ(DuelFlow::ShareNumber(105, true), "۱۰۵");
  EXPECT_EQ(DuelFlow::ShareNumber(-3, true), "-۳");
  EXPECT_EQ(DuelFlow::ShareNumber(42, false), "42");
  // Without a friend code of the player's own there is no add-me line, also for a code too long to join by.
  const std::string link = "https://" + Duels::DuelLinks::ShareHost() + "/d/ABCDEFGH";
  EXPECT_EQ(DuelFlow::CodeLine(link), DuelFlow::AddMeLine());
  EXPECT_EQ(DuelFlow::AddMeLine(), "");
  // An unknown term gives an empty line, so its key never ends up in a shared message.
  EXPECT_EQ(DuelFlow::LineOf("No/Such/Term", "x"), "");
}

TEST_F(DuelFlowTest, CoinsForDuelActions) {
  bool paid = false;
  // A price of zero succeeds without touching the balance of 420.
  DuelFlow::SpendCoins(0, "duelRefresh", [&paid](bool ok) { paid = ok; });
  EXPECT_TRUE(paid);
  EXPECT_EQ(coins, 420);
  DuelFlow::SpendCoins(50, "duelRefresh", [&paid](bool ok) { paid = ok; });
  EXPECT_EQ(coins, 370);
  // 500 is more than the 370 left, so the spend fails. The refund of 50 then giving exactly 420
  // shows that the failed spend took nothing.
  DuelFlow::SpendCoins(500, "duelCustomWord", [&paid](bool ok) { paid = ok; });
  EXPECT_FALSE(paid);
  DuelFlow::RefundCoins(50, "duelWordRefund");
  EXPECT_EQ(coins, 420);
}

TEST_F(DuelFlowTest, AnotherPlayersNameStaysLetters) {
  auto match = Match("m");
  // The name holds text tags; it must show as typed and not change the size of the label.
  match.Seats[1].Player->Name = "<b><size=300%>Zed";
  const std::string name = DuelText::OpponentName(&match);
  EXPECT_NE(name.find("<b><size=300%>Zed"), std::string::npos);
  EXPECT_EQ(name, Literal("<b><size=300%>Zed"));
  match.Seats[1].IsBot = true;
  const std::string bot = DuelText::OpponentName(&match);
  // Searching backwards from position 0 can only match at the start, so this tests a prefix: the
  // literal name, then the badge's markup.
  EXPECT_EQ(bot.rfind(Literal("<b><size=300%>Zed") + " <size=65%><color=#FFD54A>", 0), 0u);
  // U+2067 and U+2069 open and close a right-to-left isolate, which keeps the name and badge in
  // order inside other text.
  EXPECT_EQ(DuelText::WithBotBadge("x", true),
            "\u2067x <size=65%><color=#FFD54A>" + Literal("Bot") + "</color></size>\u2069");
  // A blank name becomes a dash, so the label is never left empty.
  EXPECT_EQ(DuelText::Name(" "), Literal("-"));
}

// The digits a player typed stay Latin in a Persian game wherever the label can say so; the rest stays letters.
TEST_F(DuelFlowTest, AnotherPlayersTypedDigitsStayLatinInALabelThatReadsTags) {
  Node& node = Scenes::Root()->AddChild("Names");
  // Only this label reads tags. The plain one would print the latin tag as text, so there the
  // digits stay untagged.
  const Label& tagged = node.AddChild("Tagged").Add<Label>({.style = {.tags = true}});
  const Label& plain = node.AddChild("Plain").Add<Label>({});
  auto match = Match("m");
  match.Seats[1].Player->Name = "<b>Zed99";
  // U+2066 opens a left-to-right isolate around the whole name. Only the digits are tagged; the
  // typed <b> stays literal.
  const std::string kept = "\u2066" + Literal("<b>Zed") + "<latin>99</latin>\u2069";
  EXPECT_EQ(DuelText::OpponentName(&match, &tagged), kept);
  EXPECT_EQ(DuelText::OpponentName(&match, &plain), Literal("<b>Zed99")) << "no tag where none is read";
  // The blanks around the name are trimmed before the digits are tagged.
  EXPECT_EQ(DuelText::ParamName(" <b>Zed99 ", &tagged), kept);
  EXPECT_EQ(DuelText::Name("<b>Zed99"), Literal("<b>Zed99"));
  match.Seats[1].IsBot = true;
  EXPECT_EQ(DuelText::OpponentName(&match, &tagged).rfind(kept + " <size=65%>", 0), 0u);
}

TEST_F(DuelFlowTest, RoundPairs) {
  // Two rounds make a pair, rounded up: round 4 is in pair 2 and round 5 opens pair 3. Round 0,
  // before play, still gives pair 1.
  for (const auto& [round, pair] : std::vector<std::pair<int, int>>{{0, 1}, {1, 1}, {2, 1}, {4, 2}, {5, 3}}) {
    EXPECT_EQ(DuelText::RoundPair(round), pair) << round;
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
