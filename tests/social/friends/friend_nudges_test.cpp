/*
 * Drives friend nudges, from the service up to the button, against in-memory backends. The fixture
 * resets both services, then points their hooks at the two fakes and at its own clock, so a test
 * sets the server's answer, calls Nudge and reads back the state. A friend has to be loaded
 * through FriendsService first, because that list supplies the code to send.
 */
#include "social/friends/service/friend_nudges.h"

#include "backend/socialization/logic/friends_protocol.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/label.h"
#include "social/friends/service/friends_service.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Friends;
using Pelm::Socialization::Logic::FriendStatusDetail;

/// One friend, "b", whose server nudge time the test sets.
class OneFriendApi final : public IFriendsApi {
 public:
  bool Ready() const override { return true; }
  std::string SelfUuid() const override { return "me"; }
  std::string SelfCode() const override { return "SELF1234"; }
  Task<FriendList> GetList(FriendListKind kind) override {
    FriendList list;
    list.detail = FriendStatusDetail{.code = 17};
    // Only the Friends list holds the entry, and it is copied at each call, so an edit to
    // friendEntry reaches the service after another LoadFriends.
    if (kind == FriendListKind::Friends) list.users = {friendEntry};
    co_return list;
  }
  Task<FriendActionResult> Act(FriendAction, std::string) override { co_return FriendActionResult{}; }
  Task<FriendActionResult> SendByCode(std::string) override { co_return FriendActionResult{}; }

  FriendEntry friendEntry;
};

class FakeNudgeApi final : public INudgeApi {
 public:
  bool Ready() const override { return true; }
  Task<NudgeResult> Nudge(std::string publicId) override {
    // Recorded before the answer, so sent also counts nudges the server rejects, while a nudge
    // refused on the client leaves no trace here.
    sent.push_back(publicId);
    co_return answer;
  }

  NudgeResult answer;
  std::vector<std::string> sent;
};

// An empty nextAt stands for an answer that names no time for the next nudge.
NudgeResult Answer(int status, int code, std::string nextAt = "", bool playing = false) {
  NudgeResult result;
  result.detail = FriendStatusDetail{.code = code};
  result.HttpStatus = status;
  result.next_at = std::move(nextAt);
  result.playing = playing;
  return result;
}

class FriendNudgesTest : public EngineTest {
 protected:
  void OnRunStarted() override {
    // The services keep static state that outlives a test, so both are reset before the hooks are
    // set.
    FriendsService::Reset();
    FriendNudgeService::ResetForTests();
    friends->friendEntry.uuid = "b";
    friends->friendEntry.public_id = "BBBB1234";
    FriendsService::Api() = friends;
    FriendNudgeService::Api() = nudger;
    // The hook reads remote at each call, so a test can switch the feature off and on midway.
    FriendNudgeService::RemoteEnabled() = [this] { return remote; };
    FriendNudgeService::PushAvailable() = [] { return true; };
    FriendNudgeService::UtcNow() = [this] { return DateTime::FromTicks(clock->UtcTicks(), TimeKind::Utc); };
    FriendNudgeService::Clock() = [this] { return clock->MonotonicSeconds(); };
    FriendNudgeService::TrackEvent() = [this](const CustomFields&, const EventSteps& steps) {
      tracked.push_back(steps.back());
    };
  }

  // ASSERT_TRUE returns from this helper only, so the calling test runs on after a failed load.
  void LoadFriends() { ASSERT_TRUE(Await(FriendsService::Refresh(true, {FriendListKind::Friends}))); }

  std::shared_ptr<OneFriendApi> friends = std::make_shared<OneFriendApi>();
  std::shared_ptr<FakeNudgeApi> nudger = std::make_shared<FakeNudgeApi>();
  bool remote = true;
  std::vector<std::string> tracked;
};

TEST_F(FriendNudgesTest, OnlyAFriendWithACodeCanBeNudged) {
  LoadFriends();
  EXPECT_EQ(FriendNudgeService::StateOf("b"), NudgeButtonState::Ready);
  EXPECT_EQ(FriendNudgeService::NextAt("b"), std::nullopt);
  EXPECT_EQ(FriendNudgeService::StateOf("stranger"), NudgeButtonState::Hidden);
  remote = false;
  EXPECT_EQ(FriendNudgeService::StateOf("b"), NudgeButtonState::Hidden);
  remote = true;
  friends->friendEntry.public_id.clear();
  LoadFriends();
  EXPECT_EQ(FriendNudgeService::StateOf("b"), NudgeButtonState::Hidden);
}

TEST_F(FriendNudgesTest, ASentNudgeCoolsDownAndAPlayingFriendIsToldApart) {
  LoadFriends();
  nudger->answer = Answer(200, 21, "2026-10-06T12:00:00Z");
  EXPECT_EQ(Await(FriendNudgeService::Nudge("b", "list")),
            (NudgeOutcome{FriendStatus::NudgeSent, true, "Friends/Msg/NudgeSent"}));
  // The caller passes the uuid, while the server receives the friend's public code.
  EXPECT_EQ(nudger->sent, std::vector<std::string>{"BBBB1234"});
  EXPECT_EQ(FriendNudgeService::StateOf("b"), NudgeButtonState::Cooldown);
  EXPECT_EQ(FriendNudgeService::NextAt("b"), DateTime(2026, 10, 6, 12, 0, 0, TimeKind::Utc));
  EXPECT_EQ(Await(FriendNudgeService::Nudge("b", "list")), NudgeOutcome{}) << "nothing is sent while it cools down";

  // This drops the cooldown but neither the hooks nor the loaded friend, so the next nudge still
  // reaches nudger.
  FriendNudgeService::ResetForTests();
  nudger->answer = Answer(200, 21, "2026-10-05T12:15:00Z", true);
  EXPECT_EQ(Await(FriendNudgeService::Nudge("b", "profile")).MessageTerm, "Friends/Msg/NudgePlaying");
  EXPECT_TRUE(FriendNudgeService::IsPlaying("b"));

  // A later server time in the list wins.
  friends->friendEntry.nudge_at = "2026-10-06T09:00:00Z";
  // The nudge answer gave 12:15 on 5 October and the list gives 09:00 on 6 October, so the list's
  // time is the later one.
  LoadFriends();
  EXPECT_EQ(FriendNudgeService::NextAt("b"), DateTime(2026, 10, 6, 9, 0, 0, TimeKind::Utc));
  EXPECT_FALSE(FriendNudgeService::IsPlaying("b")) << "the list's playing flag decides then";
}

TEST_F(FriendNudgesTest, AThrottledAnswerHoldsEveryNudgeForItsTime) {
  LoadFriends();
  nudger->answer = Answer(429, 6);
  EXPECT_EQ(Await(FriendNudgeService::Nudge("b", "list")).MessageTerm, "Friends/Msg/Throttled");
  // The first 429 starts a hold on the client, so this call gets the same message without reaching
  // nudger.
  EXPECT_EQ(Await(FriendNudgeService::Nudge("b", "list")).MessageTerm, "Friends/Msg/Throttled");
  EXPECT_EQ(nudger->sent.size(), 1u) << "the second was refused here";
  // 61 seconds outlast the hold set by an answer that names no Retry-After.
  RunFor(61, 0.5);
  nudger->answer = Answer(429, 6);
  nudger->answer.RetryAfterSeconds = 86400;
  Await(FriendNudgeService::Nudge("b", "list"));
  // The server asked for 86400 seconds, but the hold is cut to 3600, so 3601 seconds are enough.
  RunFor(3601, 1);
  nudger->answer = Answer(200, 21);
  EXPECT_TRUE(Await(FriendNudgeService::Nudge("b", "list")).Succeeded) << "a throttle lasts an hour at most";
  // The refused call is missing from this count: one nudge went out before the first wait, one
  // before the second and one after it.
  EXPECT_EQ(nudger->sent.size(), 3u);
}

TEST_F(FriendNudgesTest, TheButtonDimsWithWhenItCanNudgeAgain) {
  LoadFriends();
  Node& node = Root().AddChild("Nudge");
  Button& button = node.Add<Button>();
  Group& visual = node.Add<Group>();
  Label& label = node.AddChild("Caption").Add<Label>();
  LocalizedLabel& caption = label.GetNode().Add<LocalizedLabel>(LocalizedLabel::Wiring{.label = label});
  FriendNudgeButton& nudge =
      node.Add<FriendNudgeButton>(FriendNudgeButton::Wiring{.button = button, .visual = visual, .caption = &caption});
  std::vector<std::string> toasts;
  FriendNudgeButton::ShowToast() = [&](const std::string& term) { toasts.push_back(term); };
  nudge.Bind("b");
  EXPECT_EQ(caption.Term(), "Friends/Button/Nudge");

  nudger->answer = Answer(200, 21, "2026-10-06T12:00:00Z");
  nudge.OnClick();
  // The frames give the nudge started by OnClick time to finish and the button time to update.
  RunFrames(2);
  EXPECT_EQ(toasts, std::vector<std::string>{"Friends/Msg/NudgeSent"});
  EXPECT_EQ(nudge.State(), NudgeButtonState::Cooldown);
  EXPECT_FLOAT_EQ(visual.Opacity(), 0.45f);
  // The next time falls on the day after the test clock's date, so a fixed term takes the place of
  // an hour.
  EXPECT_EQ(caption.Term(), "Friends/Nudge/Tomorrow");

  FriendNudgeService::ResetForTests();
  nudger->answer = Answer(200, 21, "2026-10-05T12:02:00Z");
  nudge.Refresh();
  nudge.OnClick();
  RunFrames(2);
  EXPECT_EQ(label.Text(), "12:02");
  // The button books its own Refresh for the end of the cooldown, so no click is needed to wake
  // it.
  EXPECT_TRUE(nudge.IsCallPending("Refresh"));
  // The clock starts near 12:00, so 12:02 is about 120 seconds off: after 115 the button still
  // waits, after 122 it is ready.
  RunFor(115, 0.25);
  EXPECT_EQ(nudge.State(), NudgeButtonState::Cooldown);
  RunFor(7, 0.25);
  EXPECT_EQ(nudge.State(), NudgeButtonState::Ready) << "it turns ready a second after its time";
  EXPECT_FLOAT_EQ(visual.Opacity(), 1);
}

}  // namespace
}  // namespace Brackenhold::Testing
