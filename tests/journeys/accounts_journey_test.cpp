// The accounts of the real game: the anonymous player at first start, and a Google account linked to it, as the
// profile's account area will ask for it.
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "engine/storage/files.h"
#include "journeys/journey_test.h"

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

}  // namespace
}  // namespace Brackenhold::Testing
