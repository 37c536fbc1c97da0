// Duels from the home's entry: its lock and unlock, the lobby it opens, and two players on one backend.
#include <filesystem>
#include <functional>

#include "backend/core/pelm_services.h"
#include "drive/commands.h"
#include "duels/hub/duel_hub.h"
#include "duels/ui/duel_hearts.h"
#include "engine/core/text.h"
#include "engine/localization/localization.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/text_field.h"
#include "journeys/duel_journey.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

using OnScreen::IsOpen;

class DuelsJourneyTest : public DuelJourneyTest {
 protected:
  static Node& Named(std::string_view name) { return *Handle<Node>(Scenes::Root()->FindDescendant(name)); }
  static bool EntryLocked() { return Named("DuelsButton").FindDescendant("Lock")->IsActiveInHierarchy(); }

  /// Wins the running Journey level; a feature that the win opens is announced on the board.
  void WinTheLevel(std::string_view announcement = {}) {
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    player->Until([] { return OnScreen::Reaches("SubmitButton"); }, "the board");
    player->Guess(commands.Run("answer")["word"].ToString());
    // After the features that open at the same level, each announced in its turn.
    if (!announcement.empty()) player->Until([&] { return Shows(announcement); }, "the announcement", 10);
    player->Until("JourneyWinView");
    player->TapWhenReady("HomeButton");
    player->Until("Menu");
  }

  /// That phone opens a room and shares its invite, and this phone's player is signed in on its menu: the room's code.
  std::string ARoomSharedBy(SecondPhone& other) {
    StartANewDuelOn(other);
    other.Run("press InviteButton");
    other.Run("wait 1");
    const std::string code = RoomCodeIn(SharedOn(other));
    player->Until("Menu");
    player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
    return code;
  }

  Drive::Commands commands{*player, 1};
};

TEST_F(DuelsJourneyTest, TheEntryOpensAtItsLevelAndTheLobbyAsksForANameUntilOneIsChosen) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(1);
  SwitchDuelsOn();
  player->Until("Menu");
  player->Wait(3);
  EXPECT_TRUE(EntryLocked()) << "below the unlock level";
  EXPECT_FALSE(OnScreen::Reaches("DuelsButton") && !EntryLocked());

  WinTheLevel("Duels are open!");
  player->Until([] { return !EntryLocked(); }, "the entry's unlock", 10);
  EXPECT_EQ(Prefs::GetInt("Duels.Analytics.Unlocked"), 1);
  EXPECT_TRUE(Shows("Connecting…") || Shows("Duel your friends"));
  player->Until([] { return Shows("Duel your friends"); }, "the lobby's first read", 20);

  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
  player->Until("ChangeNameView");
  EXPECT_EQ(std::ranges::count(OnScreen::Texts(), std::string("Nothing here yet")), 2);
  player->TapWhenReady("SaveButton");
  player->Wait(1);
  EXPECT_FALSE(IsOpen("ChangeNameView"));
  player->TapWhenReady("CloseButton");
  player->Wait(1);
  EXPECT_FALSE(IsOpen("DuelsLobbyView"));

  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
  player->Wait(1);
  EXPECT_FALSE(IsOpen("ChangeNameView")) << "a name was chosen";
  player->Shot(DataFolder() / "lobby.png");
}

// A new player's name is the one the server made up; the lobby's sheet shows it, and the tap on the field selects it,
// so that what the player types is their name, in either language, instead of one added to the server's.
TEST_F(DuelsJourneyTest, TheNameTypedOnTheLobbysSheetReplacesTheOneTheServerGave) {
  for (const bool persian : {false, true}) {
    if (persian) UsePhone({.dataFolder = DataFolder().parent_path() / "persian"});
    ReadyToDuel(persian);
    Prefs::SetInt("Profile.NameChosen", 0);
    OpenTheLobby();
    player->Until("ChangeNameView");
    player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
    const std::string given = Pelm::Core::PelmServices::UserInfo().name;
    const auto& field = *Named("NameInput").Get<TextField>();
    EXPECT_EQ(field.Text(), given);
    player->Tap("NameInput");
    EXPECT_TRUE(field.IsAllSelected());
    const std::string name = persian ? "مینا" : "Mina 7";
    player->Type(name);
    EXPECT_EQ(field.Text(), name);
    player->TapWhenReady("SaveButton");
    player->Until([] { return !IsOpen("ChangeNameView"); }, "the name saved", 5);
    player->Until([&] { return Pelm::Core::PelmServices::UserInfo().name == name; }, "the server's record", 10);
  }
}

// Switched off, duels ask the server nothing; on, the lobby list is read at the menu, every 10 s while the lobby is
// shown, never while it is hidden or the game is away, and once when the game comes back to a stale copy.
TEST_F(DuelsJourneyTest, SwitchedOffDuelsAskNothingAndTheLobbyIsReadOnlyWhileItIsShown) {
  BeAnEnglishPlayerPastTheLessons();
  AtJourneyLevel(6);
  Prefs::SetInt("Profile.NameChosen", 1);
  player->device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":false})"});
  int matchesAsked = 0;
  std::vector<double> listReads;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    if (Text::Contains(request.url, "/api/matches/")) ++matchesAsked;
    if (request.method == "GET" && Text::Contains(Text::Split(request.url, "?").front(), "/api/matches/v1/") &&
        Text::Split(request.url, "?").front().ends_with("/api/matches/v1/")) {
      listReads.push_back(player->device.Clock().MonotonicSeconds());
    }
    return serve(request);
  };
  player->Until("Menu");
  player->Wait(120);
  EXPECT_EQ(matchesAsked, 0) << "two minutes with duels off";
  player->TapWhenReady("DuelsButton");
  player->Until([] { return Shows("Coming soon!"); }, "the entry's answer", 3);
  EXPECT_FALSE(IsOpen("DuelsLobbyView"));

  SwitchDuelsOn();
  player->device.Restart();
  player->Until("Menu");
  player->Until([&] { return !listReads.empty(); }, "the read at the menu", 20);
  player->Wait(5);
  EXPECT_EQ(listReads.size(), 1U);

  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
  const std::size_t opened = listReads.size();
  player->Wait(35);
  const std::vector<double> whileShown(listReads.begin() + static_cast<std::ptrdiff_t>(opened), listReads.end());
  EXPECT_GE(whileShown.size(), 3U);
  EXPECT_LE(whileShown.size(), 4U);
  for (std::size_t read = 1; read < whileShown.size(); ++read) {
    EXPECT_NEAR(whileShown[read] - whileShown[read - 1], 10, 2) << "read " << read;
  }

  player->TapWhenReady("CloseButton");
  player->Wait(1);
  const std::size_t hidden = listReads.size();
  player->Wait(40);
  EXPECT_EQ(listReads.size(), hidden) << "nothing while the lobby is hidden";
  // Away for longer than an empty lobby's copy lasts, with the clocks a phone keeps running meanwhile.
  player->Background(0, true);
  player->device.Clock().Advance(700);
  player->device.MoveClock(700, true);
  EXPECT_EQ(listReads.size(), hidden) << "nothing while the game is away";
  player->Background(0);
  player->Wait(5);
  EXPECT_EQ(listReads.size(), hidden + 1) << "once on coming back to a copy gone stale";
}

TEST_F(DuelsJourneyTest, ACancelledInviteGivesItsHeartBackAndItsCardGoes) {
  ReadyToDuel();
  InviteFromTheLobby();
  EXPECT_EQ(StoredBalance("Heart"), 3);
  EXPECT_EQ(Duels::Ui::DuelHearts::List(Duels::Ui::DuelHearts::PaidKey).size(), 1u);
  player->Until([] { return OnScreen::Reaches("DeleteButton"); }, "the waiting room's card");
  EXPECT_TRUE(ShowsText("Your friend"));
  // Nothing to play until the friend is in: the room waits among their turns, and the home counts no turn of this.
  EXPECT_TRUE(OnScreen::TapPointOf("TheirTurn/DeleteButton"));
  EXPECT_FALSE(OnScreen::TapPointOf("YourTurn/DeleteButton"));
  EXPECT_EQ(Duels::DuelHub::YourTurnCount(), 0);
  player->Tap("DeleteButton");
  player->Until("ConfirmView");
  EXPECT_TRUE(Shows("Cancel your invite? You get your heart back."));
  player->TapWhenReady("ConfirmButton");
  player->Until([] { return !OnScreen::Reaches("DeleteButton"); }, "the card's end", 10);
  player->Until([] { return StoredBalance("Heart") == 4; }, "the heart back", 10);
  player->Wait(3);
  EXPECT_EQ(StoredBalance("Heart"), 4) << "given back once";
  EXPECT_FALSE(ShowsText("Your friend"));
}

// The room's player waits in the lobby: the friend's join comes as a turn's toast with the duel's card, and the card
// opens the duel's picker under it. The toast told of this duel, so it leaves as the duel opens instead of covering the
// picker's offers for the rest of its stay.
TEST_F(DuelsJourneyTest, AToastAboutADuelLeavesAsThePlayerOpensThatDuel) {
  ReadyToDuel();
  SecondPhone& other = BothOnTheirMenus();
  JoinOn(other, InviteFromTheLobby());
  const std::string toast = Localization::Translate("Duels/Toast/YourTurn");
  player->Until([&] { return Shows(toast) && OnScreen::Reaches("YourTurn/OpenButton"); }, "the toast and the card", 15);
  player->TapWhenReady("YourTurn/OpenButton");
  player->Until([] { return OnScreen::Reaches("MediumButton"); }, "the duel's picker", 2);
  const double left = player->Until([&] { return !Shows(toast); }, "the toast's leave", 3);
  EXPECT_LT(left, 0.5) << "it slides out as the picker opens";
}

TEST_F(DuelsJourneyTest, TheOpponentsNameStaysLettersAndANudgeWaitsItsFourHours) {
  ReadyToDuel();
  SecondPhone& other = OpenSecondPhone();
  const std::string code = ARoomSharedBy(other);
  // Another client may name its player anything; the card draws it as it stands.
  player->device.Backend().Run("rename", {OtherPlayer(), "<b><size=300%>Zed"});

  JoinHere(code);
  player->Until([] { return Shows("<b><size=300%>Zed"); }, "the opponent's name, literally", 10);
  // The joiner picks first: their home's entry counts the duel that waits for their word.
  other.Run("press CloseButton");
  const auto counted = [&] { return Text::Contains(other.Run("screen")["texts"].Dump(), "Your turn in 1 match"); };
  for (int second = 0; second < 15 && !counted(); ++second) other.Run("wait 1");
  EXPECT_TRUE(counted()) << "the room, once joined";
  // The joined duel opens on its waiting summary while the other player picks; back to the lobby's card.
  player->TapWhenReady("NextButton");
  player->Wait(1);

  // The other player picks first; from 4 hours into that turn this one may nudge. The phone lies aside meanwhile.
  player->Background(8400);
  player->Wait(3);
  player->TapWhenReady("RefreshButton");
  player->Wait(2);
  EXPECT_TRUE(Shows("2h"));
  player->Tap("NudgeButton");
  player->Wait(0.2);
  EXPECT_TRUE(Shows("You can nudge again in 2h"));

  player->Background(7200);
  player->Wait(3);
  player->Tap("NudgeButton");
  player->Tap("NudgeButton");
  player->Wait(1);
  EXPECT_TRUE(Shows("Nudge sent"));
  const std::string log = player->device.Backend().Run("matches-log", {Pelm::Core::PelmServices::UserInfo().uuid});
  EXPECT_EQ(
      std::ranges::count_if(Text::Lines(log), [](const std::string& line) { return Text::Contains(line, "/nudge/"); }),
      1)
      << log;
}

// A phone whose clock runs three days behind the server's still counts the nudge's wait from the server's times: the
// card and the toast say four hours, not the seventy-six that the phone's own clock would give.
TEST_F(DuelsJourneyTest, APhoneWhoseClockIsBehindCountsTheNudgesWaitOnTheServersTime) {
  ReadyToDuel();
  player->device.Backend().Run("advance-time", {std::to_string(3 * 86400)});
  JoinHere(ARoomSharedBy(OpenSecondPhone()));
  player->TapWhenReady("NextButton");  // the joined duel's waiting summary, while the other player picks
  player->Until([] { return OnScreen::Reaches("OpenButton"); }, "the lobby's card", 10);
  player->Wait(0.5);
  EXPECT_TRUE(Shows("4h"));
  EXPECT_FALSE(Shows("76h"));
  player->Tap("NudgeButton");
  player->Wait(0.2);
  EXPECT_TRUE(Shows("You can nudge again in 4h"));
}

TEST_F(DuelsJourneyTest, ARefusingBackendShowsTheConnectionFailedAndTheNextMenuEntryReadsAgain) {
  ReadyToDuel();
  bool refusing = true;
  int asked = 0;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    if (!Text::Contains(request.url, "/api/matches/")) return serve(request);
    ++asked;
    return refusing ? HttpReply{.status = 503} : serve(request);
  };
  player->Until("Menu");
  player->Until([] { return Shows("Couldn't connect"); }, "the failed read", 60);
  player->Until([] { return OnScreen::Reaches("DuelsButton"); }, "the menu in front");
  const int before = asked;
  player->Tap("DuelsButton");
  player->Wait(3);
  EXPECT_FALSE(IsOpen("DuelsLobbyView"));
  EXPECT_GT(asked, before) << "a tap after a failed read reads again";
  EXPECT_TRUE(Shows("Couldn't connect")) << "and fails again";

  refusing = false;
  player->TapWhenReady("JourneyButton");
  player->Until("Main");
  GoHomeFromTheBoard();
  player->Until([] { return Shows("Duel your friends"); }, "the entry's recovery", 30);
  EXPECT_GT(asked, before);
  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
}

TEST_F(DuelsJourneyTest, AnEntryThatFailedOfflineComesBackAtATapOnceTheNetworkIsBack) {
  ReadyToDuel(true);
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  commands.Run("restart");
  commands.Run("net off");
  player->Until("Menu");
  player->Until([] { return Shows("اتصال برقرار نشد"); }, "the failed read", 60);
  commands.Run("net on");
  player->Wait(30);
  ASSERT_TRUE(Shows("اتصال برقرار نشد")) << "nothing reads the hidden lobby by itself";
  player->TapWhenReady("DuelsButton");
  player->Until([] { return Shows("با دوستات دوئل کن"); }, "the entry's recovery", 10);
  EXPECT_FALSE(IsOpen("DuelsLobbyView"));
  player->TapWhenReady("DuelsButton");
  player->Until("DuelsLobbyView");
}

TEST_F(DuelsJourneyTest, AGameKilledRightAfterPayingOrRefundingARoomTakesOneHeartAndGivesOneBack) {
  using Duels::Ui::DuelHearts::List;
  ReadyToDuel();
  StartANewDuel();
  player->TapWhenReady("InviteButton");
  KillWhen([] { return !List(Duels::Ui::DuelHearts::PaidKey).empty(); }, "killed-paid");
  player->Until("Menu");
  player->Wait(5);
  EXPECT_EQ(StoredBalance("Heart"), 3) << "one heart for the room";

  OpenTheLobby();
  player->Until([] { return OnScreen::Reaches("DeleteButton"); }, "the waiting room's card");
  player->Tap("DeleteButton");
  player->Until("ConfirmView");
  player->TapWhenReady("ConfirmButton");
  KillWhen([] { return !List(Duels::Ui::DuelHearts::RefundedKey).empty(); }, "killed-refunded");
  player->Until("Menu");
  player->Wait(5);
  EXPECT_EQ(StoredBalance("Heart"), 4) << "one heart back";
}

}  // namespace
}  // namespace Brackenhold::Testing
