// The accounts of the real game: the anonymous player at first start, and a Google account linked to it, as the
// profile's account area will ask for it.
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "journeys/duel_journey.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

using Pelm::Core::Authentication::AuthenticationManager;
using AuthType = AuthenticationManager::AuthType;

bool SignedInAs(AuthType type) {
  return AuthenticationManager::SignedInWithToken() && AuthenticationManager::IdentityType() == type;
}

class AccountsJourneyTest : public JourneyTest {};

TEST_F(AccountsJourneyTest, LinkingGoogleKeepsThePlayerAcrossARestartAndLogsNoAccount) {
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  player->Until([] { return SignedInAs(AuthType::Anonymous); }, "the anonymous sign-in");
  const std::string uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  EXPECT_THAT(Prefs::GetString("BH_Authentication_CachedPlayer"), testing::HasSubstr(uuid));

  AuthenticationManager::RegisterNewService(AuthType::Google);
  player->Until([] { return SignedInAs(AuthType::Google); }, "the link");
  EXPECT_EQ(Pelm::Core::PelmServices::UserInfo().uuid, uuid);
  EXPECT_TRUE(AuthenticationManager::UserKnowinglyAuthenticated());

  player->device.Restart();
  player->Until("Menu");
  player->Until([] { return SignedInAs(AuthType::Google); }, "the sign-in with the linked account");
  EXPECT_EQ(Pelm::Core::PelmServices::UserInfo().uuid, uuid);
  // Logged lines also go to analytics, whose stand-ins write down what they were sent.
  const std::string analytics = Files::TryRead(DataFolder() / "journal.jsonl").value_or("");
  EXPECT_THAT(analytics, testing::HasSubstr("Linking user with google"));
  for (const std::string& secret : {std::string("sam.rivers"), std::string("eyJ")}) {
    EXPECT_EQ(CountLogged(secret), 0) << secret;
    EXPECT_THAT(analytics, testing::Not(testing::HasSubstr(secret))) << secret;
  }
}

// A phone whose clock is two hours behind links its account: the provider's token carries the provider's time, which
// the backend takes, where one stamped by the phone's clock had run out an hour before. Offline the provider cannot be
// reached, and the account area says so.
TEST_F(AccountsJourneyTest, APhoneWhoseClockIsTwoHoursBehindLinksItsAccount) {
  OfferGoogle(*player);
  BeAnEnglishPlayerPastTheLessons();
  player->Until("Menu");
  player->Until([] { return SignedInAs(AuthType::Anonymous); }, "the anonymous sign-in");
  const std::string uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  player->device.MoveClock(-2 * 3600.0, false);
  OpenTheAccountArea();

  player->device.SetOnline(false);
  player->TapWhenReady("GoogleLinkButton");
  player->Until([] { return Shows("Check your internet connection."); }, "the offline message", 15);
  EXPECT_FALSE(AuthenticationManager::UserKnowinglyAuthenticated());

  player->device.SetOnline(true);
  player->TapWhenReady("GoogleLinkButton");
  player->Until([] { return SignedInAs(AuthType::Google); }, "the link");
  EXPECT_EQ(Pelm::Core::PelmServices::UserInfo().uuid, uuid);
  EXPECT_EQ(player->device.Backend().Db().Rows("SELECT party FROM links WHERE player = ?", {uuid}).size(), 1U);
  EXPECT_EQ(CountLogged("BAD_ID_TOKEN"), 0);
}

class DeletedAccountJourneyTest : public DuelJourneyTest {};

// The backend deletes the player while the duel lobby is shown: the lobby's refresh registers a new player, and the
// client signs the new player in at once rather than waiting for another module to ask, so the new record comes
// with the registration and the lobby and the friends work again within seconds.
TEST_F(DeletedAccountJourneyTest, APlayerDeletedByTheBackendIsRegisteredAnewAndHasItsServicesWithinSeconds) {
  ReadyToDuel();
  OpenTheLobby();
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  const std::string old = Pelm::Core::PelmServices::UserInfo().uuid;
  int registrations = 0;
  double registeredAt = 0;
  double recordAt = 0;
  int lobbyReads = 0;
  int friendsReads = 0;
  const auto serve = player->device.server;
  player->device.server = [&, serve](const HttpRequest& request) {
    const double now = player->device.Clock().MonotonicSeconds();
    if (Text::Contains(request.url, "/users/register/")) {
      ++registrations;
      registeredAt = now;
    }
    if (registrations > 0 && request.method == "GET" && request.url.ends_with("/api/users/")) recordAt = now;
    HttpReply reply = serve(request);
    const bool answered = registrations > 0 && (reply.status == 200 || reply.status == 304);
    lobbyReads += answered && Text::Contains(request.url, "/api/matches/v1/?") ? 1 : 0;
    friendsReads += answered && Text::Contains(request.url, "/friend-requests/?list=friends") ? 1 : 0;
    return reply;
  };
  player->device.Backend().Run("delete-player", {old});
  player->Until(
      [&] {
        const std::string& uuid = Pelm::Core::PelmServices::UserInfo().uuid;
        return Pelm::Core::PelmServices::Ready() && !uuid.empty() && uuid != old;
      },
      "the new player's record", 15);
  EXPECT_EQ(registrations, 1);
  EXPECT_LT(recordAt - registeredAt, 1.0) << "the new player's record is asked for with the registration";
  player->Until([&] { return lobbyReads > 0 && friendsReads > 0; }, "the lobby and the friends read anew", 5);

  const int before = lobbyReads;
  player->TapWhenReady("RefreshButton");
  player->Until([&] { return lobbyReads > before; }, "the lobby's refresh for the new player", 5);
  EXPECT_TRUE(OnScreen::IsOpen("DuelsLobbyView"));
}

}  // namespace
}  // namespace Brackenhold::Testing
