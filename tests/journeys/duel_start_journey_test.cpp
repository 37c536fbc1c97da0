// Starting duels from the lobby: a random search alone, two searches that meet, and an invite code typed by a
// stranger on another phone; and reporting and blocking the opponent of a duel from its summary.
#include <gmock/gmock.h>

#include "backend/core/pelm_services.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/report/duel_report.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/localization/localized_label.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "journeys/duel_journey.h"
#include "local_backend/backend.h"
#include "platform/clipboard.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Testing {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class DuelStartJourneyTest : public DuelJourneyTest {
 protected:
  /// How many matches the backend keeps for a player.
  int MatchCountOf(const std::string& uuid) const { return static_cast<int>(DuelsOf(*player, uuid).size()); }

  /// The invite link that the second phone shared last, as its share sheet wrote it down.
  static std::string SharedLinkOf(SecondPhone& phone) {
    phone.Run("wait 1");
    const std::string text = SharedOn(phone);
    const std::size_t start = text.find("https://");
    const std::size_t end = text.find_first_of(" \n", start);
    EXPECT_NE(start, std::string::npos) << text;
    return start == std::string::npos ? "" : text.substr(start, end == std::string::npos ? end : end - start);
  }

  /// Without friends to list, the two ways to start and their cost stand in the middle of the page.
  void ExpectTheWaysToStartInTheMiddle() {
    player->Wait(1);
    const Node& start = *Scenes::Everything().FindDescendant("DuelStart");
    const float top = start.FindDescendant("RandomButton")->WorldBounds().max.y;
    const float bottom = start.FindDescendant("Cost")->WorldBounds().min.y;
    EXPECT_NEAR((top + bottom) / 2, start.WorldBounds().Center().y, 1);
  }

  /// A second phone that starts a new duel and shares its invite: the link it shared.
  std::string InviteLinkFromASecondPhone() {
    ReadyToDuel();
    SecondPhone& inviter = OpenSecondPhone();
    StartANewDuelOn(inviter);
    inviter.Run("press InviteButton");
    return SharedLinkOf(inviter);
  }
};

// The lobby's title stands in the middle of its header: on the lobby beside the refresh button, and on the start page,
// where the back button stands beside the close one.
TEST_F(DuelStartJourneyTest, TheLobbysTitleStandsInTheMiddleOnTheLobbyAndOnItsStartPage) {
  ReadyToDuel();
  OpenTheLobby();
  const auto expectTitleInTheMiddle = [this](std::string_view where) {
    player->Wait(1);
    const Node& header = *Scenes::Everything().FindDescendant("DuelsLobbyView")->FindDescendant("Header");
    const Rect bounds = header.WorldBounds();
    EXPECT_NEAR(header.Find("Text")->WorldBounds().Center().x, bounds.Center().x, 0.01f * bounds.Width()) << where;
  };
  expectTitleInTheMiddle("the lobby");
  player->TapWhenReady("StartButton");
  expectTitleInTheMiddle("the start page");
}

TEST_F(DuelStartJourneyTest, ASearchAloneCountsUpShowsItsEstimateAndABotTakesTheSeat) {
  ReadyToDuel();
  StartANewDuel();
  player->TapWhenReady("RandomButton");
  player->Wait(0.5);
  EXPECT_TRUE(ShowsText("0:00")) << "once the search has opened";
  player->Until([] { return ShowsText("0:25"); }, "the estimated wait", 5);
  player->Wait(2);
  EXPECT_TRUE(ShowsText("Looking for someone to duel"));
  EXPECT_TRUE(ShowsText("0:02"));

  const double waited = player->Until([] { return ShowsText("Opponent found!"); }, "the bot", 40);
  EXPECT_GE(waited, 15) << "the bot comes at the server's fill time";
  player->Wait(0.5);
  EXPECT_TRUE(ShowsText("Bot")) << "the bot's name carries its badge" << testing::PrintToString(OnScreen::Texts());
  player->Until([] { return !OnScreen::IsShown("DuelSearchView") && !ShowsText("Opponent found!"); }, "the match", 5);
  EXPECT_EQ(StoredBalance("Heart"), 3);
  EXPECT_FALSE(Prefs::GetString("Duels.PaidFees").empty());
}

// A phone whose clock runs an hour ahead of the server's still estimates the search's wait from the server's fill time,
// not the five seconds of a fill time long past.
TEST_F(DuelStartJourneyTest, APhoneWhoseClockIsAheadEstimatesTheSearchFromTheServersFillTime) {
  ReadyToDuel();
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  player->device.MoveClock(3600.0, false);
  player->Wait(3);
  StartANewDuel();
  player->TapWhenReady("RandomButton");
  player->Until([] { return ShowsText("Estimated wait"); }, "the estimate", 5);
  player->Wait(1);
  std::vector<std::string> estimates;
  for (const Label* label : Scenes::FindAll<Label>()) {
    if (label->GetNode().Name() == "Estimate") estimates.push_back(label->Text());
  }
  EXPECT_THAT(estimates, testing::ElementsAre("0:25")) << "not the 5 seconds that the phone's own clock leaves";
}

// Another phone on the backend moves its clock a day, which moves the backend's day for every phone, and starts again
// on the day its clock shows. The day is counted once, so the backend's time goes on with this phone's clock, and this
// phone's search gets its bot at the server's fill time. The phones run side by side, as two phones do, so that
// neither one's clock runs ahead of the other's.
TEST_F(DuelStartJourneyTest, APhoneStartedAgainOnTheDayItMovedItsClockToLeavesTheOthersSearchItsBotsTime) {
  ReadyToDuel();
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  const Path folder = DataFolder().parent_path() / "moved";
  const auto phone = [&](const char* now) {
    return std::make_unique<SecondPhone>(
        SecondPhone::Options{.dataFolder = folder, .backendFolder = BackendFolder(), .arguments = {"--now", now}});
  };
  std::unique_ptr<SecondPhone> moved = phone("2026-10-05T12:00:00Z");
  for (int second = 0; second < 10; ++second) {
    moved->Run("wait 1");
    player->Wait(1);
  }
  moved->Run("clock 86400");
  moved.reset();
  const std::int64_t before = player->device.Backend().Now();
  moved = phone("2026-10-06T12:00:10Z");
  moved->Run("wait 3");
  EXPECT_LE(player->device.Backend().Now(), before + 3) << "the day is not counted again";
  player->Wait(3);

  StartANewDuel();
  player->TapWhenReady("RandomButton");
  const double waited = player->Until([] { return ShowsText("Opponent found!"); }, "the bot", 60);
  // The fill's twenty seconds, and the poll that sees the bot, a few seconds at most, at whatever phase the start's
  // order left it in; a day counted twice would bring the bot at once.
  EXPECT_GT(waited, 18) << "the bot waits for the server's fill time";
  EXPECT_LT(waited, 30) << "the bot comes at the server's fill time";
}

TEST_F(DuelStartJourneyTest, TwoSearchesSixSecondsApartMeetInOneMatchAndTheSecondPaysOnce) {
  ReadyToDuel();
  SecondPhone& other = OpenSecondPhone();
  StartANewDuel();
  StartANewDuelOn(other);
  player->TapWhenReady("RandomButton");
  player->Wait(6);
  other.Run("press RandomButton");

  bool metHere = false;
  bool metThere = false;
  for (int step = 0; step < 60 && !(metHere && metThere); ++step) {
    player->Wait(0.25);
    metHere = metHere || ShowsText("Opponent found!");
    other.Run("wait 0.25");
    metThere = metThere || Text::Contains(other.Run("screen").Dump(), "Opponent found!");
  }
  EXPECT_TRUE(metHere);
  EXPECT_TRUE(metThere);
  player->Wait(3);
  other.Run("wait 3");

  EXPECT_EQ(MatchCountOf(Pelm::Core::PelmServices::UserInfo().uuid), 1) << "the second seat moved into this match";
  EXPECT_EQ(HeartsOn(other), 3) << "the second seat's heart is taken once, though its match moved";
  EXPECT_EQ(StoredBalance("Heart"), 3);
}

TEST_F(DuelStartJourneyTest, AStrangerTypesTheInviteCodeAndJoinsAsAFriend) {
  ReadyToDuel();
  SecondPhone& other = OpenSecondPhone();
  StartANewDuel();
  ExpectTheWaysToStartInTheMiddle();
  const std::string code = InviteCode();
  EXPECT_EQ(StoredBalance("Heart"), 3) << "the waiting room costs a heart";
  EXPECT_THAT(Service<Platform::IClipboard>().Text(), HasSubstr("https://")) << "the invite's link";
  EXPECT_THAT(Service<Platform::IClipboard>().Text(), HasSubstr("/d/"));

  TypeTheCodeOn(other, Text::ToLower(code));
  other.Run("until ConfirmView");
  const std::string question = other.Run("screen")["texts"].Dump();
  EXPECT_THAT(question, HasSubstr(Pelm::Core::PelmServices::UserInfo().name));
  EXPECT_THAT(question, HasSubstr("friends"));
  other.Run("press ConfirmButton");
  other.Run("wait 3");

  Await(Social::Friends::FriendsService::Refresh(true, {Social::Friends::FriendListKind::Friends}), "the answer");
  ASSERT_EQ(Social::Friends::FriendsService::State().Get(Social::Friends::FriendListKind::Friends).size(), 1);
}

// Both the platform and the backend's receiver hand over the link the game was started with; a link delivered again
// soon after is the same tap, and another host's link is none of the game's.
TEST_F(DuelStartJourneyTest, AnInviteLinkIsFollowedOnceHoweverOftenItArrives) {
  const std::string link = InviteLinkFromASecondPhone();
  ASSERT_THAT(link, HasSubstr("https://lurbin.example/d/"));

  player->device.OpenLink(link);
  player->Until("ConfirmView", 60);
  player->TapWhenReady("ConfirmButton");
  player->Wait(6);
  EXPECT_FALSE(OnScreen::IsShown("ConfirmView")) << "the launch link is followed once";
  EXPECT_EQ(Duels::DuelHub::RoutesFollowed(), 1);

  int queued = 0;
  Duels::DuelHub::RouteQueued().Add(Delegate<>::Unowned([&queued] { ++queued; }));
  player->device.OpenLink(link);
  player->Wait(2);
  player->device.OpenLink(link);
  player->Wait(4);
  EXPECT_EQ(queued, 1) << "the same link twice within 5 s";
  std::string elsewhere = link;
  elsewhere.replace(elsewhere.find("lurbin.example"), std::string_view("lurbin.example").size(), "example.org");
  player->device.OpenLink(elsewhere);
  player->Wait(2);
  EXPECT_EQ(queued, 1) << "a link on another host";
}

// A link opened without a network waits: once the network is back it is followed, and only once.
TEST_F(DuelStartJourneyTest, AnInviteLinkOpenedOfflineIsFollowedOnceTheNetworkIsBack) {
  const std::string link = InviteLinkFromASecondPhone();
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  player->Wait(2);

  player->device.SetOnline(false);
  player->device.OpenLink(link);
  player->Wait(5);
  EXPECT_FALSE(OnScreen::IsShown("ConfirmView")) << "nothing to confirm without the room";

  player->device.SetOnline(true);
  player->Until("ConfirmView", 40);
  player->TapWhenReady("ConfirmButton");
  player->Wait(6);
  EXPECT_FALSE(OnScreen::IsShown("ConfirmView")) << "followed once";
  EXPECT_EQ(MatchCountOf(Pelm::Core::PelmServices::UserInfo().uuid), 1) << "the room joined";
}

TEST_F(DuelStartJourneyTest, ACodeTypedOfflineIsNotKeptForLater) {
  ReadyToDuel();
  SecondPhone& other = OpenSecondPhone();
  StartANewDuel();
  ExpectTheWaysToStartInTheMiddle();
  const std::string code = InviteCode();
  other.Run("until Menu");
  // Its duels answered while it was online; the menu's first frame takes no answers.
  other.Run("wait 1");
  other.Run("net off");
  TypeTheCodeOn(other, Text::ToLower(code));
  other.Run("wait 0.5");
  EXPECT_THAT(other.Run("screen")["texts"].Dump(), HasSubstr("internet"));
  other.Run("net on");
  other.Run("wait 15");
  EXPECT_THAT(other.Run("screen")["panels"].Dump(), Not(HasSubstr("ConfirmView")));
  Await(Social::Friends::FriendsService::Refresh(true, {Social::Friends::FriendListKind::Friends}), "the answer");
  EXPECT_TRUE(Social::Friends::FriendsService::State().Get(Social::Friends::FriendListKind::Friends).empty())
      << "nothing was joined";
}

TEST_F(DuelStartJourneyTest, APersianPlayerTypingTheCodeOfAnEnglishDuelIsToldItsLanguage) {
  ReadyToDuel();
  SecondPhone& other = OpenSecondPhone();
  other.Prepare({{"BH_Language_Current", R"({"name":2,"isRTL":true})"},
                 {"PlayerLevelInfo_Persian", R"({"CurrentJourneyLevel":6})"}});
  StartANewDuel();
  TypeTheCodeOn(other, Text::ToLower(InviteCode()));
  other.Run("wait 0.5");
  EXPECT_THAT(other.Run("screen")["texts"].Dump(), HasSubstr("این دوئل به زبان دیگه ایه"));
  other.Run("wait 3");
  EXPECT_THAT(other.Run("screen")["panels"].Dump(), Not(HasSubstr("ConfirmView")));
}

TEST_F(DuelStartJourneyTest, AReportedOpponentCanBeBlockedWhichEndsTheDuelOnBothPhones) {
  ReadyToDuel();
  SecondPhone& other = OpenSecondPhone();
  player->Until("Menu");
  other.Run("until Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  other.Run("wait 3");
  const Json them = OtherPlayerRow();
  player->device.Backend().Run("befriend", {Pelm::Core::PelmServices::UserInfo().uuid, them["uuid"].ToString()});

  // The friend challenges this player and picks first, so this player's duel waits for the friend's word. The start
  // screen asks for the friends again once its last list is 15 s old.
  other.Run("wait 16");
  StartANewDuelOn(other);
  other.Run("press Friend_" + Pelm::Core::PelmServices::UserInfo().public_id);
  other.Run("wait 2");
  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
  player->TapWhenReady("OpenButton");
  player->Until("DuelWaitingSummaryView");
  player->TapWhenReady("ReportButton");
  player->Until("ConfirmView");
  player->TapWhenReady("ConfirmButton");
  player->Until([] { return ShowsText("Report sent"); }, "the report sent");
  player->Until("ConfirmView");
  EXPECT_TRUE(ShowsText("Block"));
  player->TapWhenReady("ConfirmButton");
  player->Wait(3);
  EXPECT_THAT(player->device.Backend().Run("matches", {them["uuid"].ToString()}), HasSubstr("blocked"));

  other.Run("back");
  other.Run("wait 12");  // The lobby's next read.
  EXPECT_THAT(other.Run("screen")["texts"].Dump(), HasSubstr("Finished")) << "the duel ended on the other phone";
}

// In Persian, the questions that name the other player draw the name's digits as they were typed, Latin: the join of
// a stranger's room by its code, and the report and the block of that stranger from the duel's summary.
TEST_F(DuelStartJourneyTest, TheQuestionsThatNameTheOpponentKeepTheLatinDigitsOfTheNameInPersian) {
  constexpr std::string_view name = "Reza 7";
  ReadyToDuel(true);
  SecondPhone& other = BothOnTheirMenus();
  player->device.Backend().Run("rename", {OtherPlayer(), std::string(name)});
  StartANewDuelOn(other);
  other.Run("press InviteButton");
  other.Run("wait 1");
  const std::string code = RoomCodeIn(SharedOn(other));
  const auto expectTheQuestionToName = [&](std::string_view term) {
    player->Until("ConfirmView");
    const Node* node = Scenes::Everything().FindDescendant("ConfirmView")->FindDescendant("Text");
    EXPECT_EQ(node->Get<LocalizedLabel>()->Term(), term);
    const Label& question = *node->Get<Label>();
    std::string shown = question.DisplayedText();
    for (const char* isolate : {"\u2066", "\u2067", "\u2068", "\u2069"}) shown = Text::Replace(shown, isolate, "");
    EXPECT_THAT(shown, HasSubstr(name));
    EXPECT_FALSE(question.HasMissingGlyphs());
  };

  OpenTheLobby();
  player->Tap("JoinCodeInput");
  player->Type(code);
  player->TapWhenReady("JoinCodeButton");
  expectTheQuestionToName(Duels::Ui::DuelFlow::ConfirmInviteFromTerm);
  player->TapWhenReady("ConfirmButton");
  player->Until("DuelWaitingSummaryView");
  player->TapWhenReady("ReportButton");
  expectTheQuestionToName(Duels::Ui::DuelReport::ConfirmTerm);
  player->TapWhenReady("ConfirmButton");
  player->Until([] { return ShowsText(Localization::Translate(Duels::Ui::DuelReport::ReportedTerm)); },
                "the report sent");
  expectTheQuestionToName(Duels::Ui::DuelReport::BlockTerm);
}

}  // namespace
}  // namespace Brackenhold::Testing
