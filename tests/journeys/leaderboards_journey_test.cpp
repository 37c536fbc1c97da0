// The boards as a player meets them: the home's leaderboard tab with its categories and scopes, the friends' board of
// two phones on one backend, and the Marathon win's way to the board around the player.
#include <filesystem>
#include <functional>
#include <memory>
#include <ranges>
#include <regex>

#include "backend/core/pelm_services.h"
#include "cloud_save/middleware/cloud_save_middleware.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "foundation/feedback/sound_events.h"
#include "game/board/widgets/lurbin_loading.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"
#include "social/friends/profile/friends/friend_row_view.h"
#include "social/friends/service/friends_service.h"
#include "social/leaderboards/screens/views/leaderboard_in_game_view.h"
#include "social/leaderboards/screens/views/leaderboard_view.h"
#include "social/leaderboards/screens/views/rankup_view_popup.h"
#include "ui/kit/sounds.h"
#include "ui/kit/theme.h"

namespace Brackenhold::Testing {
namespace {

using namespace Social::Leaderboards;

/// Owns the test's own callbacks.
class Owner final : public Component {};

class LeaderboardsJourneyTest : public EconomyJourneyTest {
 protected:
  LeaderboardsJourneyTest() { AtJourneyLevel(5); }

  static LeaderboardViewController& Page() { return Scenes::Find<LeaderboardView>()->LeaderboardController(); }

  /// The board in front, the page's or the panel's, has come or failed.
  static bool Loaded() {
    const auto* panel = Scenes::Find<LeaderboardInGameView>();
    const auto* page = Scenes::Find<LeaderboardView>();
    const Node* host = panel ? &panel->GetNode() : page ? &page->GetNode() : nullptr;
    const Node* loading = host ? host->FindDescendant("Loading") : nullptr;
    return loading && !loading->GetInChildren<Game::Board::LurbinLoading>(Search::IncludeInactive)
                           ->GetNode()
                           .IsActiveInHierarchy();
  }

  /// From the menu to the tab, and until its board has come.
  void OpenTheBoards() {
    OpenMenu();
    player->TapWhenReady("LeaderboardTab");
    player->Wait(0.5);
    player->Until(&Loaded, "the weekly board", 20);
  }

  /// The game killed: a phone that starts from the store as this frame left it, at the same time.
  void KillHere() {
    const std::int64_t now = player->device.Clock().UtcTicks();
    const Path killed = DataFolder().parent_path() / "killed";
    std::filesystem::copy(DataFolder(), killed, std::filesystem::copy_options::recursive);
    UsePhone({.dataFolder = killed});
    player->device.Clock().SetUtcTicks(now);
  }

  void Choose(std::string_view tab) {
    player->TapWhenReady(tab);
    player->Wait(0.5);
    player->Until(&Loaded, "the board", 20);
  }

  /// A Journey level won from the menu, and back home.
  void WinAJourneyLevel() {
    OpenJourney();
    Guess(Answer());
    player->Until("JourneyWinView");
    player->TapWhenReady("HomeButton");
    player->Until("Menu");
  }

  /// Every other player a point or two above `xp` on the week, so that the next win passes them all.
  void PutTheOthersJustAbove(int xp) {
    for (const Json& row : BackendPlayers(*player)) {
      if (row["uuid"].ToString() == Pelm::Core::PelmServices::UserInfo().uuid) continue;
      player->device.Backend().Run("set-score", {row["uuid"].ToString(), "GlobalWeekly2", std::to_string(++xp)});
    }
  }

  static int WeeklyXp() { return StoredRecord("Weekly_Xp")["xpAmount"].AsInt().value_or(0); }

  static std::vector<std::string> RowNames() {
    std::vector<std::string> names;
    for (const LeaderboardElement* row : Page().Rows()) names.push_back(row->Data()->player.name);
    return names;
  }
};

TEST_F(LeaderboardsJourneyTest, EightyOthersFillTheWeeklyPageWithMedalsPrizesAndThePlayerPinnedBelow) {
  player->device.Backend().Run("seed-players", {"80"});
  OpenTheBoards();
  EXPECT_EQ(Page().ActiveLeaderboardType(), LeaderboardType::Weekly);
  ASSERT_EQ(Page().Rows().size(), 50u);
  for (int rank = 1; rank <= 3; ++rank) {
    const Node& row = Page().Rows()[rank - 1]->GetNode();
    EXPECT_TRUE(row.FindDescendant("Medal")->IsActiveSelf()) << "rank " << rank;
  }
  EXPECT_FALSE(Page().Rows()[3]->GetNode().FindDescendant("Medal")->IsActiveSelf());
  EXPECT_THAT(OnScreen::Texts(), testing::IsSupersetOf({"1000", "700", "500"})) << "the default tiers' prizes";
  ASSERT_NE(Page().PinnedRow(), nullptr);
  EXPECT_TRUE(Page().PinnedRow()->IsPlayer());
  const std::regex countdown(R"(\d+ D|\d\d:\d\d:\d\d)");
  EXPECT_TRUE(std::ranges::any_of(OnScreen::Texts(), [&](const std::string& text) {
    return std::regex_match(text, countdown);
  })) << testing::PrintToString(OnScreen::Texts());

  // A medalled player's row opens the profile that they published.
  player->Tap("LeaderboardRowWithPrize");
  player->Until("PublicProfileView", 3);
  player->Until(
      [] {
        const Node* view = Scenes::Everything().FindDescendant("PublicProfileView");
        const Node* loaded = view ? view->FindDescendant("Loaded") : nullptr;
        return loaded && loaded->IsActiveInHierarchy();
      },
      "the published profile", 5);
  EXPECT_TRUE(std::ranges::any_of(RowNames() | std::views::take(3), [](const std::string& name) {
    return Shows(Social::Friends::FriendRowView::DisplayName(name));
  })) << testing::PrintToString(OnScreen::Texts());
  player->TapWhenReady("CloseButton");
  player->Until([] { return !OnScreen::IsOpen("PublicProfileView"); }, "the public profile closed", 3);

  // The Marathon is still locked at level 5.
  Choose("MarathonCategoryButton");
  EXPECT_TRUE(Shows(Localization::Translate("Msg/YouShouldWaitForMarathon")));

  Choose("JourneyLevelCategoryButton");
  EXPECT_EQ(Page().ActiveLeaderboardType(), LeaderboardType::JourneyLevelGlobal);
  EXPECT_TRUE(Shows("Level 400")) << "the first seeded player's level";

  // The player's own row opens the change of name.
  player->Tap("LeaderboardPlayerRow");
  player->Until("ChangeNameView", 3);
}

// The chosen category takes no taps and stands out on its gold face, its name as readable as the others'.
// A player who never published a profile is unavailable, at the first tap on their row as at the next: the connection
// is fine, and the player is not told to check it. The player is there all the same, so the friend buttons under the
// card work: a request goes to them, and a block after it moves them to the blocked.
TEST_F(LeaderboardsJourneyTest, APlayerWhoNeverPublishedIsUnavailableAtEveryTapOnTheirRowAndCanBeAskedAndBlocked) {
  std::string unpublished;
  std::string uuid;
  for (const std::string& line : Text::Lines(player->device.Backend().Run("seed-players", {"5"}))) {
    const Json seeded = Json::Parse(line);
    try {
      player->device.Backend().Run("show-save", {seeded["uuid"].ToString(), "PublicProfile"});
    } catch (const std::exception&) {
      unpublished = seeded["name"].ToString();
      uuid = seeded["uuid"].ToString();
    }
  }
  ASSERT_FALSE(unpublished.empty()) << "one in five seeded players never published";
  OpenTheBoards();
  const auto unavailable = [] {
    const Node* view = Scenes::Everything().FindDescendant("PublicProfileView");
    const Node* shown = view ? view->FindDescendant("Unavailable") : nullptr;
    return shown && shown->IsActiveInHierarchy();
  };
  for (const char* tap : {"first", "second"}) {
    player->Tap(Social::Friends::FriendRowView::DisplayName(unpublished));
    player->Until(unavailable, "the unavailable profile", 12);
    EXPECT_TRUE(Shows("This profile isn't available.")) << tap << " tap";
    EXPECT_FALSE(Shows("Check your internet connection.")) << tap << " tap";
    player->TapWhenReady("CloseButton");
    player->Until([] { return !OnScreen::IsOpen("PublicProfileView"); }, "the public profile closed", 3);
    player->Wait(1);
  }

  namespace FriendsService = Social::Friends::FriendsService;
  using Social::Friends::FriendRelation;
  player->Tap(Social::Friends::FriendRowView::DisplayName(unpublished));
  player->Until(unavailable, "the unavailable profile", 12);
  player->TapWhenReady("AddFriendButton");
  player->Until([] { return Shows("Friend request sent."); }, "the request's toast", 10);
  EXPECT_EQ(FriendsService::RelationOf(uuid), FriendRelation::Outgoing);
  player->TapWhenReady("BlockFriendButton");
  player->TapWhenReady("ConfirmButton");
  player->Until([&] { return FriendsService::RelationOf(uuid) == FriendRelation::Blocked; }, "the block", 10);
  player->Until([] { return OnScreen::Reaches("UnblockFriendButton"); }, "the unblock button", 3);
  EXPECT_TRUE(Shows("This profile isn't available.")) << "still the card of a player who never published";
}

TEST_F(LeaderboardsJourneyTest, TheChosenCategoryIsGoldWithItsNameInFullColour) {
  OpenTheBoards();
  const std::vector<std::string> categories{"WeeklyCategoryButton", "OverallXpCategoryButton", "MarathonCategoryButton",
                                            "DailyChallengeCategoryButton", "JourneyLevelCategoryButton"};
  for (const std::string& chosen : {categories.front(), categories.back()}) {
    if (chosen != categories.front()) Choose(chosen);
    for (const std::string& category : categories) {
      const Node& button = *Scenes::Everything().FindDescendant(category);
      EXPECT_EQ(button.Get<Button>()->IsInteractableSelf(), category != chosen) << category;
      EXPECT_FLOAT_EQ(button.FindDescendant("Content")->Get<Group>()->Opacity(), 1) << category;
      EXPECT_EQ(button.Get<Shape>()->GetColor() == Ui::Kit::Theme::kGold, category == chosen) << category;
    }
  }
}

TEST_F(LeaderboardsJourneyTest, TwoPhonesFindEachOtherOnTheWeekAndOnceFriendsAmongFriendsOnly) {
  SecondPhone& other = OpenSecondPhone();
  other.Run("until Menu");
  other.Run("wait 2");
  other.Run("press JourneyButton");
  other.Run("until Main");
  other.Run("wait 3");
  other.Run("guess " + other.Run("answer")["word"].ToString());
  other.Run("until JourneyWinView");
  other.Run("wait 3");
  other.Run("press HomeButton");
  other.Run("until Menu");
  const int otherXp = Json::Parse(other.Run("pref Weekly_Xp")["value"].ToString())["xpAmount"].AsInt().value_or(0);
  ASSERT_GT(otherXp, 0);

  WinAJourneyLevel();
  ASSERT_GT(WeeklyXp(), 0);
  OpenTheBoards();
  std::string otherName;
  for (const LeaderboardElement* row : Page().Rows()) {
    if (!row->IsPlayer()) otherName = row->Data()->player.name;
  }
  ASSERT_FALSE(otherName.empty()) << "the other phone's player is on the week";
  EXPECT_TRUE(Shows(std::to_string(otherXp)));
  other.Run("press LeaderboardTab");
  other.Run("wait 3");
  EXPECT_THAT(other.Run("screen")["texts"].ToString(), testing::HasSubstr(Pelm::Core::PelmServices::UserInfo().name));

  // Without friends the friends' tab invites them.
  Choose("FriendsTab");
  EXPECT_TRUE(Shows(Localization::Translate("Friends/Empty/Leaderboard")));
  EXPECT_TRUE(OnScreen::Reaches("InviteFriendsButton"));

  // Friends: the two of them, ranked by their week's XP, and nobody else.
  player->device.Backend().Run("seed-players", {"3"});
  std::string otherId;
  for (const Json& row : BackendPlayers(*player)) {
    if (row["name"].ToString() == otherName) otherId = row["uuid"].ToString();
  }
  player->device.Backend().Run("befriend", {Pelm::Core::PelmServices::UserInfo().uuid, otherId});
  Choose("LeagueTab");
  player->Wait(21);
  Choose("FriendsTab");
  ASSERT_EQ(Page().Rows().size(), 2u);
  EXPECT_FALSE(Shows(Localization::Translate("Friends/Empty/Leaderboard")));
  // The other reported first, which wins a tie.
  const bool otherAhead = otherXp >= WeeklyXp();
  EXPECT_EQ(Page().Rows()[otherAhead ? 0 : 1]->Data()->player.name, otherName);
  EXPECT_EQ(Page().Rows()[0]->CurrentRank(), 1);
  EXPECT_EQ(Page().Rows()[1]->CurrentRank(), 2);
}

TEST_F(LeaderboardsJourneyTest, TheMarathonWinsButtonOpensTheBoardAroundThePlayerAfterItsLessonPlaysOnce) {
  Prefs::DeleteKey("TutorialState_MarathonFirstWin");
  AtJourneyLevel(12);
  OpenMenu();
  player->TapWhenReady("MarathonButton");
  player->Until("Main");
  WaitForBoard();
  Guess(Answer());
  player->Until("MarathonWinView");
  player->Until("TutorView", 10);
  for (int tap = 0; tap < 12 && OnScreen::IsOpen("TutorView"); ++tap) {
    player->Wait(1.5);
    if (OnScreen::Reaches("ContinueButton")) player->Tap("ContinueButton");
  }
  ASSERT_FALSE(OnScreen::IsOpen("TutorView"));
  EXPECT_EQ(Prefs::GetInt("TutorialState_MarathonFirstWin"), 1);

  player->TapWhenReady("LeaderboardButton");
  player->Until("LeaderboardInGameView", 3);
  player->Until(&Loaded, "the marathon board", 20);
  const auto* view = Scenes::Find<LeaderboardInGameView>();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->LeaderboardController().ActiveLeaderboardType(), LeaderboardType::Relative);
  EXPECT_TRUE(Shows(Pelm::Core::PelmServices::UserInfo().name));
  player->TapWhenReady("CloseButton");
  player->Until([] { return !OnScreen::IsOpen("LeaderboardInGameView"); }, "the board closed", 3);
  EXPECT_TRUE(OnScreen::IsOpen("MarathonWinView"));
}

// The fifth win of a run of Journey levels that passed two players since the weekly board was seen: the popup names
// two places and the row climbs them; the board opened afterwards has seen it already.
TEST_F(LeaderboardsJourneyTest, TheFifthJourneyWinThatPassedTwoPlayersOpensTheRankUpPopup) {
  // Six wins of about 15 XP each stay below the 150 that the first level asks: no level-up.
  player->device.Backend().Run("seed-players", {"2"});
  WinAJourneyLevel();
  OpenTheBoards();
  const int seen = WeeklyXp();
  ASSERT_GT(seen, 0);
  PutTheOthersJustAbove(seen);
  Choose("JourneyLevelCategoryButton");
  Choose("WeeklyCategoryButton");
  ASSERT_EQ(Page().PinnedRow()->CurrentRank(), 3);
  player->TapWhenReady("HomeTab");

  OpenJourney();
  // On the board's scene, where the popup opens.
  int ticks = 0;
  onAudioClipPlayed->RegisterListener({&Scenes::Root()->Add<Owner>(), [&ticks](const SoundClip& clip, float, float) {
                                         if (clip == Ui::Kit::Sounds::kRankTick) ++ticks;
                                       }});
  for (int win = 1; win <= 5; ++win) {
    Guess(Answer());
    player->Until("JourneyWinView");
    if (win < 5) {
      EXPECT_FALSE(OnScreen::IsOpen("RankUpPopup")) << "win " << win;
      player->TapWhenReady("NextButton");
      WaitForBoard();
    }
  }
  player->Until("RankUpPopup", 10);
  EXPECT_TRUE(Shows("Up 2 on the board"));
  const auto* popup = Scenes::Find<RankupViewPopup>();
  ASSERT_NE(popup, nullptr);
  player->Until([popup] { return popup->IsClimbing(); }, "the climb", 3);
  EXPECT_NEAR(popup->Climb().Duration(), 0.48, 0.01);
  player->Wait(1.5);
  EXPECT_EQ(ticks, 2);
  player->TapWhenReady("ContinueButton");
  player->TapWhenReady("HomeButton");
  OpenTheBoards();
  EXPECT_FALSE(Page().IsRankAnimationRunning()) << "the climb was seen in the popup";
  EXPECT_EQ(Page().PinnedRow()->CurrentRank(), 1);
}

// Finished second when the week ends: the next start offers the tier's 700 coins, taken off the server; a game
// killed with that popup open offers them again at its next menu, and the claim pays them once and records a silver
// medal; the week's XP starts again.
TEST_F(LeaderboardsJourneyTest, TheWeeksEndPaysTheRanksPrizeOnceAtTheNextStartEvenAfterAKillOnItsPopup) {
  player->device.Backend().Run("seed-players", {"2"});
  WinAJourneyLevel();
  OpenTheBoards();
  const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
  player->device.Backend().Run("set-score", {self, "GlobalWeekly2", "880"});
  const std::int64_t reset = StoredRecord("BH_WeeklyLeaderboard_CachedLeaderboard")["nextReset"].AsInt64().value_or(0);
  ASSERT_GT(reset, 0);
  const int coins = StoredBalance("Coin");
  player->device.MoveClock(static_cast<double>(reset - DateTime::Now().ToUnixSeconds()) + 600, true);
  TakeThisWeeksDailyRewards();
  player->device.Restart();
  player->Until("ClaimRewardView", 20);
  EXPECT_TRUE(Shows(Localization::Translate("Msg/WeeklyLeaderboardPrizeReady")));
  EXPECT_TRUE(Shows("700"));
  EXPECT_EQ(Json::Parse(player->device.Backend().Run("grant", {self, "WeeklyCoin", "0"}))["balance"].AsInt(), 0);

  // Killed with the popup open.
  KillHere();
  player->Until("ClaimRewardView", 20);
  EXPECT_TRUE(Shows(Localization::Translate("Msg/WeeklyLeaderboardPrizeReady")));
  EXPECT_TRUE(Shows("700"));
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), coins + 700);
  EXPECT_EQ(Json::Parse(player->device.Backend().Run("grant", {self, "WeeklyCoin", "0"}))["balance"].AsInt(), 0);
  EXPECT_EQ(StoredRecord("Stats_Data")["weeklyLeaderboardRankRecords"].Dump(), R"([{"rank":2,"count":1}])");
  EXPECT_EQ(WeeklyXp(), 0);

  player->device.Restart();
  OpenMenu();
  player->Wait(5);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  EXPECT_EQ(StoredBalance("Coin"), coins + 700);
}

// The week's prize and the day's reward both due at the first menu of a start: one stands at a time, the day's
// reward after the prize's claim has gone.
TEST_F(LeaderboardsJourneyTest, TheWeeksPrizeAndTheDaysRewardDueAtOneStartOpenOneAfterTheOther) {
  player->device.Backend().Run("seed-players", {"2"});
  WinAJourneyLevel();
  OpenTheBoards();
  player->device.Backend().Run("set-score", {Pelm::Core::PelmServices::UserInfo().uuid, "GlobalWeekly2", "880"});
  const std::int64_t reset = StoredRecord("BH_WeeklyLeaderboard_CachedLeaderboard")["nextReset"].AsInt64().value_or(0);
  ASSERT_GT(reset, 0);
  player->device.MoveClock(static_cast<double>(reset - DateTime::Now().ToUnixSeconds()) + 600, true);
  const std::int64_t now = player->device.Clock().UtcTicks();
  Prefs::SetString("Daily_Reward", fmt::format(R"({{"currentStreak":1,"lastClaimedTimestamp":{0},)"
                                               R"("nextClaimedTimestamp":{0},"lastOpenedTimestamp":{0},)"
                                               R"("isRewardReady":true}})",
                                               now - TimeSpan::kTicksPerDay));
  player->device.Restart();

  bool together = false;
  const auto seen = [&together](std::string_view panel) {
    return [&together, panel] {
      together = together || (OnScreen::IsOpen("ClaimRewardView") && OnScreen::IsOpen("DailyReward"));
      return OnScreen::IsShown(panel);
    };
  };
  player->Until(seen("DailyReward"), "the day's reward", 20);
  for (int look = 0; look < 30; ++look) {
    player->Wait(0.1);
    seen("DailyReward")();
  }
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView")) << "the prize waits for the day's reward";
  player->TapWhenReady("ClaimButton");
  player->Wait(1);
  player->TapWhenReady("CloseButton");
  player->Until(seen("ClaimRewardView"), "the week's prize", 10);
  EXPECT_TRUE(Shows(Localization::Translate("Msg/WeeklyLeaderboardPrizeReady")));
  EXPECT_FALSE(together) << "the prize's claim stood over the day's reward";
}

// The week's countdown is the server's: a phone whose clock has just been put a day ahead shows the week as long as
// before, once its sign-in has learnt the server's time again.
TEST_F(LeaderboardsJourneyTest, APhoneWhoseClockIsADayAheadCountsDownTheWeekThatTheServerHasLeft) {
  WinAJourneyLevel();
  OpenTheBoards();
  const auto countdown = [] { return Scenes::Root()->FindDescendant("WeeklyTimerText")->Get<Label>()->Text(); };
  const std::string left = countdown();
  ASSERT_THAT(left, testing::EndsWith(" D")) << "days left";

  player->TapWhenReady("HomeTab");
  player->device.MoveClock(86400.0, false);
  player->Wait(3);
  OpenTheBoards();
  player->Wait(1.5);
  EXPECT_EQ(countdown(), left);
}

// A prize comes off the backend before it is paid. A game killed while the backend's answer to that decrease is still
// on its way pays the prize at its next start, and once.
TEST_F(LeaderboardsJourneyTest, APrizeTakenOffTheBackendWhoseAnswerAKillCutShortIsPaidOnceAtTheNextStart) {
  OpenMenu();
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  player->Wait(5);
  const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
  player->device.Backend().Run("grant", {self, "WeeklyCoin", "700"});
  const int coins = StoredBalance("Coin");
  // The decrease is applied, and its answer never comes.
  int decreases = 0;
  player->device.server = [&decreases, serve = player->device.server](const HttpRequest& request) {
    if (!Text::Contains(request.url, "/economy/currencies/decrease/")) return serve(request);
    ++decreases;
    serve(request);
    return HttpReply::Hanging();
  };
  player->device.Restart();
  player->Until([&] { return decreases > 0; }, "the decrease", 20);
  player->Wait(1);
  EXPECT_FALSE(OnScreen::IsShown("ClaimRewardView"));
  EXPECT_EQ(Json::Parse(player->device.Backend().Run("grant", {self, "WeeklyCoin", "0"}))["balance"].AsInt(), 0);

  KillHere();
  player->Until("ClaimRewardView", 20);
  EXPECT_TRUE(Shows("700"));
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), coins + 700);

  player->device.Restart();
  OpenMenu();
  player->Wait(5);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  EXPECT_EQ(StoredBalance("Coin"), coins + 700);
}

// A rating given on the board queues the promised 40 coins; no popup can be claimed there, so the menu offers them,
// pays them once, and the counter is empty again.
TEST_F(LeaderboardsJourneyTest, TheRatingsRewardGivenOnTheBoardIsPaidOnceOnTheMenu) {
  player->device.Backend().Run("set-config", {"feedback_config", R"({"rateUsRewardAmount":40})"});
  AtJourneyLevel(19);
  OpenJourney();
  Guess(Answer());
  player->Until("RateUsView", 8);
  player->Tap("Star_4");
  player->Tap("SendButton");
  player->Until([] { return Shows("Rate Lurbin"); }, "the store's review sheet", 3);
  player->Back();
  player->Wait(1);
  EXPECT_EQ(Prefs::GetInt("RateUsRewardQueuedAmount"), 40);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView")) << "no claim on the board";

  player->TapWhenReady("HomeButton");
  player->Until("ClaimRewardView", 10);
  EXPECT_TRUE(Shows(Localization::Translate("Msg/RateUsRewardReady")));
  EXPECT_TRUE(Shows("40"));
  const int coins = StoredBalance("Coin");
  player->TapWhenReady("ClaimButton");
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Coin"), coins + 40);
  EXPECT_EQ(Prefs::GetInt("RateUsRewardQueuedAmount"), 0);

  player->device.Restart();
  OpenMenu();
  player->Wait(5);
  EXPECT_FALSE(OnScreen::IsOpen("ClaimRewardView"));
  EXPECT_EQ(StoredBalance("Coin"), coins + 40);
}

// The fifth win of a session asks for no rank-up when its XP made a level-up: the level-up view shows alone.
TEST_F(LeaderboardsJourneyTest, AFifthWinThatMadeALevelUpOpensNoRankUpPopup) {
  player->device.Backend().Run("seed-players", {"2"});
  WinAJourneyLevel();
  OpenTheBoards();
  PutTheOthersJustAbove(WeeklyXp());
  player->TapWhenReady("HomeTab");
  OpenJourney();
  for (int win = 1; win <= 5; ++win) {
    if (win == 5) {
      // One XP short of the next level.
      Json progress = StoredRecord("Player_Progress");
      progress.Set("currentXP", progress["currentLevelXp"].AsInt().value_or(150) - 1);
      Prefs::SetString("Player_Progress", progress.Dump());
    }
    Guess(Answer());
    player->Until("JourneyWinView");
    if (win < 5) {
      player->TapWhenReady("NextButton");
      WaitForBoard();
    }
  }
  player->Until("LevelUpView", 10);
  player->Wait(5);
  EXPECT_FALSE(OnScreen::IsOpen("RankUpPopup"));
}

/// Which boards the device reported to, in order.
class ReportsSeen {
 public:
  // The device keeps this server past the test's end, through its teardown: it owns what it writes to.
  explicit ReportsSeen(Drive::Driver& player) {
    player.device.server = [seen = _boards, good = player.device.server](const HttpRequest& request) {
      if (request.method == "POST" && Text::Contains(request.url, "/leaderboard/v2/reportscore/")) {
        seen->push_back(Json::Parse(request.body)["leaderboard_identifier"].ToString());
      }
      return good(request);
    };
  }
  std::vector<std::string>& Boards() { return *_boards; }

 private:
  std::shared_ptr<std::vector<std::string>> _boards = std::make_shared<std::vector<std::string>>();
};

// A second device that links an account played elsewhere holds its scores while the player has not said which
// progress to keep, wins included; keeping the device's releases them, and each board hears of it once.
TEST_F(LeaderboardsJourneyTest, WhileTheAccountWaitsForADecisionNoScoreLeavesAndTheReleaseReportsEachBoardOnce) {
  UsePhone({.dataFolder = DataFolder().parent_path() / "phone-a"});
  OfferGoogle(*player);
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(14);
  player->Until("Menu");
  LinkGoogle();
  player->Background(1);
  player->Until([] { return !Prefs::GetString(CloudSave::CloudSaveMiddleware::UploadCacheKey).empty(); }, "A's upload");

  UsePhone({.dataFolder = DataFolder().parent_path() / "phone-b"});
  OfferGoogle(*player);
  BeAnEnglishPlayerPastTheLessons();
  TakeThisWeeksDailyRewards();
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":12,"BestMarathonStreak":3})");
  ReportsSeen reports(*player);
  player->Until("Menu");
  player->Wait(3);
  LinkGoogle();
  player->Until("RestoreSaveView");
  player->TapWhenReady("AskLaterButton");
  player->Until([] { return Scenes::Active().name == "Menu" && !OnScreen::IsShown("RestoreSaveView"); },
                "the menu without an answer");
  if (OnScreen::IsOpen("ProfileView")) player->TapWhenReady("CloseButton");
  reports.Boards().clear();
  WinAJourneyLevel();
  player->Wait(5);
  EXPECT_THAT(reports.Boards(), testing::IsEmpty()) << "held while the question waits";

  OpenTheAccountArea();
  player->Until("RestoreSaveView", 3);
  player->TapWhenReady("SecondaryButton");
  player->TapWhenReady("PrimaryButton");
  player->Until([] { return Scenes::Active().name == "Menu" && !OnScreen::IsShown("RestoreSaveView"); },
                "the menu after keeping the device");
  player->Wait(5);
  std::vector<std::string> boards = reports.Boards();
  std::ranges::sort(boards);
  EXPECT_EQ(boards, (std::vector<std::string>{"Global", "GlobalWeekly2", "JourneyLevel", "OverallXp"}))
      << "the daily challenge's board has no score to report";
}

/// A board's answer spoilt from the good one.
struct HostileBoard {
  const char* name;
  HttpReply (*spoil)(HttpReply good, const std::string& self);
};

/// The good answer's rows, each passed through `change`.
HttpReply WithRows(HttpReply good, const std::function<void(std::vector<Json>&)>& change) {
  const std::optional<Json> answer = Json::TryParse(good.body);
  if (!answer) return good;
  std::vector<Json> rows = (*answer)["user_scores"].Items();
  change(rows);
  Json spoilt = *answer;
  spoilt.Set("user_scores", Json::Array(std::move(rows)));
  good.body = spoilt.Dump();
  return good;
}

const HostileBoard kHostileBoards[] = {
    {"a web page with 200",
     [](HttpReply good, const std::string&) {
       good.headers = {{"Content-Type", "text/html"}};
       good.body = "<html><body><h1>Welcome</h1></body></html>";
       return good;
     }},
    {"null",
     [](HttpReply good, const std::string&) {
       good.body = "null";
       return good;
     }},
    {"null rows",
     [](HttpReply good, const std::string&) {
       return WithRows(std::move(good), [](std::vector<Json>& rows) {
         rows.insert(rows.begin(), Json());
         rows.push_back(Json());
       });
     }},
    {"the player at rank 2,000,000,000",
     [](HttpReply good, const std::string& self) {
       return WithRows(std::move(good), [&self](std::vector<Json>& rows) {
         for (Json& row : rows) {
           if (row["uuid"].ToString() == self) row.Set("rank", 2'000'000'000);
         }
       });
     }},
    {"every row three times",
     [](HttpReply good, const std::string&) {
       return WithRows(std::move(good), [](std::vector<Json>& rows) {
         const std::vector<Json> once = rows;
         for (int copy = 0; copy < 2; ++copy) rows.insert(rows.end(), once.begin(), once.end());
       });
     }},
};

// Each hostile answer of the board's route in turn, while the player looks at the week and moves between its tabs:
// nothing crashes or hangs, and once the backend answers well again the board shows the player, however far the
// hostile rank lay from the true one.
TEST_F(LeaderboardsJourneyTest, HostileBoardAnswersNeitherCrashNorHangAndALaterGoodAnswerShows) {
  player->device.Backend().Run("seed-players", {"6"});
  WinAJourneyLevel();
  const HostileBoard* spoiling = nullptr;
  const InProcessTransport::Server good = player->device.server;
  player->device.server = [&spoiling, good](const HttpRequest& request) {
    HttpReply reply = good(request);
    if (!spoiling || !Text::Contains(request.url, "/leaderboard/v3/getleaderboard/")) return reply;
    return spoiling->spoil(std::move(reply), Pelm::Core::PelmServices::UserInfo().uuid);
  };
  OpenTheBoards();
  for (const HostileBoard& hostile : kHostileBoards) {
    SCOPED_TRACE(hostile.name);
    spoiling = &hostile;
    Choose("JourneyLevelCategoryButton");
    Choose("WeeklyCategoryButton");
    Choose("FriendsTab");
    Choose("LeagueTab");
    player->Wait(25);  // past the week's cache
    Choose("JourneyLevelCategoryButton");
    Choose("WeeklyCategoryButton");
    player->Wait(2);

    spoiling = nullptr;
    player->Wait(25);
    Choose("JourneyLevelCategoryButton");
    Choose("WeeklyCategoryButton");
    player->Wait(3);
    EXPECT_FALSE(Shows(Localization::Translate("Msg/LeaderboardUnavailable")));
    ASSERT_NE(Page().PinnedRow(), nullptr);
    EXPECT_LE(Page().PinnedRow()->CurrentRank(), 8);
    EXPECT_FALSE(Page().IsRankAnimationRunning()) << "a climb of any length ends";
  }
  player->TapWhenReady("HomeTab");
  player->Until("Menu", 3);
}

/// The default leagues, served.
constexpr const char* kLeagues = R"({"weeklySettings":{"isEnabled":true,"showGlobal":true,"maxRankToReward":3,
  "rewardTiers":[{"rankFrom":1,"rankTo":1,"gemAmount":1000},{"rankFrom":2,"rankTo":2,"gemAmount":700},
                 {"rankFrom":3,"rankTo":3,"gemAmount":500}],
  "useSegments":true,"segments":[
  {"segmentName":"GrandMaster","minRank":1,"maxRank":1,"rewards":{"gemAmount":1000,"removeLetterAmount":3,"revealLetterAmount":3,"shardAmount":30}},
  {"segmentName":"Master","minRank":2,"maxRank":2,"rewards":{"gemAmount":700,"removeLetterAmount":2,"revealLetterAmount":2,"shardAmount":20}},
  {"segmentName":"WordMaster","minRank":3,"maxRank":3,"rewards":{"gemAmount":500,"removeLetterAmount":1,"revealLetterAmount":1,"shardAmount":10}},
  {"segmentName":"TopWordsmiths","minRank":4,"maxRank":10,"rewards":{"gemAmount":300,"removeLetterAmount":0,"revealLetterAmount":0,"shardAmount":7}},
  {"segmentName":"WordSeekers","minRank":11,"maxRank":20,"rewards":{"gemAmount":200,"removeLetterAmount":0,"revealLetterAmount":0,"shardAmount":5}},
  {"segmentName":"WordApprentices","minRank":21,"maxRank":50,"rewards":{"gemAmount":100,"removeLetterAmount":0,"revealLetterAmount":0,"shardAmount":3}}]}})";

// With leagues on, fifty rows stand in six cards of 1, 1, 1, 7, 10 and 30; with native ads on, the player first in a
// second session sees ad rows above rows 15, 32 and 49, and none once the ads are removed.
TEST_F(LeaderboardsJourneyTest, LeaguesHoldTheirRanksAndAdRowsStandAwayFromThePlayer) {
  Prefs::DeleteKey("IsAdPurchased");
  player->device.Backend().Run("set-config", {"leaderboard_config", Json::Parse(kLeagues).Dump()});
  player->device.Backend().Run("set-config", {"ads_config", R"({"enableNativeLeaderboardAd":true})"});
  player->device.Backend().Run("seed-players", {"80"});
  OpenMenu();
  player->device.Backend().Run("set-score", {Pelm::Core::PelmServices::UserInfo().uuid, "GlobalWeekly2", "5000"});
  player->device.Restart();
  OpenTheBoards();
  player->Wait(5);

  ASSERT_EQ(Page().Segments().size(), 6u);
  const int sizes[] = {1, 1, 1, 7, 10, 30};
  for (int league = 0; league < 6; ++league) {
    int rows = 0;
    for (const Node* child : Page().Segments()[league]->CardsPlacement().Children())
      rows += child->Get<LeaderboardElement>() ? 1 : 0;
    EXPECT_EQ(rows, sizes[league]) << "league " << league;
  }
  std::vector<int> above;
  for (const NativeLeaderboardAd* ad : Page().AdRows()) {
    if (!ad->IsShown()) continue;
    const Node& node = ad->GetNode();
    const Node& next = node.Parent()->Child(node.SiblingIndex() + 1);
    above.push_back(next.Get<LeaderboardElement>()->CurrentRank());
  }
  EXPECT_EQ(above, (std::vector<int>{15, 32, 49}));

  Prefs::SetInt("IsAdPurchased", 1);
  player->TapWhenReady("HomeTab");
  OpenTheBoards();
  player->Wait(2);
  EXPECT_TRUE(std::ranges::none_of(Page().AdRows(), [](const NativeLeaderboardAd* ad) { return ad->IsShown(); }));
}

// Offline, the boards say so, with no countdown of a week that no board has told (it read 00:00:00, a week over); the
// next request with the backend back shows the board with the scores of the wins, and the days left of its week.
TEST_F(LeaderboardsJourneyTest, OfflineTheBoardsSaySoAndWinsStillPay) {
  OpenMenu();
  player->device.SetOnline(false);
  const int coins = StoredBalance("Coin");
  WinAJourneyLevel();
  EXPECT_GT(StoredBalance("Coin"), coins);
  OpenTheBoards();
  EXPECT_TRUE(Shows(Localization::Translate("Msg/LeaderboardUnavailable")));
  const Node& countdown = *Scenes::Root()->FindDescendant("WeeklyTimer");
  EXPECT_FALSE(countdown.IsActiveInHierarchy()) << countdown.FindDescendant("WeeklyTimerText")->Get<Label>()->Text();
  player->device.SetOnline(true);
  player->Wait(5);
  Choose("JourneyLevelCategoryButton");
  Choose("WeeklyCategoryButton");
  EXPECT_FALSE(Shows(Localization::Translate("Msg/LeaderboardUnavailable")));
  EXPECT_TRUE(std::ranges::any_of(Page().Rows(), [](const LeaderboardElement* row) { return row->IsPlayer(); }));
  EXPECT_TRUE(countdown.IsActiveInHierarchy());
  EXPECT_THAT(countdown.FindDescendant("WeeklyTimerText")->Get<Label>()->Text(), testing::EndsWith(" D"));
}

}  // namespace
}  // namespace Brackenhold::Testing
