// The game's notifications as a player meets them: the phone's question before the first start, the reminders that
// the game leaves on the phone while it is away and the coins that one of them brings, the settings of the game's
// notifications, and the phone's own switch.
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "backend/push/logic/push_protocol.h"
#include "backend/push/push.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/toggle.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"
#include "notifications/local/notification_manager.h"
#include "platform/desktop/desktop_messaging.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/phone_tray.h"

namespace Brackenhold::Testing {
namespace {

using Notifications::NotificationManager;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;
using testing::SizeIs;

constexpr double kDay = 24 * 60 * 60;
constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

class NotificationsJourneyTest : public JourneyTest {
 protected:
  static std::string PushKey(std::string_view name) {
    return Pelm::Core::UserPrefs::GetKeysPrefix() + std::string(name);
  }

  std::vector<Json> Devices() const { return player->device.Backend().Db().Rows("SELECT * FROM push_devices"); }
  int Registrations() const {
    return player->device.Backend().Db().Row("SELECT count(*) AS n FROM push_registrations")["n"].AsInt().value_or(0);
  }

  void ToTheMenuRegistered() {
    player->Until("Menu");
    player->Until([] { return !StoredRecord(PushKey("push_registration")).IsNull(); }, "the push registration");
  }

  static int DesignEvents(std::string_view name) {
    int count = 0;
    for (const Json& entry : Platform::Desktop::Journal::Read("gameAnalytics", "event")) {
      if (entry["name"] == name) ++count;
    }
    return count;
  }

  /// The phone's entries of a list of `notifications`, the game's own reminders only.
  std::vector<Json> Local(std::string_view list) {
    std::vector<Json> entries;
    const Json listed = player->Notifications();
    for (const Json& entry : listed[list].Items()) {
      if (entry["source"] == "local") entries.push_back(entry);
    }
    return entries;
  }

  static std::int64_t UnixOf(const Json& entry) {
    return DateTime::Parse(entry["time"].ToString(), TimeKind::Utc).value_or(DateTime()).ToUnixSeconds();
  }

  /// The reminder that fires that many days after the series' anchor.
  std::optional<Json> ReminderOfDay(std::string_view list, int day) {
    for (const Json& entry : Local(list)) {
      if (!entry["data"].ToString().empty() && Json::Parse(entry["data"].ToString())["delay"].AsDouble() == day) {
        return entry;
      }
    }
    return std::nullopt;
  }

  /// Ten days away with the game quit, this week's daily rewards taken, the phone's day-10 reminder opened.
  void OpenTheDayTenReminderTenDaysAfterAQuit() {
    player->Background(60, true);
    player->device.Restart();
    player->device.Clock().MoveWallClock(10 * kDay);
    const std::optional<Json> dayTen = ReminderOfDay("tray", 10);
    ASSERT_TRUE(dayTen.has_value());
    ASSERT_TRUE(ReminderOfDay("tray", 5).has_value()) << "the day-5 reminder was delivered too";
    TakeThisWeeksDailyRewards();
    player->Open(*dayTen->Find("id")->AsInt());
  }

  /// Five days away with the game left in memory, the phone's day-5 reminder opened.
  void OpenTheDayFiveReminderFiveDaysAway() {
    player->Background(5 * kDay + 60, true);
    const std::optional<Json> dayFive = ReminderOfDay("tray", 5);
    ASSERT_TRUE(dayFive.has_value());
    player->Open(*dayFive->Find("id")->AsInt());
  }

  static bool IsOn(std::string_view toggle) {
    const Node* node = Scenes::Everything().FindDescendant(toggle);
    return node && node->Get<Toggle>() && node->Get<Toggle>()->IsOn();
  }

  /// Counts the registrations and unregistrations that reach the backend.
  void CountDeviceCalls() {
    player->device.server = [this, backend = &player->device.Backend()](const HttpRequest& request) {
      if (Text::Contains(request.url, "/push/devices/")) ++(request.method == "DELETE" ? deletes : posts);
      return backend->Reach(request);
    };
  }

  Json Muted() const { return Json::Parse(Devices().front()["muted"].ToString()); }

  int deletes = 0;
  int posts = 0;

  void OpenTheMenuPanel() {
    player->TapWhenReady("SettingButton");
    player->TapWhenReady("NotificationSettingsButton");
    player->Until("NotificationSettingsView");
  }
};

TEST_F(NotificationsJourneyTest, AFreshStartAsksInFrontAndAnAllowIsReportedOnceAndRegistersOnce) {
  UsePhone({.showsPermissionSheet = true});
  player->Until([] { return OnScreen::Reaches("AllowButton"); }, "the phone's question");
  EXPECT_FALSE(OnScreen::Reaches("EnglishButton")) << "the question stands in front of the first start";
  EXPECT_TRUE(Shows("Allow Lurbin to send you notifications?"));
  player->Tap("AllowButton");
  player->TapWhenReady("EnglishButton");
  ToTheMenuRegistered();
  player->Wait(2);
  EXPECT_EQ(DesignEvents("notification_permission_granted"), 1);

  const Json device = Devices().front();
  EXPECT_EQ(device["language"].AsString(), "en");
  EXPECT_EQ(device["muted"].AsString(), "[]");
  std::vector<std::string> channels;
  for (const Json& channel : Platform::Desktop::Journal::Read("phoneNotifications", "channel")) {
    channels.push_back(channel["id"].ToString() + " " + channel["name"].ToString());
  }
  using Pelm::Push::Logic::PushGroup;
  namespace Protocol = Pelm::Push::Logic::PushProtocol;
  EXPECT_THAT(channels, ElementsAre("default_channel Default Channel",
                                    "pelm_friends " + Protocol::Channel(PushGroup::Friends, "en").Name,
                                    "pelm_rewards " + Protocol::Channel(PushGroup::Rewards, "en").Name,
                                    "pelm_competition " + Protocol::Channel(PushGroup::Competition, "en").Name,
                                    "pelm_news " + Protocol::Channel(PushGroup::News, "en").Name));

  player->device.Restart();
  player->Until("Menu");
  player->Wait(5);
  EXPECT_FALSE(Shows("Allow Lurbin to send you notifications?")) << "an answered question is not asked again";
  EXPECT_EQ(Registrations(), 1);
  EXPECT_EQ(DesignEvents("notification_permission_granted"), 1);
}

// A Persian phone skips the language question, so the first lesson begins while the question still waits: the
// phone's screen stays in front of the lesson's guide, which the game lifts above its own screens, and of the banner
// that came after it.
TEST_F(NotificationsJourneyTest, ThePhonesQuestionStandsInFrontOfTheFirstLessonAndTheBanner) {
  UsePhone({.zoneId = "Asia/Tehran", .showsPermissionSheet = true});
  Prefs::DeleteKey("IsAdPurchased");
  player->Until([] { return OnScreen::IsShown("TutorView"); }, "the first lesson");
  player->Until([] { return Scenes::Everything().FindDescendant("BannerAd")->IsActiveInHierarchy(); }, "the banner");
  player->Wait(1);
  EXPECT_TRUE(OnScreen::Reaches("AllowButton"));
  EXPECT_FALSE(OnScreen::Reaches("ContinueButton")) << "the lesson's guide in front of the phone's question";
  EXPECT_FALSE(OnScreen::Reaches("BannerAd")) << "the banner in front of the phone's question";
  player->Tap("AllowButton");
  player->Until([] { return OnScreen::Reaches("ContinueButton"); }, "the lesson once the question is answered");
}

TEST_F(NotificationsJourneyTest, DontAllowIsReportedAndTheSwitchesShowOffUntilThePhoneAllows) {
  UsePhone({.showsPermissionSheet = true});
  BeAnEnglishPlayerPastTheLessons();
  player->Until([] { return OnScreen::Reaches("DontAllowButton"); }, "the phone's question");
  player->Tap("DontAllowButton");
  player->Until("Menu");
  player->Wait(3);
  EXPECT_EQ(DesignEvents("notification_permission_denied"), 1);
  EXPECT_TRUE(StoredRecord(PushKey("push_registration")).IsNull()) << "a phone that forbids gets no pushes";
  OpenTheMenuPanel();
  EXPECT_TRUE(Shows("Your phone blocks Lurbin's notifications. Allow them in the phone's settings."));
  player->Background(10 * kDay + 60);
  EXPECT_THAT(player->Notifications()["tray"].Items(), IsEmpty()) << "a refused phone shows no reminder";
}

// Away with reminders on, the phone holds the nine comeback reminders of the served schedule in the player's
// language, the coin ones carrying their entry, and the one of the day's reward.
TEST_F(NotificationsJourneyTest, AwayThePhoneHoldsTheNineRemindersAndTheOneOfTheDaysReward) {
  BeAnEnglishPlayerPastTheLessons();
  ToTheMenuRegistered();
  player->Background(60);
  const std::int64_t anchor =
      DateTime::FromTicks(*Text::ParseInt64(Prefs::GetString(NotificationManager::SetupDateKey))).ToUnixSeconds();
  std::vector<std::int64_t> days;
  std::vector<int> prizes;
  int daily = 0;
  for (const Json& entry : Local("scheduled")) {
    if (entry["text"] == "Your daily reward is ready to claim!") {
      EXPECT_EQ(UnixOf(entry) - anchor, kDaySeconds + 3600) << "an hour after the next claim opens";
      ++daily;
      continue;
    }
    EXPECT_EQ(entry["title"].ToString(), "Lurbin");
    EXPECT_TRUE(std::ranges::all_of(entry["text"].ToString(), [](unsigned char c) { return c < 0xD8 || c > 0xDB; }))
        << "English, without Persian letters: " << entry["text"].ToString();
    days.push_back((UnixOf(entry) - anchor) / kDaySeconds);
    const std::string data = entry["data"].ToString();
    prizes.push_back(data.empty() ? 0 : Json::Parse(data)["prizeAmount"].AsInt().value_or(-1));
  }
  EXPECT_EQ(daily, 1);
  EXPECT_THAT(days, ElementsAre(1, 2, 3, 5, 7, 10, 14, 21, 28));
  EXPECT_THAT(prizes, ElementsAre(0, 0, 0, 100, 200, 300, 500, 600, 700));

  OpenTheMenuPanel();
  player->Tap("RemindersToggle");
  EXPECT_EQ(Prefs::GetInt("notification_reminders_enabled", -1), 0);
  EXPECT_THAT(Local("scheduled"), IsEmpty()) << "with reminders off nothing stays scheduled";
  player->Background(60);
  EXPECT_THAT(Local("scheduled"), IsEmpty());
}

// Ten days away with the game quit, the day-10 reminder brings its 300 coins once; another one opened half a day
// later brings nothing, since a prize comes once a day at most.
TEST_F(NotificationsJourneyTest, TheDayTenReminderStartsTheGameWithItsCoinsAndAnotherOneSoonAfterWithNone) {
  BeAnEnglishPlayerPastTheLessons();
  SetBalance("Coin", 500);
  ToTheMenuRegistered();
  ASSERT_NO_FATAL_FAILURE(OpenTheDayTenReminderTenDaysAfterAQuit());
  player->Until("ClaimRewardView");
  EXPECT_TRUE(Shows("Welcome back! Here is your gift."));
  EXPECT_TRUE(Shows("300"));
  EXPECT_TRUE(Prefs::HasKey(NotificationManager::RewardTimeKey));
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), 800);

  player->device.Restart();
  player->device.Clock().MoveWallClock(kDay / 2);
  const std::optional<Json> dayFive = ReminderOfDay("tray", 5);
  ASSERT_TRUE(dayFive.has_value());
  player->Open(*dayFive->Find("id")->AsInt());
  player->Until("Menu");
  player->Wait(4);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  EXPECT_EQ(StoredBalance("Coin"), 800);
}

// The reminder's coins on the screen when the game is killed are offered again at the next start, and paid once.
TEST_F(NotificationsJourneyTest, TheRemindersCoinsOnTheScreenWhenTheGameIsKilledAreOfferedAgainAndPaidOnce) {
  BeAnEnglishPlayerPastTheLessons();
  SetBalance("Coin", 500);
  ToTheMenuRegistered();
  ASSERT_NO_FATAL_FAILURE(OpenTheDayTenReminderTenDaysAfterAQuit());
  KillWhen([] { return OnScreen::IsOpen("ClaimRewardView"); }, "killed-over-the-gift");
  player->Until("ClaimRewardView");
  EXPECT_TRUE(Shows("300"));
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), 800);

  player->device.Restart();
  player->Until("Menu");
  player->Wait(4);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  EXPECT_EQ(StoredBalance("Coin"), 800);
}

// Five days away with the game left in memory, the day-5 reminder brings the game back with its 100 coins; neither
// the next return to the front a day later nor the next start of the game pays them again.
TEST_F(NotificationsJourneyTest, TheDayFiveReminderOpenedOverTheGameInMemoryPaysOnceAndNotAgainLater) {
  BeAnEnglishPlayerPastTheLessons();
  SetBalance("Coin", 500);
  ToTheMenuRegistered();
  TakeThisWeeksDailyRewards();
  ASSERT_NO_FATAL_FAILURE(OpenTheDayFiveReminderFiveDaysAway());
  player->Until("ClaimRewardView");
  EXPECT_TRUE(Shows("100"));
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), 600);

  player->Background(kDay + 60);
  player->Wait(4);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  player->device.Restart();
  player->Until("Menu");
  player->Wait(4);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  EXPECT_EQ(StoredBalance("Coin"), 600);
}

// Opened over the board, the reminder's coins wait for the menu rather than cover the round.
TEST_F(NotificationsJourneyTest, TheDayFiveReminderOpenedOverTheBoardPaysInTheMenu) {
  BeAnEnglishPlayerPastTheLessons();
  SetBalance("Coin", 500);
  ToTheMenuRegistered();
  TakeThisWeeksDailyRewards();
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  player->Until([] { return OnScreen::Reaches("PauseButton"); }, "the board");
  ASSERT_NO_FATAL_FAILURE(OpenTheDayFiveReminderFiveDaysAway());
  player->Wait(4);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  GoHomeFromTheBoard();
  player->Until("ClaimRewardView");
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), 600);
}

TEST_F(NotificationsJourneyTest, AnUnreadablePrizeTimeStillPaysAndAServedReminderThatCannotBeShownIsLeftOut) {
  BeAnEnglishPlayerPastTheLessons();
  SetBalance("Coin", 500);
  player->device.Backend().Run("set-config", {"notification", R"({"notificationsData":[
         {"title":"Lurbin","messages":[],"delay":1},
         {"title":"Lurbin","messages":["Take {0 coins"],"delay":2,"notificationPrize":1,"prizeAmount":50},
         {"title":"Lurbin","messages":["{0} coins wait for you"],"delay":3,"notificationPrize":1,"prizeAmount":70}]})"});
  ToTheMenuRegistered();
  player->Background(60, true);
  std::vector<std::string> texts;
  for (const Json& entry : Local("scheduled")) texts.push_back(entry["text"].ToString());
  EXPECT_THAT(texts, testing::Contains("70 coins wait for you"));
  EXPECT_THAT(texts, testing::Each(testing::Not(testing::HasSubstr("{"))));

  player->device.Restart();
  Prefs::SetString(NotificationManager::RewardTimeKey, "{garbage");
  player->device.Clock().MoveWallClock(4 * kDay);
  const std::optional<Json> dayThree = ReminderOfDay("tray", 3);
  ASSERT_TRUE(dayThree.has_value());
  TakeThisWeeksDailyRewards();
  player->Open(*dayThree->Find("id")->AsInt());
  player->Until("ClaimRewardView");
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), 570);
  EXPECT_TRUE(Text::ParseInt64(Prefs::GetString(NotificationManager::RewardTimeKey)).has_value());
}

// Each switch of the view reaches the backend's row of the device and the stored registration, however often it is
// touched.
TEST_F(NotificationsJourneyTest, TheGroupSwitchesMuteUnregisterAndRegisterAgain) {
  BeAnEnglishPlayerPastTheLessons();
  ToTheMenuRegistered();
  CountDeviceCalls();
  OpenTheMenuPanel();
  player->Tap("CompetitionToggle");
  player->Until([&] { return Muted() == Json::Parse(R"(["competition"])"); }, "competition muted");
  const std::string uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  EXPECT_EQ(player->device.Backend().Run("push", {uuid, "tier_drop"}), "") << "a muted group gets nothing";
  EXPECT_NE(player->device.Backend().Run("push", {uuid, "friend_request"}), "");

  for (const char* toggle : {"FriendsToggle", "RewardsToggle", "NewsToggle"}) player->Tap(toggle);
  player->Until([&] { return Devices().empty() && !Prefs::HasKey(PushKey("push_registration")); }, "unregistered");
  player->Wait(3);
  EXPECT_EQ(deletes, 1);

  player->Tap("FriendsToggle");
  player->Until([&] { return !Devices().empty(); }, "registered again");
  EXPECT_EQ(Muted(), Json::Parse(R"(["rewards","competition","news"])"));

  for (int touch = 0; touch < 5; ++touch) player->Tap("RewardsToggle");
  player->Wait(5);
  EXPECT_EQ(Muted(), Json::Parse(R"(["competition","news"])"));
  EXPECT_EQ(StoredRecord(PushKey("push_registration"))["muted"].ToString(), "competition,news");
}

// With the phone's switch off the game unregisters at its next pass, and the view sends the player to the phone's
// settings instead of storing a choice; allowing there brings the stored choices back.
TEST_F(NotificationsJourneyTest, ThePhonesSwitchOffBlocksTheViewAndAllowingThereBringsTheChoicesBack) {
  BeAnEnglishPlayerPastTheLessons();
  ToTheMenuRegistered();
  player->SetPhoneNotifications(false);
  player->Until([&] { return Devices().empty(); }, "unregistered");

  OpenTheMenuPanel();
  EXPECT_TRUE(Shows("Your phone blocks Lurbin's notifications. Allow them in the phone's settings."));
  for (const char* toggle : {"RemindersToggle", "FriendsToggle", "RewardsToggle", "CompetitionToggle", "NewsToggle"}) {
    EXPECT_FALSE(IsOn(toggle)) << toggle;
  }
  player->Tap("FriendsToggle");
  player->Until([] { return OnScreen::Reaches("DoneButton"); }, "the phone's settings");
  EXPECT_FALSE(IsOn("FriendsToggle"));
  EXPECT_TRUE(Pelm::Push::Push::IsEnabled(Pelm::Push::Logic::PushGroup::Friends)) << "nothing is stored";

  player->Tap("PhoneNotificationsToggle");
  player->Tap("DoneButton");
  player->Wait(0.5);
  EXPECT_TRUE(IsOn("FriendsToggle"));
  EXPECT_TRUE(IsOn("RemindersToggle"));
  EXPECT_TRUE(Shows("Your phone lets Lurbin send notifications."));
  player->Until([&] { return !Devices().empty(); }, "registered again");
}

// A push that comes while the game is away waits in the tray; opening it brings the game back, reports it once and
// hands it to the game once, however often it is delivered.
TEST_F(NotificationsJourneyTest, APushInTheBackgroundWaitsInTheTrayAndOpeningItIsReportedOnce) {
  BeAnEnglishPlayerPastTheLessons();
  ToTheMenuRegistered();
  int received = 0;
  int opened = 0;
  Pelm::Push::Push::OnMessageReceived().Add({this, [&] { ++received; }});
  Pelm::Push::Push::OnOpenedFromNotification().Add({this, [&] { ++opened; }});
  player->Background(1, true);
  const std::string id =
      player->device.Backend().Run("push", {Pelm::Core::PelmServices::UserInfo().uuid, "friend_request"});
  const Json listed = player->Notifications();
  ASSERT_THAT(listed["tray"].Items(), SizeIs(1));
  const Json entry = listed["tray"][0];
  EXPECT_EQ(entry["source"].ToString(), "push");
  EXPECT_EQ(entry["title"].ToString(), "Friend request");
  EXPECT_EQ(entry["data"]["message_id"].ToString(), id);

  player->Open(*entry["id"].AsInt());
  player->Until([&] { return opened == 1; }, "the opened push");
  const auto reported = [&] {
    return player->device.Backend().Db().Row("SELECT opened FROM push_messages WHERE message_id = ?", {id})["opened"];
  };
  player->Until([&] { return reported() == Json(1); }, "the report of the opened push");
  player->Wait(6);
  EXPECT_EQ(received, 0) << "an opened push is not a received one";
  ASSERT_EQ(DesignEvents("push_opened"), 1);
  for (const Json& event : Platform::Desktop::Journal::Read("gameAnalytics", "event")) {
    if (event["name"] != "push_opened") continue;
    EXPECT_EQ(event["fields"]["kind"], "friend_request");
    EXPECT_EQ(event["fields"]["source"], "operator");
    EXPECT_EQ(event["fields"]["group"], "friends");
  }

  auto* messaging = dynamic_cast<Platform::Desktop::DesktopMessaging*>(FindService<Platform::IMessaging>());
  ASSERT_NE(messaging, nullptr);
  messaging->Open(Platform::Desktop::TrayEntry{.source = "push", .data = entry["data"].Dump()}.ToMessage(true));
  player->Wait(2);
  EXPECT_EQ(opened, 1) << "the same push again does nothing";
  EXPECT_EQ(DesignEvents("push_opened"), 1);
}

TEST_F(NotificationsJourneyTest, PersianRegistersAgainInPersianAndMakesThePersianChannels) {
  BeAnEnglishPlayerPastTheLessons();
  ToTheMenuRegistered();
  player->TapWhenReady("SettingButton");
  player->TapWhenReady("LanguageButton");
  player->Until("ChangeLanguage");
  player->Tap("PersianButton");
  player->Until("Menu");
  player->Until([&] { return Devices().front()["language"] == "fa"; }, "the Persian registration");
  std::vector<std::string> rewards;
  for (const Json& channel : Platform::Desktop::Journal::Read("phoneNotifications", "channel")) {
    if (channel["id"] == "pelm_rewards") rewards.push_back(channel["description"].ToString());
  }
  EXPECT_THAT(rewards, ElementsAre(testing::_, "جایزه\u200cها و پاداش\u200cها"));

  // Away, the reminders speak Persian too, under the game's Persian name, and their coins read in Persian digits:
  // when the player leaves straight after the switch, as after a later start.
  const auto expectPersianReminders = [&](const char* when) {
    player->Wait(3);
    player->Background(60);
    const std::vector<Json> scheduled = Local("scheduled");
    ASSERT_THAT(scheduled, SizeIs(testing::Ge(9))) << when;
    for (const Json& entry : scheduled) {
      EXPECT_EQ(entry["title"].ToString(), "لوربین") << when;
      EXPECT_FALSE(std::ranges::any_of(entry["text"].ToString(),
                                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }))
          << when << ", no English: " << entry["text"].ToString();
      EXPECT_TRUE(std::ranges::any_of(entry["text"].ToString(), [](unsigned char c) { return c >= 0xD8 && c <= 0xDB; }))
          << when << ", Persian: " << entry["text"].ToString();
      EXPECT_FALSE(std::ranges::any_of(entry["text"].ToString(), [](char c) { return c >= '0' && c <= '9'; }))
          << when << ", Persian digits: " << entry["text"].ToString();
    }
  };
  expectPersianReminders("after the switch");
  player->device.Restart();
  player->Until("Menu");
  expectPersianReminders("after a start in Persian");
}

// Where the backend has switched push off for the game, the view keeps only the reminders, until a day later the
// backend offers push again.
TEST_F(NotificationsJourneyTest, WithPushSwitchedOffTheGroupRowsLeaveTheViewUntilItIsBackADayLater) {
  BeAnEnglishPlayerPastTheLessons();
  ToTheMenuRegistered();
  player->device.Backend().Run("push-feature", {"off"});
  OpenTheMenuPanel();
  player->Tap("CompetitionToggle");
  player->Until([] { return !Pelm::Push::Push::Available(); }, "the backend's refusal");
  player->Back();
  player->Until([] { return !OnScreen::IsOpen("NotificationSettingsView"); }, "the view closed");
  player->TapWhenReady("NotificationSettingsButton");
  player->Until("NotificationSettingsView");
  EXPECT_TRUE(OnScreen::Reaches("RemindersToggle"));
  for (const char* row : {"FriendsToggle", "RewardsToggle", "CompetitionToggle", "NewsToggle", "MatchesToggle"}) {
    EXPECT_FALSE(OnScreen::Reaches(row)) << row;
  }

  player->device.Restart();
  CountDeviceCalls();
  player->Until("Menu");
  player->Wait(5);
  EXPECT_EQ(posts, 0) << "within the day no registration is tried";
  OpenTheMenuPanel();
  EXPECT_FALSE(OnScreen::Reaches("FriendsToggle"));

  player->device.Backend().Run("push-feature", {"on"});
  player->device.Restart();
  player->device.MoveClock(kDay + 60, true);
  CountDeviceCalls();
  player->Until("Menu");
  player->Until([&] { return !Devices().empty() && Muted() == Json::Parse(R"(["competition"])"); },
                "registered again with the choice made meanwhile");
  EXPECT_EQ(posts, 1);
}

// The push routes alone failing by the backend's fault switches, refused and then answering a page of HTML with 500,
// lose nothing: the stored registration stays as it was, an opened push waits to be reported, and coming back
// retries no sooner than the back-off allows; once the routes answer, one pass registers and reports.
TEST_F(NotificationsJourneyTest, PushRoutesThatFailLoseNothingAndAreTriedAgainAfterTheBackOff) {
  BeAnEnglishPlayerPastTheLessons();
  ToTheMenuRegistered();
  const Json registered = StoredRecord(PushKey("push_registration"));
  LocalBackend::Backend& backend = player->device.Backend();
  const auto failPushRoutes = [&backend](const std::string& kind) {
    for (const char* route : {"push/devices/", "push/opened/"}) backend.Run("fault", {route, kind});
  };
  failPushRoutes("refuse");
  int registrations = 0;
  player->device.server = [&](const HttpRequest& request) {
    if (Text::Contains(request.url, "/push/devices/") && request.method == "POST") ++registrations;
    return backend.Reach(request);
  };

  player->Background(1, true);
  const std::string id =
      player->device.Backend().Run("push", {Pelm::Core::PelmServices::UserInfo().uuid, "friend_request"});
  const Json listed = player->Notifications();
  ASSERT_THAT(listed["tray"].Items(), SizeIs(1));
  player->Open(*listed["tray"][0]["id"].AsInt());
  OpenTheMenuPanel();
  player->Tap("CompetitionToggle");
  player->Wait(3);
  EXPECT_EQ(StoredRecord(PushKey("push_registration")), registered) << "a failed change leaves the record";
  EXPECT_TRUE(Text::Contains(Prefs::GetString(PushKey("push_opened")), id)) << "the opened push waits";
  const int tried = registrations;
  EXPECT_GE(tried, 1);

  failPushRoutes("500");
  player->Background(10);
  EXPECT_EQ(registrations, tried) << "not within 30 s";
  player->Background(25);
  player->Wait(3);
  EXPECT_EQ(registrations, tried + 1);
  player->Background(35);
  player->Wait(3);
  EXPECT_EQ(registrations, tried + 1) << "the next wait is 60 s";
  player->Background(30);
  player->Wait(3);
  EXPECT_EQ(registrations, tried + 2);
  EXPECT_EQ(StoredRecord(PushKey("push_registration")), registered);

  failPushRoutes("off");
  player->Background(125);
  player->Until([&] { return Muted() == Json::Parse(R"(["competition"])"); }, "the registration");
  const auto reported = [&] {
    return player->device.Backend().Db().Row("SELECT opened FROM push_messages WHERE message_id = ?", {id})["opened"];
  };
  player->Until([&] { return reported() == Json(1); }, "the report of the opened push");
  EXPECT_EQ(registrations, tried + 3) << "one pass";
}

// A claim of the day's reward sets the reminders again: anchored ten hours ago, the reminder that the next reward is
// ready comes before a reward claimed now could be, so it goes.
TEST_F(NotificationsJourneyTest, AClaimOfTheDaysRewardSetsItsReminderAgain) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(8);
  const std::int64_t now = player->device.Clock().UtcTicks();
  const std::int64_t hour = TimeSpan::FromHours(1).Ticks();
  Prefs::SetString(NotificationManager::SetupDateKey, std::to_string(now - 10 * hour));
  Prefs::SetString("Daily_Reward",
                   fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{},)"
                               R"("nextClaimedTimestamp":{},"lastOpenedTimestamp":{},"isRewardReady":true}})",
                               now - 30 * hour, now - 6 * hour, now - 30 * hour));
  const auto dailyReminders = [&] {
    return std::ranges::count_if(
        Local("scheduled"), [](const Json& entry) { return entry["text"] == "Your daily reward is ready to claim!"; });
  };
  player->Until("Menu");
  player->Wait(1);
  EXPECT_EQ(dailyReminders(), 1);
  player->Tap("DailyRewardButton");
  player->Until("DailyReward", 3);
  player->Wait(1);
  player->TapWhenReady("ClaimButton");
  player->Wait(1);
  EXPECT_EQ(StoredRecord("Daily_Reward")["currentStreak"].AsInt(), 2);
  EXPECT_EQ(dailyReminders(), 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
