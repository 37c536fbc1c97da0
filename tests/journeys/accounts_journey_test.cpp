// The accounts of the real game: the anonymous player at first start, and a Google account linked to it, as the
// profile's account area will ask for it.
#include "backend/core/authentication/authentication_manager.h"
#include "backend/core/pelm_services.h"
#include "journeys/journey_test.h"

namespace Brackenhold::Testing {
namespace {

using Authentication::AuthenticationManager;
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
  EXPECT_EQ(CountLogged("sam.rivers"), 0);
  EXPECT_EQ(CountLogged("eyJ"), 0);
}

}  // namespace
}  // namespace Brackenhold::Testing
