// The player's level: XP from a win passes a level, the level-up panel replays the gain and pays the level's
// rewards once, however the player taps or the game is stopped, and the menu's XP bar shows the new level.
#include <algorithm>
#include <vector>

#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/format.h"
#include "engine/core/service.h"
#include "engine/scene/scenes.h"
#include "engine/storage/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "game/board/views/journey_win_view.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"
#include "platform/clipboard.h"
#include "social/friends/avatar_database.h"
#include "social/friends/profile/friends/friend_link_flow.h"
#include "social/friends/profile/friends/friend_row_view.h"
#include "social/friends/profile/views/level_up_view.h"
#include "social/friends/service/friend_links.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::Not;

/// 150 XP leave level 1: 140 leaves the player 10 short, which a Journey win pays.
class LevelUpJourneyTest : public EconomyJourneyTest {
 protected:
  LevelUpJourneyTest() { StandJustShortOfLevelTwo(); }

  /// Two misses and then the word: a win at the third guess.
  void WinAtTheThirdGuess() {
    OpenJourney();
    const std::u16string answer = Answer();
    const std::vector<std::u16string> words = answer.size() == 4
                                                  ? std::vector<std::u16string>{u"RAIN", u"HOME", u"STAR"}
                                                  : std::vector<std::u16string>{u"CRANE", u"PLATE", u"STORM"};
    int misses = 0;
    for (const std::u16string& miss : words) {
      if (miss == answer || misses == 2) continue;
      Guess(miss);
      ++misses;
    }
    Guess(answer);
    player->Until("LevelUpView", 20);
  }

  static Json Progress() { return StoredRecord("Player_Progress"); }
  /// The win view's Next works, whether or not something stands in front of it.
  static bool WinsNextWorks() {
    const auto* view = Scenes::Find<Game::Board::JourneyWinView>();
    const Node* next = view ? view->GetNode().FindDescendant("NextButton") : nullptr;
    const Button* button = next ? next->Get<Button>() : nullptr;
    return button && button->IsInteractable();
  }
  static int Coins() { return StoredBalance("Coin"); }

  /// The panel's claim button, once its summary has come in.
  void Claim() {
    player->TapWhenReady("ClaimButton", 20);
    player->Until([] { return !OnScreen::IsShown("LevelUpView"); }, "the panel to close");
  }
};

TEST_F(LevelUpJourneyTest, AWinThatPassesALevelOpensThePanelWhichEndsAtTheLevelsXpAndPaysItsBundleOnce) {
  WinAtTheThirdGuess();
  EXPECT_EQ(Progress()["level"].AsInt().value_or(0), 2);
  const int xp = StoredBalance("Xp");
  EXPECT_EQ(xp, 153) << "a win at the third guess pays 13 XP";
  EXPECT_EQ(Progress()["totalXP"].AsInt().value_or(0), xp);
  EXPECT_EQ(Progress()["currentXP"].AsInt().value_or(0), xp - 150);
  player->Until([] { return Shows(fmt::format("{}/150", StoredBalance("Xp") - 150)); }, "the bar's last figure", 15);
  const int before = Coins();
  player->Until([] { return OnScreen::Reaches("ClaimButton"); }, "the claim", 10);
  // Two taps before the panel has gone pay once.
  player->Tap("ClaimButton");
  player->Tap("ClaimButton");
  player->Until([] { return !OnScreen::IsShown("LevelUpView"); }, "the panel to close");
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_TRUE(StoredRecord("Profile.UnpaidLevelRewards").IsArray());
  EXPECT_EQ(StoredRecord("Profile.UnpaidLevelRewards").Size(), 0u);
  EXPECT_THAT(log, Not(Contains(testing::HasSubstr("Offering the rewards"))));
}

// The panel comes in front of the win view as the XP is granted, which is when the view's ways on light up: lit
// under the panel as it came in, they drew a tap that landed on its share instead.
TEST_F(LevelUpJourneyTest, TheWinsWaysOnStayOffWhileTheLevelUpStandsInFrontOfThem) {
  OpenJourney();
  Guess(Answer());
  EXPECT_FALSE(WorksUnderTheLevelUp(&WinsNextWorks));
  player->Until([] { return OnScreen::Reaches("NextButton"); }, "the win's Next, once the panel has gone", 5);
}

// Its share and its claim grow into place at the end of its show, over where the win's ways on stood: a tap meant
// for those must not be taken as they grow under the finger.
TEST_F(LevelUpJourneyTest, ItsButtonsTakeTapsOnlyOnceTheyHaveComeIn) {
  OpenJourney();
  Guess(Answer());
  player->Until("LevelUpView", 20);
  const Node& panel = Scenes::Find<Social::Friends::LevelUpView>()->GetNode();
  std::vector<std::string> takenWhileGrowing;
  player->Until(
      [&] {
        for (const char* name : {"ShareButton", "ClaimButton"}) {
          const float scale = panel.FindDescendant(name)->Scale().x;
          if (OnScreen::Reaches(name) && std::abs(scale - 1) > 0.001f) {
            takenWhileGrowing.push_back(fmt::format("{} at {:.2f}", name, scale));
          }
        }
        return OnScreen::Reaches("ShareButton") && OnScreen::Reaches("ClaimButton");
      },
      "the share and the claim", 20);
  EXPECT_THAT(takenWhileGrowing, testing::IsEmpty());
}

TEST_F(LevelUpJourneyTest, StoppedBeforeTheClaimTheNextMenuOffersTheLevelAgainAndPaysItOnce) {
  WinAtTheThirdGuess();
  UsePhone({});
  player->Until("Menu");
  player->Until("LevelUpView", 20);
  // The win's own coins, which the win view still owed, came before.
  const int before = Coins();
  Claim();
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_EQ(Progress()["level"].AsInt().value_or(0), 2);
  UsePhone({});
  player->Until("Menu");
  player->Wait(5);
  EXPECT_FALSE(OnScreen::IsShown("LevelUpView"));
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_TRUE(Shows(fmt::format("{}/150", StoredBalance("Xp") - 150)));
}

}  // namespace
}  // namespace Brackenhold::Testing

namespace Brackenhold::Testing {
namespace {

/// The avatar in the menu's head opens the profile, whose edit button opens the change of name.
class ProfileJourneyTest : public EconomyJourneyTest {
 protected:
  void OpenTheProfile() {
    OpenMenu();
    player->TapWhenReady("PlayerAvatar");
    player->Until("ProfileView");
  }

  /// In place of the name the field holds, which the tap selects.
  void TypeTheName(std::string_view name) {
    player->Tap("NameInput");
    player->Type(name);
  }
};

TEST_F(ProfileJourneyTest, TheProfileShowsTheServersNameAndAChosenNameAndAvatarAreSavedEverywhere) {
  SecondPhone& other = OpenSecondPhone();
  other.Run("until Menu");
  OpenTheProfile();
  const std::string given = Pelm::Core::PelmServices::UserInfo().name;
  ASSERT_FALSE(given.empty());
  EXPECT_TRUE(Shows(given)) << "the stand-in's name";
  player->TapWhenReady("EditProfileButton");
  player->Until("ChangeNameView");
  TypeTheName("Jo");
  player->TapWhenReady("SaveButton");
  player->Until([] { return Shows("at least 3 characters"); }, "the refusal", 3);
  EXPECT_EQ(Prefs::GetInt("Profile.NameChosen", 0), 0);
  TypeTheName("Mina 7");
  player->TapWhenReady("Avatar_fox");
  player->TapWhenReady("SaveButton");
  player->Until([] { return !OnScreen::IsOpen("ChangeNameView"); }, "the panel closed", 3);
  EXPECT_EQ(Prefs::GetInt("Profile.NameChosen", 0), 1);
  EXPECT_EQ(StoredRecord("Profile.Player")["name"].ToString(), "Mina 7");
  EXPECT_EQ(StoredRecord("Profile.Player")["profilePicUrl"].ToString(), "fox");
  EXPECT_TRUE(Shows("Mina 7")) << "on the profile";
  player->Until([] { return Pelm::Core::PelmServices::UserInfo().name == "Mina 7"; }, "the server's record", 10);
  EXPECT_EQ(Pelm::Core::PelmServices::UserInfo().avatar_asset, "fox");
  EXPECT_THAT(player->device.Backend().Run("list-players"), testing::HasSubstr("Mina 7"));
  const Node* head = Scenes::Everything().FindDescendant("PlayerAvatar");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->GetInChildren<Picture>()->GetSprite(), Social::Friends::ShippedAvatars().GetAvatar("fox").avatar)
      << "the menu's head";

  // A friend's page shows the new name once it asks again.
  const std::string otherUuid = OtherPlayerRow(*player)["uuid"].ToString();
  player->device.Backend().Run("befriend", {otherUuid, Pelm::Core::PelmServices::UserInfo().uuid});
  other.Run("press PlayerAvatar");
  other.Run("until ProfileView");
  other.Run("press FriendsTab");
  bool shown = false;
  for (int second = 0; second < 40 && !shown; ++second) {
    const Json texts = other.Run("screen")["texts"];
    shown = std::ranges::any_of(texts.Items(), [](const Json& text) { return text.ToString() == "Mina 7"; });
    other.Run("wait 1");
  }
  EXPECT_TRUE(shown) << "on the friend's row";
}

// The name form closes as the other dialogs do, by its X, the back key or a tap beside it, and keeps nothing typed.
// As on a phone, the back key first closes the typing, and then the form.
TEST_F(ProfileJourneyTest, TheNameFormClosesByTheBackKeyAndATapBesideItAsByItsX) {
  OpenTheProfile();
  for (const std::string_view way : {"back", "Overlay", "CloseButton"}) {
    player->TapWhenReady("EditProfileButton");
    player->Until("ChangeNameView");
    TypeTheName("Unsaved");
    if (way == "back") {
      player->Back();
      player->Wait(0.5);
      EXPECT_TRUE(OnScreen::IsOpen("ChangeNameView")) << "the first press ends the typing only";
      player->Back();
    } else {
      player->TapWhenReady(way);
    }
    player->Until([] { return !OnScreen::IsOpen("ChangeNameView"); }, std::string(way), 3);
    player->Wait(1);
    EXPECT_EQ(Prefs::GetInt("Profile.NameChosen", 0), 0) << way;
    EXPECT_FALSE(Shows("Unsaved")) << way;
  }
}

// Until the statistics open at Journey level 3 the profile covers them with a lock that names the level, under their
// heading, which the shade's rounded corner would leave a letter of; once a win has opened them, the profile shows
// them.
TEST_F(ProfileJourneyTest, TheStatisticsStayCoveredUntilTheLevelThatOpensThem) {
  AtJourneyLevel(2);
  const auto shade = [] { return Scenes::Everything().FindDescendant("ProfileView")->FindDescendant("Shade"); };
  const auto covered = [&shade] { return shade() && shade()->IsActiveInHierarchy(); };
  OpenTheProfile();
  EXPECT_TRUE(covered());
  EXPECT_TRUE(Shows("Opens at Journey level 3"));
  const std::vector<Label*> labels = Scenes::Everything().FindDescendant("ProfileView")->GetAllInChildren<Label>();
  const auto heading = std::ranges::find_if(labels, [](const Label* label) { return label->Text() == "Statistics"; });
  ASSERT_NE(heading, labels.end());
  EXPECT_FALSE((*heading)->GetNode().WorldBounds().Overlaps(shade()->WorldBounds())) << "the heading stands clear";
  player->TapWhenReady("CloseButton");
  player->Until([] { return !OnScreen::IsOpen("ProfileView"); }, "the profile closed");

  OpenJourney();
  Guess(Answer());
  player->TapWhenReady("HomeButton", 20);
  OpenTheProfile();
  player->Until([&] { return !covered(); }, "the statistics uncovered", 5);
  EXPECT_FALSE(Shows("Opens at Journey level 3"));
}

// With Google offered, a cancelled picker says nothing; linking says so and offers the account's round picture right
// after the default avatar; chosen, it stands on the server too, and unlinking gives the default avatar back there.
TEST_F(ProfileJourneyTest, TheLinkedGooglePictureIsOfferedSecondAndLeavesWithTheLink) {
  namespace Auth = Pelm::Core::Authentication;
  OfferGoogle(*player);
  OpenTheProfile();
  Settings::Override("sign_in", Json::Object({{"choice", "cancel"}}));
  player->TapWhenReady("GoogleLinkButton");
  player->Wait(3);
  EXPECT_FALSE(Auth::AuthenticationManager::UserKnowinglyAuthenticated());
  EXPECT_FALSE(OnScreen::IsShown("NotiffMessagePopup")) << "a cancelled picker shows no toast";
  Settings::Override("sign_in", Json::Object({{"choice", "first"}}));
  player->TapWhenReady("GoogleLinkButton");
  player->Until([] { return Shows("Linked to your Google account"); }, "the link", 10);

  const std::string picture = "https://lh3.googleusercontent.com/a/sam-rivers";
  player->TapWhenReady("EditProfileButton");
  player->Until("ChangeNameView");
  player->Until([&] { return Scenes::Everything().FindDescendant("Avatar_" + picture) != nullptr; },
                "the Google picture among the avatars", 10);
  EXPECT_EQ(Scenes::Everything().FindDescendant("Avatar_" + picture)->SiblingIndex(), 1);
  player->TapWhenReady("Avatar_" + picture);
  player->TapWhenReady("SaveButton");
  player->Until([&] { return Pelm::Core::PelmServices::UserInfo().avatar_asset == picture; }, "the server's avatar",
                10);
  EXPECT_EQ(StoredRecord("Profile.Player")["profilePicUrl"].ToString(), picture);

  const std::string byDefault = Social::Friends::ShippedAvatars().GetDefaultAvatar().avatarUrl;
  player->TapWhenReady("UnlinkButton");
  player->Until("ConfirmView");
  player->TapWhenReady("ConfirmButton");
  player->Until([&] { return Pelm::Core::PelmServices::UserInfo().avatar_asset == byDefault; },
                "the default avatar on the server", 10);
  EXPECT_EQ(StoredRecord("Profile.Player")["profilePicUrl"].ToString(), byDefault);
}

}  // namespace
}  // namespace Brackenhold::Testing

namespace Brackenhold::Testing {
namespace {

/// On one backend with another player in it.
class FriendsPageJourneyTestBase : public EconomyJourneyTest {
 protected:
  /// Another player of the backend: their uuid and code.
  std::pair<std::string, std::string> AnotherPlayer() const {
    player->device.Backend().Run("seed-players", {"1"});
    const Json row = OtherPlayerRow(*player);
    return {row["uuid"].ToString(), row["public_id"].ToString()};
  }
};

/// The Friends tab of the profile.
class FriendsPageJourneyTest : public FriendsPageJourneyTestBase {
 protected:
  void OpenTheFriends() {
    OpenMenu();
    player->TapWhenReady("PlayerAvatar");
    player->Until("ProfileView");
    player->TapWhenReady("FriendsTab");
    player->Wait(1);
  }
};

TEST_F(FriendsPageJourneyTest, ATypedCodeSendsARequestAndAFriendCanBeRemovedAfterTheQuestion) {
  OpenTheFriends();
  const auto [uuid, code] = AnotherPlayer();
  ASSERT_FALSE(code.empty());
  EXPECT_TRUE(Shows(Pelm::Core::PelmServices::UserInfo().public_id)) << "the player's own code";
  player->Tap("CodeInput");
  player->Type(Text::ToLower(code));
  player->TapWhenReady("SendButton");
  player->Until([] { return Shows("Friend request sent."); }, "the request's toast", 5);
  player->Until([] { return OnScreen::Reaches("CancelButton"); }, "the sent request's row", 5);

  player->device.Backend().Run("befriend", {uuid, Pelm::Core::PelmServices::UserInfo().uuid});
  // The page asks again every 30 s while it is open.
  player->Until([] { return OnScreen::Reaches("RemoveButton"); }, "the friend's row", 40);
  player->Tap("RemoveButton");
  player->Until("ConfirmView");
  EXPECT_TRUE(Shows("Remove this friend?"));
  player->TapWhenReady("ConfirmButton");
  player->Until(
      [] { return Social::Friends::FriendsService::State().Get(Social::Friends::FriendListKind::Friends).empty(); },
      "the friendship ended", 10);
  player->Wait(1);
  EXPECT_FALSE(OnScreen::Reaches("RemoveButton"));
}

// The page makes room for a toast and gives it back as the toast leaves: Add, pressed just as the page rises and
// lifted a moment later, with the button gone from under the still finger, sends the request all the same.
TEST_F(FriendsPageJourneyTest, AddTappedAsThePageRisesBehindALeavingToastSendsTheRequest) {
  OpenTheFriends();
  const auto [uuid, code] = AnotherPlayer();
  player->Tap("CodeInput");
  player->Type(Text::ToLower(code));
  player->Tap("CopyCodeButton");
  player->Until([] { return Shows("Copied!"); }, "the copy's toast", 3);
  player->Wait(1);  // in, and the page below it
  const auto height = [] { return Scenes::Root()->FindDescendant("SendButton")->WorldBounds().Center().y; };
  const float resting = height();
  player->Until([&] { return height() > resting + 5; }, "the page rising", 5);
  player->Hold("SendButton", 0.1);
  EXPECT_GT(height(), resting + 100) << "the button has moved from under the finger";
  player->Until([] { return Shows("Friend request sent."); }, "the request's toast", 5);
  EXPECT_EQ(Social::Friends::FriendsService::RelationOf(uuid), Social::Friends::FriendRelation::Outgoing);
}

// Sixty friends: the page makes rows only for those in view, the list scrolls to the oldest friend at its end, and
// that row's button removes that friend and no other.
TEST_F(FriendsPageJourneyTest, ALongListScrollsToItsLastFriendWhoseRowActsOnThatFriend) {
  using Social::Friends::FriendListKind;
  namespace FriendsService = Social::Friends::FriendsService;
  constexpr int kFriends = 60;
  OpenMenu();
  LocalBackend::Backend& backend = player->device.Backend();
  const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
  for (const std::string& line : Text::Lines(backend.Run("seed-players", {std::to_string(kFriends)}))) {
    backend.Run("befriend", {self, Json::Parse(line)["uuid"].ToString()});
  }
  player->TapWhenReady("PlayerAvatar");
  player->Until("ProfileView");
  player->TapWhenReady("FriendsTab");
  player->Until([] { return FriendsService::State().Get(FriendListKind::Friends).size() == kFriends; }, "the friends",
                40);
  player->Until([] { return OnScreen::Reaches("RemoveButton"); }, "the friends' rows", 5);
  EXPECT_LT(Scenes::FindAll<Social::Friends::FriendRowView>(Search::IncludeInactive).size(), 20u);

  const std::string last = FriendsService::State().Get(FriendListKind::Friends).back().uuid;
  const Rect list = Scenes::Everything().FindDescendant("FriendLists")->WorldBounds();
  const auto inView = [&] {
    const Node* row = Scenes::Everything().FindDescendant("Friends_" + last);
    return row && row->IsActiveInHierarchy() && row->WorldBounds().min.y >= list.min.y;
  };
  for (int drag = 0; drag < 40 && !inView(); ++drag) player->Drag({0.5f, 0.85f}, {0.5f, 0.45f});
  player->Wait(2);
  ASSERT_TRUE(inView()) << "the list's end";
  EXPECT_LT(Scenes::FindAll<Social::Friends::FriendRowView>(Search::IncludeInactive).size(), 20u);
  player->TapAt(
      Scenes::Everything().FindDescendant("Friends_" + last)->FindDescendant("RemoveButton")->WorldPosition());
  player->Until("ConfirmView");
  player->TapWhenReady("ConfirmButton");
  player->Until([] { return FriendsService::State().Get(FriendListKind::Friends).size() == kFriends - 1; },
                "the friendship ended", 10);
  EXPECT_THAT(FriendsService::State().Get(FriendListKind::Friends),
              Not(Contains(testing::Field(&Social::Friends::FriendEntry::uuid, last))));
}

// A friend's row opens the profile that the friend published; blocking there asks first and moves them to Blocked,
// and unblocking takes them out of every list.
TEST_F(FriendsPageJourneyTest, AFriendsRowOpensTheirPublishedProfileWhereBlockingAndUnblockingWork) {
  OpenMenu();
  const auto [uuid, code] = AnotherPlayer();
  const std::string shown = player->device.Backend().Run("show-save", {uuid, "PublicProfile"});
  const Json published = Json::Parse(shown.substr(0, shown.find('\n')));
  player->device.Backend().Run("befriend", {uuid, Pelm::Core::PelmServices::UserInfo().uuid});
  OpenTheFriends();
  player->Until([] { return OnScreen::Reaches("ProfileButton"); }, "the friend's row", 40);
  player->Tap("ProfileButton");
  player->Until("PublicProfileView");
  player->Until([&] { return Shows(ToText(published["totalWins"].AsInt().value_or(-1), "N0")); }, "the published wins",
                12);
  EXPECT_TRUE(Shows(ToText(published["journeyLevel"].AsInt().value_or(-1), "N0")));
  EXPECT_TRUE(Shows(Social::Friends::FriendRowView::DisplayName(published["name"].ToString())))
      << "the seeded name, in Persian letters";

  namespace FriendsService = Social::Friends::FriendsService;
  using Social::Friends::FriendRelation;
  player->TapWhenReady("BlockFriendButton");
  player->Until("ConfirmView");
  EXPECT_TRUE(Shows("Block this player? They will leave all your lists."));
  player->TapWhenReady("ConfirmButton");
  player->Until([&] { return FriendsService::RelationOf(uuid) == FriendRelation::Blocked; }, "the block", 10);
  player->TapWhenReady("UnblockFriendButton");
  player->Until([&] { return FriendsService::RelationOf(uuid) == FriendRelation::None; }, "the unblock", 10);
  for (const Social::Friends::FriendListKind kind : EnumValues<Social::Friends::FriendListKind>()) {
    EXPECT_TRUE(std::ranges::none_of(FriendsService::State().Get(kind), [&](const Social::Friends::FriendEntry& entry) {
      return entry.uuid == uuid;
    })) << EnumName(kind);
  }
  EXPECT_TRUE(OnScreen::Reaches("AddFriendButton"));
}

// A friend's row nudges them: the toast says so and the button dims; the friend's profile says that the next nudge
// waits until tomorrow, also after a restart.
TEST_F(FriendsPageJourneyTest, ANudgeFromAFriendsRowDimsItUntilTomorrowAlsoAfterARestart) {
  OpenMenu();
  const auto [uuid, code] = AnotherPlayer();
  player->device.Backend().Run("befriend", {uuid, Pelm::Core::PelmServices::UserInfo().uuid});
  const auto opacity = [](std::string_view button) {
    const Node* node = Scenes::Everything().FindDescendant(button);
    return node && node->IsActiveInHierarchy() ? node->Get<Group>()->Opacity() : -1.0f;
  };
  const auto theFriendsProfileSaysTomorrow = [&] {
    player->TapWhenReady("ProfileButton");
    player->Until("PublicProfileView");
    player->Until([] { return OnScreen::Reaches("BlockFriendButton"); }, "the friend's buttons", 12);
    EXPECT_TRUE(Shows("Tomorrow"));
    EXPECT_FLOAT_EQ(opacity("NudgeFriendButton"), 0.45f);
  };
  OpenTheFriends();
  player->Until([] { return OnScreen::Reaches("NudgeButton"); }, "the friend's row", 40);
  player->Tap("NudgeButton");
  player->Until([] { return Shows("Nudge sent! Your friend will hear from you."); }, "the nudge's toast", 5);
  EXPECT_FLOAT_EQ(opacity("NudgeButton"), 0.45f);
  EXPECT_FALSE(OnScreen::Reaches("NudgeButton"));
  theFriendsProfileSaysTomorrow();

  player->device.Restart();
  OpenTheFriends();
  player->Until([&] { return opacity("NudgeButton") > 0; }, "the friend's row", 40);
  EXPECT_FLOAT_EQ(opacity("NudgeButton"), 0.45f);
  theFriendsProfileSaysTomorrow();
}

// The phone's clock set a day ahead while the page is open (its token run out by the clock): the client signs in
// again at once, and a friendship made after the jump shows within one of the page's polls, with no error.
TEST_F(FriendsPageJourneyTest, AClockSetADayAheadWhileThePageIsOpenLeavesItLoadingWithinAPoll) {
  OpenMenu();
  const auto [uuid, code] = AnotherPlayer();
  const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
  player->device.Backend().Run("befriend", {uuid, self});
  OpenTheFriends();
  player->Until([] { return OnScreen::Reaches("NudgeButton"); }, "the friend's row", 40);
  const std::string token = Pelm::Core::UserPrefs::TokenData()->Access;

  player->device.MoveClock(25 * 3600.0, true);
  player->Until([&] { return Pelm::Core::UserPrefs::TokenData()->Access != token; }, "a new token", 5);
  EXPECT_TRUE(Pelm::Core::PelmServices::Ready());
  const std::string later = Json::Parse(player->device.Backend().Run("seed-players", {"1"}))["uuid"].ToString();
  player->device.Backend().Run("befriend", {later, self});
  // The page asks again every 30 s while it is open.
  player->Until([] { return std::ranges::count(OnScreen::Buttons(), "RemoveButton") == 2; }, "the later friend's row",
                40);
  EXPECT_FALSE(Shows("Your friends could not be loaded."));
  EXPECT_FALSE(OnScreen::Reaches("RetryButton"));
}

// The settings show the player's friend code, and its button copies it for a friend to paste.
// A friend nudged from the page, whose wait runs out while the page is away behind the Overview tab and the game in
// the background: back on the Friends tab, the row's button is ready again.
TEST_F(FriendsPageJourneyTest, ANudgeButtonThatWasAwayWhenItsWaitRanOutIsReadyWhenThePageComesBack) {
  OpenMenu();
  const auto [uuid, code] = AnotherPlayer();
  player->device.Backend().Run("befriend", {uuid, Pelm::Core::PelmServices::UserInfo().uuid});
  OpenTheFriends();
  player->Until([] { return OnScreen::Reaches("NudgeButton"); }, "the friend's row", 40);
  player->Tap("NudgeButton");
  player->Until([] { return Shows("Nudge sent! Your friend will hear from you."); }, "the nudge's toast", 5);
  EXPECT_FALSE(OnScreen::Reaches("NudgeButton"));

  player->TapWhenReady("OverviewTab");
  player->Background(25 * 3600);
  player->Wait(2);
  player->TapWhenReady("FriendsTab");
  player->Until([] { return OnScreen::Reaches("NudgeButton"); }, "the nudge's wait over", 10);
  EXPECT_FLOAT_EQ(Scenes::Everything().FindDescendant("NudgeButton")->Get<Group>()->Opacity(), 1);
}

TEST_F(FriendsPageJourneyTest, TheSettingsCopyTheFriendCode) {
  OpenMenu();
  player->Until([] { return !Pelm::Core::PelmServices::UserInfo().public_id.empty(); }, "a player record");
  player->TapWhenReady("SettingButton");
  player->Until("SettingView");
  const std::string code = Pelm::Core::PelmServices::UserInfo().public_id;
  EXPECT_TRUE(Shows(code));
  player->TapWhenReady("CopyCodeButton");
  player->Until([] { return Shows("Copied!"); }, "the toast", 3);
  EXPECT_EQ(FindService<Platform::IClipboard>()->Text(), code);
}

TEST_F(FriendsPageJourneyTest, OfflineThePageSaysItCouldNotLoadAndItsRetryWorksOnceOnline) {
  player->device.SetOnline(false);
  OpenMenu();
  player->TapWhenReady("PlayerAvatar");
  player->Until("ProfileView");
  player->TapWhenReady("FriendsTab");
  player->Until([] { return OnScreen::Reaches("RetryButton"); }, "the error", 30);
  EXPECT_TRUE(Shows("Your friends could not be loaded."));
  player->device.SetOnline(true);
  // Signed in again once the backend answers; the retry then finds the lists.
  player->Until([] { return Social::Friends::FriendsService::Ready(); }, "the friends service", 60);
  player->Tap("RetryButton");
  player->Until([] { return Shows("No friends yet. Share your code and play together!"); }, "the empty lists", 30);
  EXPECT_FALSE(OnScreen::Reaches("RetryButton"));
}

}  // namespace
}  // namespace Brackenhold::Testing

namespace Brackenhold::Testing {
namespace {

// Another client's friend named as markup, with a picture on a host that is no photo server: the row draws the name's
// characters and fetches nothing.
TEST_F(FriendsPageJourneyTest, AFriendsNameOfMarkupIsDrawnAsItStandsAndAPictureOfAnotherHostIsNeverFetched) {
  OpenMenu();
  const auto [uuid, code] = AnotherPlayer();
  player->device.Backend().Run("rename", {uuid, "<size=300>X"});
  player->device.Backend().Db().Execute("UPDATE players SET avatar_asset = ? WHERE uuid = ?",
                                        {"https://lh3.googleusercontent.com.pictures.example/a/x", uuid});
  player->device.Backend().Run("befriend", {uuid, Pelm::Core::PelmServices::UserInfo().uuid});
  std::vector<std::string> fetched;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    if (Text::Contains(request.url, "/photos")) fetched.push_back(request.url);
    return serve(request);
  };
  OpenTheFriends();
  player->Until([] { return Shows("<size=300>X"); }, "the friend's row", 40);
  const Node* row = Scenes::Everything().FindDescendant("Friends_" + uuid);
  ASSERT_NE(row, nullptr);
  const Label& name = *row->FindDescendant("NameText")->Get<Label>();
  EXPECT_EQ(name.PlainText(), "<size=300>X");
  EXPECT_EQ(name.ShownFontSize(), name.Style().size) << "nothing restyles the row";
  player->Wait(5);
  EXPECT_THAT(fetched, testing::IsEmpty());
}

// Offline, a chosen name cannot reach the server and says so, while a win still pays its XP; a server that forbids the
// friends turns the Friends tab off, with its Soon badge, until the game starts again.
TEST_F(FriendsPageJourneyTest, OfflineANameIsNotSavedButWinsPayXpAndAForbiddingServerTurnsTheFriendsTabOff) {
  OpenMenu();
  player->device.SetOnline(false);
  player->TapWhenReady("PlayerAvatar");
  player->Until("ProfileView");
  player->TapWhenReady("EditProfileButton");
  player->Until("ChangeNameView");
  player->Tap("NameInput");
  player->Type("Mina");
  player->TapWhenReady("SaveButton");
  player->Until([] { return Shows("Your name couldn't be saved."); }, "the refusal", 15);
  for (int tries = 0; tries < 3 && OnScreen::IsOpen("ProfileView"); ++tries) {
    player->Back();
    player->Wait(1);
  }
  const int xp = StoredBalance("Xp");
  OpenJourney();
  Guess(Answer());
  player->Until([&] { return StoredBalance("Xp") > xp; }, "the win's XP", 20);
  EXPECT_GT(StoredRecord("Player_Progress")["totalXP"].AsInt().value_or(0), xp);

  UsePhone({});
  const auto serve = player->device.server;
  player->device.server = [serve](const HttpRequest& request) {
    if (Text::Contains(request.url, "/socialization/friend-requests/")) return HttpReply{.status = 403};
    return serve(request);
  };
  OpenMenu();
  player->Until([] { return Social::Friends::FriendsService::Unavailable(); }, "the menu's poll refused", 150);
  player->TapWhenReady("PlayerAvatar");
  player->Until("ProfileView");
  player->Wait(1);
  EXPECT_TRUE(Shows("Soon"));
  EXPECT_FALSE(OnScreen::Reaches("FriendsTab"));
  EXPECT_FALSE(Scenes::Everything().FindDescendant("Friends")->IsActiveInHierarchy()) << "the Overview stays";

  player->device.server = serve;
  player->device.Restart();
  OpenMenu();
  player->TapWhenReady("PlayerAvatar");
  player->Until("ProfileView");
  EXPECT_FALSE(Shows("Soon"));
  player->TapWhenReady("FriendsTab");
}

using FriendLinkJourneyTest = FriendsPageJourneyTestBase;

TEST_F(FriendLinkJourneyTest, AFriendLinkDuringARoundAsksOnTheMenuAndConfirmingSendsTheRequest) {
  OpenJourney();
  const auto [uuid, code] = AnotherPlayer();
  player->device.OpenLink(*Social::Friends::FriendLinks::Link(Text::ToLower(code)));
  player->Wait(3);
  EXPECT_FALSE(OnScreen::IsOpen("ConfirmView")) << "not during the round";
  GoHomeFromTheBoard();
  player->Until("ConfirmView", 4);
  EXPECT_TRUE(Shows(code));
  player->TapWhenReady("ConfirmButton");
  player->Until([] { return Shows("Friend request sent."); }, "the request's toast", 5);
  ASSERT_EQ(Social::Friends::FriendsService::State().Get(Social::Friends::FriendListKind::Outgoing).size(), 1u);
  EXPECT_EQ(Social::Friends::FriendsService::State().Get(Social::Friends::FriendListKind::Outgoing)[0].uuid, uuid);
}

TEST_F(FriendLinkJourneyTest, ACancelledLinkSendsNothingAndTheOwnLinkAsksNothing) {
  OpenMenu();
  const auto looksAgain = [] {
    return Scenes::Find<Social::Friends::FriendLinkFlow>(Search::IncludeInactive)->IsCallPending("FriendLinkCheck");
  };
  EXPECT_FALSE(looksAgain()) << "no link waits: nothing to look for";
  const auto [uuid, code] = AnotherPlayer();
  player->device.OpenLink(*Social::Friends::FriendLinks::Link(code));
  player->Until("ConfirmView", 4);
  player->TapWhenReady("CancelButton");
  player->Wait(2);
  EXPECT_TRUE(Social::Friends::FriendsService::State().Get(Social::Friends::FriendListKind::Outgoing).empty());
  player->device.OpenLink(*Social::Friends::FriendLinks::Link(Pelm::Core::PelmServices::UserInfo().public_id));
  player->Wait(3);
  EXPECT_FALSE(OnScreen::IsOpen("ConfirmView"));
  EXPECT_FALSE(looksAgain()) << "the own link is dropped, and the looks end with it";
}

// A new player often comes by a friend's link: its question waits for the menu's first lesson, whose guide would stand
// over the question's answers, and comes once the lesson is over.
class NewPlayerFriendLinkJourneyTest : public JourneyTest {};

TEST_F(NewPlayerFriendLinkJourneyTest, AFriendLinkAtTheFirstLessonAsksOnceTheLessonIsOver) {
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  player->Until("TutorView", 10);
  player->device.OpenLink(*Social::Friends::FriendLinks::Link("AB12CD34"));
  player->Wait(4);
  EXPECT_FALSE(OnScreen::IsOpen("ConfirmView")) << "not over the lesson";
  player->TapWhenReady("SkipButton");
  player->TapWhenReady("ConfirmButton");
  player->Until([] { return Shows("Send a friend request to AB12CD34?"); }, "the link's question", 5);
  EXPECT_FALSE(OnScreen::IsOpen("TutorView"));
}

}  // namespace
}  // namespace Brackenhold::Testing

namespace Brackenhold::Testing {
namespace {

/// A Persian player among friends whose names mix Persian letters and Latin digits.
class PersianNameJourneyTest : public FriendsPageJourneyTestBase {
 protected:
  static constexpr std::string_view kName = "\u0639\u0644\u06CC 21";

  PersianNameJourneyTest() { BeAPersianPlayer(); }

  static const Label& LabelIn(std::string_view holder, std::string_view name) {
    const Node* node = Scenes::Everything().FindDescendant(holder);
    const Node* label = node ? node->FindDescendant(name) : nullptr;
    if (!label || !label->Get<Label>()) throw std::runtime_error(fmt::format("No {} in {}", name, holder));
    return *label->Get<Label>();
  }

  /// Where the caret before that part of the label's text stands.
  static float PlaceOf(const Label& label, std::string_view part) {
    return label.CaretRect(label.Text().find(part)).min.x;
  }

  /// The name's letters run from the right, joined into one word, and its digits, Latin, stand on their left.
  static void ExpectTheNameDrawnRightToLeft(const Label& label) {
    EXPECT_EQ(label.PlainText(), Social::Friends::FriendRowView::DisplayName(kName));
    EXPECT_THAT(label.DisplayedText(), testing::HasSubstr("21"));
    EXPECT_GT(PlaceOf(label, "\u0639"), PlaceOf(label, "21"));
    EXPECT_FALSE(label.HasMissingGlyphs());
  }
};

TEST_F(PersianNameJourneyTest, ANameOfPersianLettersAndDigitsReadsFromTheRightWithItsDigitsLatinWhereverItIsShown) {
  OpenMenu();
  const Label& xp = LabelIn("XpBar", "TotalXp");
  ASSERT_EQ(xp.Text(), "0/150");
  EXPECT_LT(PlaceOf(xp, "0/"), PlaceOf(xp, "150")) << "the level's XP reads from the left";
  const auto [uuid, code] = AnotherPlayer();
  player->device.Backend().Run("rename", {uuid, std::string(kName)});
  player->device.Backend().Run("befriend", {uuid, Pelm::Core::PelmServices::UserInfo().uuid});
  player->TapWhenReady("PlayerAvatar");
  player->Until("ProfileView");
  player->TapWhenReady("EditProfileButton");
  player->Until("ChangeNameView");
  player->Tap("NameInput");
  player->Type(kName);
  player->TapWhenReady("SaveButton");
  player->Until([] { return !OnScreen::IsOpen("ChangeNameView"); }, "the name saved", 5);
  ExpectTheNameDrawnRightToLeft(LabelIn("ProfileView", "NameText"));
  player->TapWhenReady("FriendsTab");
  const std::string row = "Friends_" + uuid;
  player->Until([&] { return Scenes::Everything().FindDescendant(row) != nullptr; }, "the friend's row", 40);
  ExpectTheNameDrawnRightToLeft(LabelIn(row, "NameText"));
  const Label& own = LabelIn("ProfileView", "PublicIdText");
  EXPECT_EQ(own.DisplayedText(), Pelm::Core::PelmServices::UserInfo().public_id) << "the code in Latin digits";

  player->Tap("ProfileButton");
  player->Until("PublicProfileView");
  player->Until([] { return OnScreen::Reaches("RemoveFriendButton"); }, "the friend's profile", 12);
  ExpectTheNameDrawnRightToLeft(LabelIn("PublicProfileView", "NameText"));
}

// A friend's code in the question that a friend link asks keeps the Latin digits that the code is written and typed
// with, as the player's own code on the friends page does. The code is one with digits, whatever codes the backend
// happens to deal out: the question is asked before anyone looks the code up.
TEST_F(PersianNameJourneyTest, AFriendLinksQuestionShowsTheCodeWithItsLatinDigits) {
  const std::string code = "K7M2QX9R";
  OpenMenu();
  player->device.OpenLink(*Social::Friends::FriendLinks::Link(code));
  player->Until("ConfirmView", 4);
  const Label& question = LabelIn("ConfirmView", "Text");
  std::string shown = question.DisplayedText();
  for (const char* isolate : {"\u2066", "\u2067", "\u2068", "\u2069"}) shown = Text::Replace(shown, isolate, "");
  EXPECT_THAT(shown, testing::HasSubstr(code));
  EXPECT_FALSE(question.HasMissingGlyphs());
}

}  // namespace
}  // namespace Brackenhold::Testing
