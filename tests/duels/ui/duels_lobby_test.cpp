/*
 * Drives the duels lobby from the hub and a fake service through to what the player sees:
 * sections, cards, toasts and the word picker. Tests that need matches put them in the hub with
 * Answer before OpenLobby, while those about loading open the lobby first and then complete
 * service->list. Frames must run after an answer or a hub change before the nodes are looked at.
 * Static rules of the lobby and card views are checked beside the screens that use them.
 */
#include "duel_ui_test.h"
#include "duels/ui/views/duel_card_view.h"
#include "duels/ui/views/duel_word_picker.h"
#include "duels/ui/views/duels_lobby_view.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar.h"

namespace Brackenhold::Testing {
namespace {

using Duels::Core::DuelCode;
using Duels::Core::DuelMatch;
using Duels::Core::DuelStatus;
using Duels::Ui::DuelCardView;
using Duels::Ui::DuelsLobbyView;
namespace DuelHub = Duels::DuelHub;
namespace Messages = Duels::Core::DuelMessages;

class DuelsLobbyTest : public DuelUiTest {
 protected:
  // Opens as if by a route, for which AsksForProfile is false, so no profile request comes between
  // the test and the list.
  void OpenLobby() { ShowPanel(Ui::LurbinPanelIds::DUELSLOBBYVIEW, DuelsLobbyView::OpenedByRoute{}); }

  // Fills the hub without going through the service. Accept gets the result whatever its code, but
  // Refill runs for a success alone, so a failing code leaves the hub's list as it was.
  static void Answer(const std::vector<DuelMatch>& matches, DuelCode code = DuelCode::Ok) {
    Duels::Core::DuelLobbyResult lobby;
    lobby.Code = code;
    lobby.Matches = matches;
    DuelHub::Accept(&lobby);
    if (lobby.Succeeded()) DuelHub::Refill(matches, 0);
  }

  // Gives the localisation key and not the translated text, so the checks do not depend on the
  // language in use.
  static std::string StatusTerm() { return Named("Status").GetInChildren<LocalizedLabel>()->Term(); }
  // Looks at the whole chain of parents: a node that is itself active under an inactive section
  // counts as not shown.
  static bool Shown(std::string_view name) { return Named(name).IsActiveInHierarchy(); }
};

TEST_F(DuelsLobbyTest, AnEmptyLobbySaysWhetherItIsStillConnectingOrCouldNotRead) {
  OpenLobby();
  EXPECT_TRUE(Shown("Status"));
  EXPECT_EQ(StatusTerm(), DuelsLobbyView::LoadingTerm);
  service->list.SetResult(Duels::Core::DuelResult::Fail<Duels::Core::DuelLobbyResult>(DuelCode::Offline));
  RunFrames();
  EXPECT_EQ(StatusTerm(), DuelsLobbyView::FailedTerm);

  // A failed read is not final: the tap asks again, and the empty success that follows takes the
  // status away.
  Tap("RefreshButton");
  service->list.SetResult(Duels::Core::DuelLobbyResult{});
  RunFrames();
  EXPECT_FALSE(Shown("Status"));
  // Looked up inside its section because both turn sections have a node called EmptyMessage. The
  // finished section has no such message to show and is hidden as a whole instead.
  EXPECT_TRUE(Named("YourTurn").FindDescendant("EmptyMessage")->IsActiveInHierarchy());
  EXPECT_TRUE(Named("TheirTurn").FindDescendant("EmptyMessage")->IsActiveInHierarchy());
  EXPECT_FALSE(Shown("Finished"));
}

TEST_F(DuelsLobbyTest, EachMatchGetsACardInItsSectionAndTheListFollowsTheHub) {
  auto mine = Match("mine");
  mine.IsMyTurn = true;
  Answer({mine, Match("theirs"), Match("done", DuelStatus::Ended)});
  OpenLobby();
  EXPECT_NE(Named("YourTurn").FindDescendant("Duel_mine"), nullptr);
  EXPECT_NE(Named("TheirTurn").FindDescendant("Duel_theirs"), nullptr);
  EXPECT_NE(Named("Finished").FindDescendant("Duel_done"), nullptr);
  EXPECT_FALSE(Named("YourTurn").FindDescendant("EmptyMessage")->IsActiveInHierarchy());

  DuelHub::Forget("theirs");
  RunFrames();
  // Searched from the root with a pointer result, since the card is expected to be gone and its
  // absence is the thing to check.
  EXPECT_EQ(Root().FindDescendant("Duel_theirs"), nullptr);
  EXPECT_TRUE(Named("TheirTurn").FindDescendant("EmptyMessage")->IsActiveInHierarchy());
}

TEST_F(DuelsLobbyTest, TwoQuickTapsOnANudgeSendOne) {
  auto theirs = Match("theirs");
  theirs.NudgeAllowed = true;
  Answer({theirs});
  OpenLobby();
  // Holds the first nudge open. If it were answered at once, the second tap could arrive after it
  // had finished and would not test two sends overlapping.
  service->nudgeWaits.emplace();
  Tap(*Named("Duel_theirs").FindDescendant("NudgeButton"));
  Tap(*Named("Duel_theirs").FindDescendant("NudgeButton"));
  Duels::Core::DuelNudgeResult sent;
  sent.Code = DuelCode::NudgeSent;
  service->nudgeWaits->SetResult(sent);
  RunFrames();
  // Two taps, one call: the second was swallowed while the first was in flight, and a single toast
  // follows the single answer.
  EXPECT_EQ(service->nudges, 1);
  EXPECT_EQ(toasts, std::vector<std::string>{std::string(Messages::NudgeSent)});
}

TEST_F(DuelsLobbyTest, ADeleteThatTheServiceTurnedIntoAResignationKeepsTheCard) {
  auto live = Match("live");
  // The same match as the service would return it after a resignation: ended, with a result,
  // forfeited by seat 0 and at version 2. DeleteWasResign compares it with the live one.
  DuelMatch left = live;
  left.Status = DuelStatus::Ended;
  left.HasResult = true;
  left.ForfeitSeat = 0;
  left.Version = 2;
  service->remove.Match = left;
  EXPECT_TRUE(DuelsLobbyView::DeleteWasResign(&live, &service->remove));
  Answer({live});
  OpenLobby();
  // A read of this match finds nothing, so its staying in the hub cannot be the work of a fresh
  // read.
  service->get.Code = DuelCode::NotFound;
  // This only puts the question; the delete waits for ConfirmButton. The 0.6 seconds before and
  // after the tap let the dialog arrive and the answer be handled.
  DuelsLobbyView::ConfirmDelete(live);
  RunFor(0.6);
  Tap("ConfirmButton");
  RunFor(0.6);
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), Messages::Resigned);
  EXPECT_TRUE(DuelHub::Get("live"));

  // Without a match in the answer the same steps are a real delete: the toast changes and the hub
  // lets go of the card.
  service->remove.Match.reset();
  DuelsLobbyView::ConfirmDelete(*DuelHub::Get("live"));
  RunFor(0.6);
  Tap("ConfirmButton");
  RunFor(0.6);
  ASSERT_FALSE(toasts.empty());
  EXPECT_EQ(toasts.back(), Messages::Deleted);
  EXPECT_FALSE(DuelHub::Get("live"));
}

TEST_F(DuelsLobbyTest, TheDeleteQuestionFitsTheMatch) {
  auto room = Match("room", DuelStatus::Open);
  room.Origin = Duels::Core::DuelOrigin::Friend;
  // Leaves a friend's room with an empty seat, so ending it means taking back an invitation and
  // not resigning.
  room.Seats.pop_back();
  auto guessed = Match("guessed");
  // One guess is enough to make leaving a resignation, even though the match is still running.
  guessed.Current = Duels::Core::DuelRound{.Guesses = {{.Word = "CRANE", .Pattern = "00000"}}};
  EXPECT_EQ(DuelsLobbyView::ConfirmTermFor(&room), DuelsLobbyView::ConfirmCancelInviteTerm);
  EXPECT_EQ(DuelsLobbyView::ConfirmTermFor(&guessed), DuelsLobbyView::ConfirmResignTerm);
  const auto ended = Match("ended", DuelStatus::Ended);
  EXPECT_EQ(DuelsLobbyView::ConfirmTermFor(&ended), DuelsLobbyView::ConfirmRemoveTerm);
  // No match at hand still gives a usable question, the general delete one.
  EXPECT_EQ(DuelsLobbyView::ConfirmTermFor(nullptr), DuelsLobbyView::ConfirmDeleteTerm);
  EXPECT_TRUE(DuelsLobbyView::AsksForProfile({}));
  EXPECT_FALSE(DuelsLobbyView::AsksForProfile(DuelsLobbyView::OpenedByRoute{}));
  EXPECT_FALSE(DuelsLobbyView::AsksForProfile(Duels::Ui::DuelPickerRequest{}));
}

TEST_F(DuelsLobbyTest, PullingTheListDownFarEnoughAndLettingGoReadsTheLobbyOnce) {
  OpenLobby();
  service->list.SetResult(Duels::Core::DuelLobbyResult{});
  RunFrames();
  // Taken after the read made on opening has been answered, so the difference below counts pulls
  // alone.
  const int before = service->lists;
  auto& scroll = *Named("List").Get<ScrollView>();
  // Moves the content and raises the event by hand, standing in for a drag, as the view hears of
  // the pull through onScrolled.
  const auto pull = [&](float y) {
    scroll.Content().SetPosition({0, y});
    scroll.onScrolled.Raise();
  };
  // 100 units is too short a pull, so coming back to 0 reads nothing. The 150 below is far enough,
  // which puts the limit between the two.
  pull(-100);
  pull(0);
  EXPECT_EQ(service->lists, before);
  pull(-150);
  // Two events arrive on the way back, at -5 and at 0, yet one read is expected: the pull must be
  // used up by the first that triggers it.
  pull(-5);
  pull(0);
  EXPECT_EQ(service->lists, before + 1);
}

TEST_F(DuelsLobbyTest, ACardOnTheirTurnShowsTheNudgesWaitAndItsToast) {
  const DateTime now = DateTime::UtcNow();
  auto theirs = Match("theirs");
  theirs.NudgeNextAt = now + TimeSpan::FromMinutes(90);
  // Waits are rounded up: 90 minutes is 1.5 hours and shows as 2h, and 30 seconds shows as 1m. A
  // time already past gives an empty text, not a zero.
  EXPECT_EQ(DuelCardView::WaitText(theirs.NudgeNextAt, now, false), "2h");
  EXPECT_EQ(DuelCardView::WaitText(now + TimeSpan::FromSeconds(30), now, false), "1m");
  EXPECT_EQ(DuelCardView::WaitText(now - TimeSpan::FromSeconds(1), now, false), "");
  EXPECT_EQ(DuelCardView::WaitText(theirs.NudgeNextAt, now, true), "2 ساعت");
  EXPECT_EQ(DuelCardView::TooSoon(theirs, now).first, Messages::NudgeIn);
  EXPECT_EQ(DuelCardView::TooSoon(theirs, now).second, "2h");
  EXPECT_FALSE(DuelCardView::WaitIsOver(theirs, now));
  Answer({theirs});
  OpenLobby();
  Node& card = Named("Duel_theirs");
  // Ninety minutes lies in the middle of the second hour, so the moments spent opening the lobby
  // cannot change the text.
  EXPECT_EQ(card.FindDescendant("NudgeWait")->Get<Label>()->Text(), "2h");
  EXPECT_FALSE(card.FindDescendant("NudgeButton")->Get<Button>()->IsInteractable());
  const std::size_t shown = panels.size();
  // The button is not interactable, but the tap must still be caught: it explains the wait in a
  // toast and sends no nudge.
  Tap(*card.FindDescendant("NudgeButton"));
  EXPECT_EQ(toasts, std::vector<std::string>{std::string(Messages::NudgeIn)});
  EXPECT_EQ(panels.size(), shown) << "the tap on the nudge does not open the card";
  EXPECT_EQ(service->nudges, 0);
}

TEST_F(DuelsLobbyTest, AFinishedCardWearsTheColourOfItsResult) {
  namespace Theme = Ui::Kit::Theme;
  EXPECT_EQ(DuelCardView::EndColor("Duels/Phase/Won"), Theme::kDuelWon);
  // The colour follows who gained, not how it ended: the other side resigning or timing out counts
  // as won, the player's own as lost. Expired has no winner and gets the neutral colour.
  EXPECT_EQ(DuelCardView::EndColor("Duels/Phase/TheyResigned"), Theme::kDuelWon);
  EXPECT_EQ(DuelCardView::EndColor("Duels/Phase/YouResigned"), Theme::kDuelLost);
  EXPECT_EQ(DuelCardView::EndColor("Duels/Phase/TheyTimedOut"), Theme::kDuelWon);
  EXPECT_EQ(DuelCardView::EndColor("Duels/Phase/YouTimedOut"), Theme::kDuelLost);
  EXPECT_EQ(DuelCardView::EndColor("Duels/Phase/Draw"), Theme::kDuelDraw);
  EXPECT_EQ(DuelCardView::EndColor("Duels/Phase/Expired"), Theme::kDuelFinished);
  auto guessed = Match("guessed");
  guessed.Current = Duels::Core::DuelRound{.Guesses = {{.Word = "CRANE", .Pattern = "00000"}}};
  // The button's word follows the same split as the delete question: a guess made means resign, a
  // fresh match is ended, and a finished one is deleted.
  EXPECT_EQ(DuelCardView::DeleteButtonTerm(&guessed), DuelCardView::ResignTerm);
  const auto fresh = Match("fresh");
  const auto ended = Match("ended", DuelStatus::Ended);
  EXPECT_EQ(DuelCardView::DeleteButtonTerm(&fresh), DuelCardView::EndTerm);
  EXPECT_EQ(DuelCardView::DeleteButtonTerm(&ended), DuelCardView::DeleteTerm);
}

// On the shortest phone a message from the top as deep as a friend's banner over a toast takes from the word picker's
// page only the height to spare, in the lobby and on the picker's own page: no text of the picker is squeezed, and its
// foot, with the button for new words, stays on the page.
TEST_F(DuelsLobbyTest, AMessageOverThePickerOnTheShortestPhoneSqueezesNothingOutOfIt) {
  Screen::Resize({1170, 2080});
  auto pick = Match("pick");
  pick.IsMyTurn = true;
  pick.Phase = Duels::Core::DuelPhase::Pick;
  // The offers are in place before either page opens, so the picker is measured with real words in
  // it.
  service->offers.Match = pick;
  service->offers.Offers = {.Easy = "CLOUD", .Medium = "PLATE", .Hard = "QUIRK"};
  // Anchored to both top corners with no width of its own, it spans the screen and hangs 700 units
  // down from the top edge.
  Node& message = Root().AddChild("Message").SetAnchors({0, 1}, {1, 1}).SetPivot({0.5f, 1}).SetSize({0, 700});
  message.Add<Ui::Kit::TopMessage>();
  // Returns the overflowing texts themselves, so a failure names the label. Hidden labels are
  // skipped because nobody sees them cut.
  const auto squeezed = [](const Node& panel) {
    std::vector<std::string> texts;
    for (const Label* label : panel.FindDescendant("DuelWordPicker")->GetAllInChildren<Label>()) {
      if (label->GetNode().IsActiveInHierarchy() && label->IsOverflowing()) texts.push_back(label->Text());
    }
    return texts;
  };
  const std::pair<std::string_view, std::function<void()>> hosts[] = {
      {Ui::LurbinPanelIds::DUELSLOBBYVIEW,
       [&] {
         OpenLobby();
         EXPECT_TRUE(DuelsLobbyView::TryShowPicker({.Match = pick}));
       }},
      {Ui::LurbinPanelIds::DUELPICKERVIEW,
       [&] { ShowPanel(Ui::LurbinPanelIds::DUELPICKERVIEW, Duels::Ui::DuelPickerRequest{.Match = pick}); }}};
  for (const auto& [panel, open] : hosts) {
    // Each host first settles without the message, which then arrives over an open picker. The
    // second round also needs this, since the first leaves the message on.
    message.SetActive(false);
    open();
    RunFor(1);
    ASSERT_TRUE(Named(panel).FindDescendant("DuelWordPicker")->IsActiveInHierarchy()) << panel;
    message.SetActive(true);
    RunFor(0.5);
    EXPECT_THAT(squeezed(Named(panel)), testing::IsEmpty()) << "in " << panel;
    // Compares bottom edges, with y growing upwards: a footer whose lowest point is under the
    // body's has slid off the page.
    EXPECT_GE(Named(panel).FindDescendant("Footer")->WorldBounds().min.y,
              Named(panel).FindDescendant("Body")->WorldBounds().min.y)
        << "in " << panel;
    Ui::PanelSignals::HidePanel->Dispatch({panel});
    RunFor(1);
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
