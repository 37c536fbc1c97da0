/*
 * Opens the screen that starts a duel with a listed friend or a random opponent, and checks what a
 * start does to the screen, the hearts and the hub. A click on a friend's row calls
 * `CreateWithFriend` on the fake service; tests answer it at once, or later through `created` to
 * look at the screen while the start still runs. The listeners added in `Open` count close and
 * search requests. A running start is tracked in `DuelHearts`, outside the content.
 */
#include "duels/ui/views/duel_start_content.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "duel_ui_test.h"
#include "duels/listed_friends.h"
#include "duels/ui/duel_busy_spinner.h"
#include "duels/ui/views/duel_start_view.h"

namespace Brackenhold::Duels::Ui {
namespace {

using Core::DuelCode;
using Core::DuelMatchResult;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The source is taken by value so that the coroutine keeps its own copy while it waits; setting
// the result on the fixture's `created` still reaches it.
Task<DuelMatchResult> Later(TaskSource<DuelMatchResult> pending) { co_return co_await pending.GetTask(); }

class DuelStartContentTest : public Testing::DuelUiTest {
 protected:
  void OnRunStarted() override {
    friends->Install();
    friends->friends = {Testing::ListedFriends::Friend("u1", "Ana"), Testing::ListedFriends::Friend("u2", "Bo")};
  }

  // Listeners are added before the first frames run, so an early request would be counted too. The
  // counts belong to the fixture and add up over several contents.
  DuelStartContent& Open(DuelStartContent& content) {
    content.CloseRequested().Add(Callback::Unowned([this] { ++closed; }));
    content.SearchRequested().Add(Callback::Unowned([this] { ++searches; }));
    RunFrames(3);
    return content;
  }
  DuelStartContent& Open() { return Open(BuildDuelStartContent(Root())); }

  /// The content without a scroll view round its list.
  DuelStartContent& OpenPlain() {
    Node& node = Root().AddChild("Plain");
    Button& invite = node.AddChild("Invite").Add<Button>();
    Button& random = node.AddChild("Random").Add<Button>();
    Node& header = node.AddChild("Header");
    Node& list = node.AddChild("List");
    return Open(node.Add<DuelStartContent>({.inviteButton = invite,
                                            .randomButton = random,
                                            .friendsHeader = header,
                                            .friendsList = list,
                                            .friendTemplate = &BuildDuelFriendRow}));
  }

  static void Click(Button& button) { button.OnPointerClicked({}); }
  // Looked up on each use, because a redraw can replace the rows.
  static Button& Row(DuelStartContent& content, std::size_t index) { return content.Rows().at(index)->GetButton(); }

  /// The friend start waits for the test.
  void AnswerLater() {
    service->matches = [this](std::string_view call) {
      return call == "CreateWithFriend" ? Later(created) : Testing::FakeDuelService::Done<DuelMatchResult>();
    };
  }

  std::shared_ptr<Testing::ListedFriends> friends = std::make_shared<Testing::ListedFriends>();
  TaskSource<DuelMatchResult> created;
  int closed = 0;
  int searches = 0;
};

// Of eight friends, `u2` may not play and `u3` loses its uuid, so six rows remain and index 2
// holds `u4`. Without a scroll view the same list stops at `MaxFriends`.
TEST_F(DuelStartContentTest, ListsTheFriendsWhoCanPlayDuelsAndFiveWithoutAScrollView) {
  friends->friends.clear();
  for (int i = 0; i < 8; ++i) friends->friends.push_back(Testing::ListedFriends::Friend(fmt::format("u{}", i), "F"));
  friends->friends[2].can_play_matches = false;
  friends->friends[3].uuid.clear();
  friends->friends[4].can_play_matches = true;
  DuelStartContent& scrolling = Open();
  EXPECT_EQ(scrolling.Rows().size(), 6);
  EXPECT_EQ(scrolling.Rows().at(2)->GetNode().Name(), "Friend_Pu4");
  EXPECT_EQ(OpenPlain().Rows().size(), DuelStartContent::MaxFriends);

  friends->friends.clear();
  // The new list is fetched before the next content is built; an empty one hides the header too.
  Await(Social::Friends::FriendsService::Refresh(true, {Social::Friends::FriendListKind::Friends}));
  DuelStartContent& empty = OpenPlain();
  EXPECT_THAT(empty.Rows(), IsEmpty());
  EXPECT_FALSE(empty.GetNode().FindDescendant("Header")->IsActiveSelf());
}

// One start is followed from click to answer. While it runs the other row is blocked, and the
// redraw for a refreshed friend list is put off until the answer, so the row with the spinner
// stays in place.
TEST_F(DuelStartContentTest, AFriendStartTakesAHeartShowsItsSpinnerLateAndOpensTheMatch) {
  AnswerLater();
  DuelStartContent& content = Open();
  Click(Row(content, 0));
  EXPECT_THAT(service->calls, ElementsAre("CreateWithFriend"));
  EXPECT_FALSE(Row(content, 1).IsInteractable());
  Node& avatar = content.Rows().at(0)->BusyAnchor();
  RunFor(0.2);
  EXPECT_EQ(DuelBusySpinner::On(&avatar, false), nullptr) << "no spinner for an answer within 0.25 s";
  RunFor(0.1);
  ASSERT_NE(DuelBusySpinner::On(&avatar, false), nullptr);
  EXPECT_TRUE(DuelBusySpinner::On(&avatar, false)->Showing());

  friends->friends.push_back(Testing::ListedFriends::Friend("u3", "Cy"));
  Await(Social::Friends::FriendsService::Refresh(true, {Social::Friends::FriendListKind::Friends}));
  EXPECT_EQ(content.Rows().size(), 2) << "no redraw while a start runs";

  // The due fee is what costs the heart, 4 down to 3; being on turn in the `Pick` phase chooses
  // the toast.
  Core::DuelMatch match = WithFee(Match("m1"), Core::DuelFeeStatus::Due);
  match.IsMyTurn = true;
  match.Phase = Core::DuelPhase::Pick;
  created.SetResult(DuelMatchResult{{.Code = DuelCode::Created}, match});
  RunFrames(2);
  EXPECT_EQ(hearts, 3);
  EXPECT_EQ(closed, 1);
  EXPECT_THAT(toasts, ElementsAre("Duels/Msg/StartedYouPick"));
  EXPECT_FALSE(DuelHearts::Starting());
  EXPECT_EQ(content.Rows().size(), 3) << "the redraw asked for meanwhile";
  EXPECT_TRUE(Row(content, 0).IsInteractable());
}

// The existing match is given without a due fee, so the hearts stay at 4 and the screen closes in
// silence. A refusal leaves the screen open, so `closed` stays at 1 from the first half.
TEST_F(DuelStartContentTest, ARunningMatchWithTheFriendOpensWithoutAToastAndARefusalSaysWhy) {
  DuelStartContent& content = Open();
  service->matches = [](std::string_view) {
    return Testing::FakeDuelService::Done(DuelMatchResult{{.Code = DuelCode::MatchExists}, Match("m1")});
  };
  Click(Row(content, 0));
  RunFrames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_THAT(toasts, IsEmpty());
  EXPECT_EQ(hearts, 4);

  service->matches = [](std::string_view) {
    return Testing::FakeDuelService::Done(DuelMatchResult{{.Code = DuelCode::FriendCannotPlay}});
  };
  Click(Row(content, 1));
  RunFrames(2);
  EXPECT_EQ(closed, 1);
  EXPECT_THAT(toasts, ElementsAre(*Core::DuelMessages::For(DuelCode::FriendCannotPlay)));
}

TEST_F(DuelStartContentTest, RandomOpensTheSearchOnceAndSaysWaitWhileAnotherStartRuns) {
  DuelStartContent& content = Open();
  content.Random();
  EXPECT_EQ(searches, 1);
  content.Random();
  EXPECT_EQ(searches, 1);
  EXPECT_THAT(toasts, ElementsAre(*Core::DuelMessages::For(DuelCode::Throttled)));
  // Nothing here runs the search that `Random` asked for, so the start is still open and is ended
  // by hand.
  DuelHearts::EndStart();
}

TEST_F(DuelStartContentTest, AnAnswerAfterTheScreenWentShowsNothingButKeepsTheMatchAndTheFee) {
  AnswerLater();
  DuelStartContent& content = Open();
  Click(Row(content, 0));
  // The answer then comes to a hidden screen: no close and no toast, but the match is stored and
  // its due fee is still taken.
  content.GetNode().SetActive(false);
  created.SetResult(DuelMatchResult{{.Code = DuelCode::Created}, WithFee(Match("m1"), Core::DuelFeeStatus::Due)});
  RunFrames(2);
  EXPECT_EQ(closed, 0);
  EXPECT_THAT(toasts, IsEmpty());
  EXPECT_TRUE(DuelHub::Get("m1"));
  EXPECT_EQ(hearts, 3);
}

TEST_F(DuelStartContentTest, AMatchmakingPreviewIsNeverOn) {
  EXPECT_FALSE(DuelMatchmakingPreview::IsPreview(service.get()));
  EXPECT_FALSE(DuelMatchmakingPreview::IsPreview(nullptr));
}

}  // namespace
}  // namespace Brackenhold::Duels::Ui
