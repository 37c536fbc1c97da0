/*
 * Drives the push client end to end against the in-process backend, with a fake phone standing in
 * for the platform. A test usually signs in, reports a token to the hub as the messaging service
 * would, and lets the client run until it is idle. It then compares the requests the backend saw,
 * the texts left in the prefs and the phone's journal. The client keeps its state in a namespace,
 * shared by the whole process, so the fixture resets and boots it when a run starts. Counts are
 * read after settling, because the client's work is spread over frames.
 */
#include "backend/core/user/user_prefs.h"
#include "backend/push/logic/push_hub.h"
#include "backend/push/logic/push_protocol.h"
#include "backend/push/push.h"
#include "engine/core/service.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/prefs.h"
#include "platform/device.h"
#include "platform/phone_notifications.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

namespace Push = Pelm::Push::Push;
using Pelm::Push::Logic::PushGroup;
using Pelm::Push::Logic::PushMessage;

/// A phone that journals its channels and may forbid the app's notifications.
class FakePhone final : public Platform::IPhoneNotifications {
 public:
  // Both permission answers come from the one flag, so they cannot contradict each other.
  bool AreNotificationsEnabled() override { return allowed; }
  Platform::NotificationPermission PermissionStatus() override {
    return allowed ? Platform::NotificationPermission::Allowed : Platform::NotificationPermission::Denied;
  }
  void CreateChannel(const Platform::NotificationChannel& channel) override { channels.push_back(channel); }
  void OpenAppNotificationSettings() override {}
  void CancelAll() override { ++cleared; }

  bool allowed = true;
  int cleared = 0;
  std::vector<Platform::NotificationChannel> channels;
};

class PushClientTest : public BackendTest {
 protected:
  // The phone has to be provided before Boot, or the client could start without it. ResetState
  // comes first as well, since the state left by an earlier test would otherwise be carried into
  // this one.
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    Provide<Platform::IPhoneNotifications>(phone);
    Push::ResetState();
    Push::Boot();
  }

  /// Until the passes are over.
  void Settle() {
    // A token leaves the client still running one frame later, so a count read without this wait
    // could miss a request.
    RunUntil([] { return !Push::IsRunning(); }, 60);
    RunFrames(2);
  }

  // The prefix is asked for at each call, so the key follows the prefix in force at that moment.
  // The tests read an empty text as "no record".
  std::string Stored(std::string_view suffix) {
    return Prefs::GetString(Pelm::Core::UserPrefs::GetKeysPrefix() + std::string(suffix));
  }

  // The match text may name a path or a method, as "POST" does below. When nothing matched, a
  // default Json is returned, because calling back() on an empty list is undefined.
  Json LastBody(std::string_view match) {
    const auto seen = backend.Seen(match);
    return seen.empty() ? Json() : Json::Parse(seen.back().request.body);
  }

  // Shared with the service registry, so a test can flip `allowed` in the middle of a run and the
  // client sees it at its next question.
  std::shared_ptr<FakePhone> phone = std::make_shared<FakePhone>();
};

TEST_F(PushClientTest, ATokenRegistersTheDeviceOnceTheClientIsReadyAndNothingChangedSendsNothing) {
  Push::SetLanguage("en");
  // The token arrives before there is a player. It must be kept until sign-in and then registered
  // without being reported again.
  Pelm::Push::Logic::PushHub::ReportToken("device-token");
  RunFrames(3);
  EXPECT_EQ(backend.Count("push/devices"), 0) << "not signed in yet";
  SignIn();
  Settle();
  const Json body = LastBody("push/devices/");
  EXPECT_EQ(body["token"].AsString(), "device-token");
  EXPECT_EQ(body["platform"].AsString(), "Android");
  EXPECT_EQ(body["language"].AsString(), "en");
  EXPECT_EQ(body["muted"].Size(), 0U);
  EXPECT_EQ(body["groups"].Size(), 4U);
  const Json record = Json::Parse(Stored("push_registration"));
  EXPECT_EQ(record["token"].AsString(), "device-token");
  EXPECT_EQ(record["confirmed"].AsBool(), true);
  // One channel for each of the four groups in use, in the groups' order, hence Friends at index
  // 0.
  EXPECT_EQ(phone->channels.size(), 4U);
  EXPECT_EQ(phone->channels[0].name, "Friends");

  // The count is taken after the first registration has settled. Setting the same language and
  // coming back into focus both make the client look again, and the unchanged data must not lead
  // to a request.
  const int sent = backend.Count("push/devices/");
  Push::SetLanguage("en");
  Lifecycle::SetFocus(false);
  Lifecycle::SetFocus(true);
  Settle();
  EXPECT_EQ(backend.Count("push/devices/"), sent);
}

TEST_F(PushClientTest, SwitchesChangeTheRegistrationAndMutingEverythingUnregisters) {
  SignIn();
  Pelm::Push::Logic::PushHub::ReportToken("t1");
  Settle();
  // One muted group out of four is a change to the registration: the device is registered again
  // with the group listed as muted, not deleted.
  Push::SetEnabled(PushGroup::Competition, false);
  Settle();
  EXPECT_EQ(LastBody("POST").Dump().find("competition") != std::string::npos, true);
  EXPECT_EQ(LastBody("push/devices/")["muted"][0].AsString(), "competition");
  EXPECT_FALSE(Push::IsEnabled(PushGroup::Competition));

  // With Competition muted above, these three complete the four groups in use. Only then does the
  // client unregister, with a single DELETE, and drop its stored record.
  for (const PushGroup group : {PushGroup::Friends, PushGroup::Rewards, PushGroup::News})
    Push::SetEnabled(group, false);
  Settle();
  EXPECT_EQ(backend.Count("DELETE"), 1);
  EXPECT_TRUE(Stored("push_registration").empty());
  EXPECT_TRUE(Push::OptedOut());

  Push::SetEnabled(PushGroup::Friends, true);
  Settle();
  // Friends is back, so 4 - 1 = 3 groups stay muted, and the device is registered afresh.
  EXPECT_EQ(LastBody("push/devices/")["muted"].Size(), 3U);
  EXPECT_FALSE(Stored("push_registration").empty());
}

// The operations that the game offers and does not call: the player's opt-out, which mutes also a group that comes
// into use later, and its undoing; the token, the backend's answer and the tray.
TEST_F(PushClientTest, TheOptOutMutesEveryGroupEvenOneNotInUseYetAndResumeRegistersAgain) {
  SignIn();
  // The spaces are there on purpose: the token is trimmed before it is kept, as the next check
  // shows.
  Pelm::Push::Logic::PushHub::ReportToken(" t1 ");
  Settle();
  EXPECT_EQ(Push::Token(), "t1");
  EXPECT_EQ(Push::Enabled(), Json::Parse(backend.Seen("push/devices/").back().reply.body)["push_enabled"].AsBool());

  // Clearing the token acts as the opt-out: it takes the registration back and mutes the groups,
  // including one brought into use afterwards.
  Push::ClearToken();
  Settle();
  EXPECT_EQ(backend.Count("DELETE"), 1);
  EXPECT_TRUE(Stored("push_registration").empty());
  Push::UseGroup(PushGroup::Matches);
  EXPECT_FALSE(Push::IsEnabled(PushGroup::Matches)) << "muted by the opt-out before it was in use";
  EXPECT_TRUE(Push::OptedOut());
  Settle();
  EXPECT_EQ(backend.Count("DELETE"), 1) << "nothing registered to take back";

  // Resume lifts the mute from the late group too. The new registration therefore carries no muted
  // groups and 4 + 1 = 5 groups in use.
  Push::Resume();
  Settle();
  EXPECT_TRUE(Push::IsEnabled(PushGroup::Matches));
  EXPECT_EQ(LastBody("push/devices/")["muted"].Size(), 0U);
  EXPECT_EQ(LastBody("push/devices/")["groups"].Size(), 5U);
  EXPECT_FALSE(Stored("push_registration").empty());

  Push::ClearDelivered();
  EXPECT_EQ(phone->cleared, 1);
}

TEST_F(PushClientTest, TriggersDuringARunOweItOneMoreCycle) {
  SignIn();
  Pelm::Push::Logic::PushHub::ReportToken("t1");
  // One frame is enough to start a run and too few to finish it. The assertion guards the premise:
  // if the client were idle, the triggers below would not fall into a run.
  RunFrames(1);
  ASSERT_TRUE(Push::IsRunning());
  for (const char* language : {"fa", "en", "fa", "en", "fa"}) Push::SetLanguage(language);
  Settle();
  // The run under way may already have sent its body, so it accounts for one request and the owed
  // cycle for the other. The last language set, "fa", has to be the one the backend ends up with.
  EXPECT_LE(backend.Count("push/devices/"), 2) << "five triggers, one more cycle at most";
  EXPECT_EQ(LastBody("push/devices/")["language"].AsString(), "fa");
}

TEST_F(PushClientTest, TheBackendsRefusalPausesPushForADay) {
  SignIn();
  // Switched off before the token is reported, so the very first registration is the one refused.
  backend.Server().Run("push-feature", {"off"});
  Pelm::Push::Logic::PushHub::ReportToken("t1");
  Settle();
  EXPECT_FALSE(Push::Available());
  const int tried = backend.Count("push/devices/");
  Lifecycle::SetFocus(false);
  Lifecycle::SetFocus(true);
  Settle();
  EXPECT_EQ(backend.Count("push/devices/"), tried) << "no registration while paused";

  Restart();
  EXPECT_FALSE(Push::Available()) << "the pause outlives a restart";
  // 86400 seconds is exactly one day, the first moment at which the pause no longer holds; one
  // second less would still be inside it.
  clock->MoveWallClock(86400);
  Push::ResetState();
  EXPECT_TRUE(Push::Available());
}

TEST_F(PushClientTest, AnOpenedPushReachesTheFirstHandlerAndIsReportedOnce) {
  SignIn();
  Pelm::Push::Logic::PushHub::ReportToken("t1");
  Settle();
  const auto player = Pelm::Core::PelmServices::UserInfo().uuid;
  // The backend hands back the id of the message it made, and the data below must carry that same
  // id for the opened report to refer to it.
  const std::string id = backend.Server().Run("push", {player, "friend_request"});
  ASSERT_FALSE(id.empty());
  const std::map<std::string, std::string> data{{"pelm", "1"}, {"kind", "friend_request"}, {"message_id", id}};
  const PushMessage opened = Pelm::Push::Logic::PushProtocol::FromData(&data, "Hi", "There", true);

  // The same opened push is reported twice while no handler is attached. The handler added later
  // must still hear it, once, and the backend must get one report.
  Pelm::Push::Logic::PushHub::ReportMessage(opened);
  Pelm::Push::Logic::PushHub::ReportMessage(opened);
  RunFrames(2);
  std::vector<std::string> heard;
  Push::OnOpenedFromNotification().Add(
      {this, [&](const PushMessage& message) { heard.push_back(*message.MessageId); }});
  Settle();
  EXPECT_EQ(heard, std::vector<std::string>{id});
  ASSERT_TRUE(Push::LaunchMessage().has_value()) << "the first opened push of the run, in its first two minutes";
  EXPECT_EQ(Push::LaunchMessage()->MessageId, id);
  EXPECT_EQ(backend.Count("push/opened/"), 1);
  EXPECT_FALSE(Json::Parse(Stored("push_opened"))["handled"].Items().empty());
}

TEST_F(PushClientTest, APhoneThatForbidsNotificationsUnregistersTheDevice) {
  SignIn();
  Pelm::Push::Logic::PushHub::ReportToken("t1");
  Settle();
  // Nothing is muted here, so the phone's refusal alone has to cause the DELETE. The loss and
  // return of focus make the client ask the phone again, as after a visit to the system settings.
  phone->allowed = false;
  Lifecycle::SetFocus(false);
  Lifecycle::SetFocus(true);
  Settle();
  EXPECT_EQ(backend.Count("DELETE"), 1);
  phone->allowed = true;
  Lifecycle::SetFocus(false);
  Lifecycle::SetFocus(true);
  Settle();
  EXPECT_FALSE(Stored("push_registration").empty());
}

// Before API 24 a phone cannot say whether it lets the app notify, and counts as letting it; channels came with 26.
TEST_F(PushClientTest, AnOldPhoneCountsAsAllowingAndMakesNoChannels) {
  // The device description is shared by the whole process, so the level is saved here and put back
  // before the checks; a later test would otherwise run on an old phone.
  const int level = Platform::Device().androidApiLevel;
  Platform::Device().androidApiLevel = 23;
  // Set to refuse so that the test can tell the difference: at level 23 the client has to count
  // the phone as allowing in spite of this answer.
  phone->allowed = false;
  SignIn();
  Pelm::Push::Logic::PushHub::ReportToken("t1");
  Settle();
  Platform::Device().androidApiLevel = level;
  EXPECT_TRUE(Push::NotificationsAllowed());
  EXPECT_FALSE(Stored("push_registration").empty()) << "registered";
  EXPECT_TRUE(phone->channels.empty());
}

}  // namespace
}  // namespace Brackenhold::Testing
