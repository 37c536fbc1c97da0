// Two players on one backend become friends; the game's own poll brings each the other's news.
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "game/modes/level_events.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"
#include "social/friends/service/friend_links.h"
#include "social/friends/service/friend_nudges.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Testing {
namespace {

namespace FriendsService = Social::Friends::FriendsService;
using Social::Friends::FriendAction;
using Social::Friends::FriendListKind;

class FriendsJourneyTest : public JourneyTest {
 protected:
  /// Both phones in the menu, signed in.
  void BothInTheMenu() {
    BeAnEnglishPlayerPastTheLessons();
    other = &OpenSecondPhone();
    player->Until("Menu");
    other->Run("until Menu");
    player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
    other->Run("wait 3");
    self = Pelm::Core::PelmServices::UserInfo().uuid;
    for (const std::string& line :
         Text::Split(player->device.Backend().Run("list-players"), "\n", {.skipEmpty = true})) {
      const Json row = Json::Parse(line);
      if (row["uuid"] != self) otherPlayer = row;
    }
    ASSERT_FALSE(otherPlayer.IsNull());
  }

  /// The other phone's own access token, as its game stored it.
  std::string OtherToken() {
    const Json stored = Json::Parse(other->Run("pref " + Pelm::Core::UserPrefs::TokenDataKey())["value"].ToString());
    return stored["Access"].ToString();
  }

  /// What the other player asks of the backend with their token.
  int OtherAsks(const std::string& route, const Json& body) {
    const HttpReply reply = player->device.Backend().Handle(
        {.method = "POST",
         .url = "https://api.lurbin.test/api/socialization/friend-requests/" + route,
         .headers = {{"Authorization", "Bearer " + OtherToken()}, {"Content-Type", "application/json"}},
         .body = body.Dump()});
    return Json::Parse(reply.body)["detail"]["code"].AsInt().value_or(-1);
  }

  Json OtherPref(std::string_view prefix) {
    return other->Run(fmt::format("pref {}{}", prefix, otherPlayer["uuid"].ToString()))["value"];
  }

  template <class T>
  T Finish(Task<T> task) {
    player->Until([&] { return task.IsDone(); }, "the answer");
    return task.Result();
  }

  /// Runs the other phone half a second at a time until it draws `text`; false when `seconds` passed first.
  bool OtherShows(std::string_view text, double seconds) const {
    for (double waited = 0; waited <= seconds; waited += 0.5) {
      if (OtherShowsNow(text)) return true;
      other->Run("wait 0.5");
    }
    return false;
  }

  bool OtherShowsNow(std::string_view text) const { return ShowsOn(*other, text); }

  /// How often the other phone shows a new popup that holds `news` within `seconds`; a popup stays for seconds.
  int OtherAnnounces(std::string_view news, double seconds) const {
    int shown = 0;
    bool showing = false;
    for (double waited = 0; waited <= seconds; waited += 1) {
      const bool now = OtherShowsNow(news);
      shown += now && !showing;
      showing = now;
      other->Run("wait 1");
    }
    return shown;
  }

  /// The other phone's friends page, from its menu.
  void OtherOpensTheFriends() const {
    other->Run("press PlayerAvatar");
    other->Run("until ProfileView");
    other->Run("press FriendsTab");
    other->Run("wait 1");
  }

  SecondPhone* other = nullptr;
  std::string self;
  Json otherPlayer;
};

// A copies the code in the settings and B pastes it on the friends page: A's menu announces B's request once with the
// badge, A accepts on the friends page, and B's page announces it once. Starting again announces neither.
TEST_F(FriendsJourneyTest, ACodeCopiedOnOnePhoneAndPastedOnTheOtherMakesThemFriendsWithEachToldOnce) {
  BothInTheMenu();
  const std::string otherName = otherPlayer["name"].ToString();
  const std::string news = otherName + " wants to be your friend";
  int announced = 0;
  bool announcing = false;
  player->device.frameRan.Add({this, [&] {
                                 const bool now = Shows(news);
                                 announced += now && !announcing;
                                 announcing = now;
                               }});
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  player->TapWhenReady("CopyCodeButton");
  player->Until([] { return Shows("Copied!"); }, "the toast", 3);
  const std::string code = Pelm::Core::PelmServices::UserInfo().public_id;
  player->Back();
  player->Until([] { return !OnScreen::IsOpen("SettingView"); }, "the settings closed");

  other->Run("clipboard Play Lurbin with me! My code: " + code);
  OtherOpensTheFriends();
  other->Run("press PasteButton");
  other->Run("press SendButton");
  EXPECT_TRUE(OtherShows("Friend request sent.", 5));

  player->Until([&] { return announced > 0; }, "the request's news", 145);
  EXPECT_EQ(announced, 1);
  player->TapWhenReady("PlayerAvatar");
  player->Until("ProfileView");
  const Node* badge = Scenes::Everything().FindDescendant("RequestsBadge");
  ASSERT_NE(badge, nullptr);
  EXPECT_THAT(badge->GetAllInChildren<Label>(), testing::Contains(testing::Property(&Label::Text, std::string("1"))))
      << "the Friends tab counts one request";
  player->TapWhenReady("FriendsTab");
  player->TapWhenReady("AcceptButton");
  player->Until([] { return Shows("You are friends now!"); }, "the acceptance's toast", 5);

  const std::string name = Pelm::Core::PelmServices::UserInfo().name;
  EXPECT_EQ(OtherAnnounces(name + " is now your friend", 40), 1) << "within the open page's poll";
  EXPECT_TRUE(OtherShowsNow(name)) << "under Friends";

  // Started again, neither phone announces anything, and each lists the other among its friends.
  player->device.Restart();
  other->Run("restart");
  player->Until("Menu");
  other->Run("until Menu");
  // B's first request by a code paid the newcomer's coins, which the menu hands over.
  other->Run("until ClaimRewardView 10");
  other->Run("press ClaimButton");
  player->Wait(150);
  EXPECT_EQ(OtherAnnounces(" is now your friend", 150), 0);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(FriendsService::RelationOf(otherPlayer["uuid"].ToString()), Social::Friends::FriendRelation::Friend);
  OtherOpensTheFriends();
  EXPECT_TRUE(OtherShows(name, 10));
}

TEST_F(FriendsJourneyTest, ARequestArrivesWithinOneMenuPollIsAcceptedAndIsAnnouncedOnceOnEachSide) {
  BothInTheMenu();
  std::vector<std::string> received;
  FriendsService::RequestReceived().Add(
      {this, [&](const Social::Friends::FriendProfile& profile) { received.push_back(profile.uuid); }});

  ASSERT_EQ(OtherAsks("request/", Json::Object({{"public_id", Pelm::Core::PelmServices::UserInfo().public_id}})), 7);
  const double waited = player->Until([&] { return !received.empty(); }, "the request", 145);
  EXPECT_LE(waited, 144) << "within one menu poll";
  EXPECT_EQ(received, std::vector<std::string>{otherPlayer["uuid"].ToString()});
  EXPECT_EQ(FriendsService::IncomingCount(), 1);
  other->Run("wait 145");
  EXPECT_THAT(OtherPref("Friends.PendingOutgoing.").ToString(), testing::HasSubstr(self))
      << "the other phone's poll found its own request waiting";

  const Social::Friends::FriendEntry entry = FriendsService::State().Get(FriendListKind::Incoming).at(0);
  EXPECT_EQ(Finish(FriendsService::Act(FriendAction::Accept, entry)).MessageTerm, "Friends/Msg/NowFriends");
  other->Run("wait 145");
  EXPECT_EQ(OtherPref("Friends.PendingOutgoing.").ToString(), R"({"uuids":[]})")
      << "the other phone saw its request accepted";
  EXPECT_FALSE(OtherPref("Friends.NewestFriendship.").IsNull());

  // Restarts announce nothing again, and each lists the other under Friends.
  player->device.Restart();
  player->Until("Menu");
  player->Wait(150);
  EXPECT_EQ(received.size(), 1u);
  EXPECT_EQ(FriendsService::RelationOf(otherPlayer["uuid"].ToString()), Social::Friends::FriendRelation::Friend);
}

// On a board where nothing moves the loop waits for input, and for the friends' next poll: the request is there
// within one round's poll, the loop having run no frames but those of its timers meanwhile.
TEST_F(FriendsJourneyTest, ARequestReachesAStillBoardWithinOneRoundsPollWhileTheLoopWaits) {
  UsePhone({.waitsAsTheWindow = true});
  BothInTheMenu();
  player->TapWhenReady("JourneyButton");
  player->Until([] { return OnScreen::Reaches("SubmitButton"); }, "the board");
  player->Type(Text::ToUtf8(Game::loadLevelVariable->Value().CurrentWord));
  player->Wait(3);
  std::vector<std::string> received;
  FriendsService::RequestReceived().Add(
      {this, [&](const Social::Friends::FriendProfile& profile) { received.push_back(profile.uuid); }});

  ASSERT_EQ(OtherAsks("request/", Json::Object({{"public_id", Pelm::Core::PelmServices::UserInfo().public_id}})), 7);
  constexpr double kRoundsPoll = 360;
  const int frames = WaitCountingFrames(kRoundsPoll + 1);
  EXPECT_EQ(received, std::vector<std::string>{otherPlayer["uuid"].ToString()}) << "within one round's poll";
  EXPECT_LT(frames, 5 * kRoundsPoll) << "the loop waited between its timers' frames, not a tenth of a second at most";
}

TEST_F(FriendsJourneyTest, AnIdleMenuPollSendsOneRequestAndAThrottledOneWaitsForTheServer) {
  BeAnEnglishPlayerPastTheLessons();
  std::vector<double> asked;
  const auto serve = player->device.server;
  bool throttle = false;
  player->device.server = [&, serve](const HttpRequest& request) {
    if (!Text::Contains(request.url, "/socialization/")) return serve(request);
    asked.push_back(player->device.Clock().MonotonicSeconds());
    if (throttle) return HttpReply{.status = 429, .headers = {{"Retry-After", "1000"}}};
    return serve(request);
  };
  player->Until("Menu");
  player->Wait(10);
  asked.clear();
  player->Wait(600);
  EXPECT_GE(asked.size(), 4u);
  EXPECT_LE(asked.size(), 6u) << "each idle poll asks for the incoming list alone";

  throttle = true;
  const std::size_t before = asked.size();
  player->Until([&] { return asked.size() > before; }, "a throttled poll", 150);
  const double throttledAt = asked.back();
  player->Until([&] { return asked.size() > before + 1; }, "the poll after", 1100);
  EXPECT_GE(asked.back() - throttledAt, 1000) << "no poll before the server's Retry-After";
}

TEST_F(FriendsJourneyTest, ANudgeWaitsOutItsCooldownOnTheBackendsTimeAndAPlayingFriendIsNotPushed) {
  BothInTheMenu();
  player->device.Backend().Run("befriend", {self, otherPlayer["uuid"].ToString()});
  const std::string friendUuid = otherPlayer["uuid"].ToString();
  ASSERT_TRUE(Finish(FriendsService::Refresh(true, {FriendListKind::Friends})));
  namespace Nudges = Social::Friends::FriendNudgeService;
  ASSERT_EQ(Nudges::StateOf(friendUuid), Social::Friends::NudgeButtonState::Ready);
  const auto nudgePushes = [&] {
    return player->device.Backend()
        .Db()
        .Row("SELECT COUNT(*) AS n FROM push_messages WHERE player = ? AND kind = 'nudge'", {friendUuid})["n"]
        .AsInt64()
        .value_or(-1);
  };

  other->Run("wait 5");
  EXPECT_EQ(Finish(Nudges::Nudge(friendUuid, "list")).MessageTerm, "Friends/Msg/NudgePlaying");
  EXPECT_EQ(nudgePushes(), 0) << "a friend who plays gets no push";
  EXPECT_EQ(Nudges::StateOf(friendUuid), Social::Friends::NudgeButtonState::Cooldown);

  // Fifteen minutes later, with the friend away, the nudge is pushed and holds for a day, also after a restart.
  other->Run("background 1000 stay");
  player->device.MoveClock(1000, false);  // The same time passed here, which the backend counted already.
  EXPECT_EQ(Finish(Nudges::Nudge(friendUuid, "list")).MessageTerm, "Friends/Msg/NudgeSent");
  EXPECT_EQ(nudgePushes(), 1);
  player->device.Restart();
  player->Until("Menu");
  ASSERT_TRUE(Finish(FriendsService::Refresh(true, {FriendListKind::Friends})));
  EXPECT_EQ(Nudges::StateOf(friendUuid), Social::Friends::NudgeButtonState::Cooldown) << "the server's time holds it";
  // The next day, the game opened again.
  player->device.MoveClock(86400, true);
  player->device.Restart();
  player->Until("Menu");
  player->Until([] { return FriendsService::Ready(); }, "a signed-in player");
  ASSERT_TRUE(Finish(FriendsService::Refresh(true, {FriendListKind::Friends})));
  EXPECT_EQ(Nudges::StateOf(friendUuid), Social::Friends::NudgeButtonState::Ready);
}

TEST_F(FriendsJourneyTest, AFriendLinkThatArrivesDuringARoundWaitsToBeTaken) {
  BothInTheMenu();
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  std::string code = otherPlayer["public_id"].ToString();
  std::ranges::transform(code, code.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  player->device.OpenLink("https://lurbin.example/f/" + code);
  player->Wait(1);
  ASSERT_TRUE(Social::Friends::FriendLinks::HasPending());
  EXPECT_EQ(Social::Friends::FriendLinks::Take(), otherPlayer["public_id"].ToString());
  player->device.OpenLink("https://lurbin.example/d/" + code);
  EXPECT_FALSE(Social::Friends::FriendLinks::HasPending()) << "a duel link is no friend link";
}

}  // namespace
}  // namespace Brackenhold::Testing
