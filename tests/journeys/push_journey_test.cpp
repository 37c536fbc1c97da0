// Push on the real game: the device registers itself with the local backend at the first start, and a push sent to
// the player reaches the game while it is in front.
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "backend/push/push.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

class PushJourneyTest : public JourneyTest {
 protected:
  std::vector<Json> Devices() { return player->device.Backend().Db().Rows("SELECT * FROM push_devices"); }
  int Registrations() {
    return player->device.Backend().Db().Row("SELECT count(*) AS n FROM push_registrations")["n"].AsInt().value_or(0);
  }
};

TEST_F(PushJourneyTest, AFreshEnglishDeviceRegistersOnceAndAPushReachesTheGameInFront) {
  player->TapWhenReady("EnglishButton");
  player->Until("Menu");
  const std::string recordKey = Pelm::Core::UserPrefs::GetKeysPrefix() + "push_registration";
  player->Until([&] { return !StoredRecord(recordKey).IsNull(); }, "the push registration");
  const Json device = Devices().front();
  EXPECT_EQ(device["platform"].AsString(), "Android");
  EXPECT_EQ(device["language"].AsString(), "en");
  EXPECT_EQ(device["muted"].AsString(), "[]");
  EXPECT_EQ(device["groups"].AsString(), R"(["friends","rewards","competition","news"])");
  const Json record = StoredRecord(recordKey);
  EXPECT_EQ(record["confirmed"].AsBool(), true);
  EXPECT_EQ(record["token"], device["token"]);

  EXPECT_EQ(Registrations(), 1);
  player->device.Restart();
  player->Until("Menu");
  player->Wait(10);
  EXPECT_EQ(Registrations(), 1) << "nothing changed, so nothing is sent again";

  int heard = 0;
  Pelm::Push::Push::OnMessageReceived().Add({this, [&] { ++heard; }});
  const std::string uuid = Pelm::Core::PelmServices::UserInfo().uuid;
  player->device.Backend().Run("push", {uuid, "friend_request"});
  player->Until([&] { return heard > 0; }, "the push");
  player->Wait(12);
  EXPECT_EQ(heard, 1);
}

// A device whose player links an account that belongs to another player becomes that player's device: pushes to the
// player it was no longer reach it, and those to the account's player do.
TEST_F(PushJourneyTest, AfterALinkToAnotherPlayersAccountPushesToTheFirstPlayerNoLongerArrive) {
  const std::string accountPlayer = AnAccountPlayedOnAnotherPhone();
  player->Until("Menu");
  const std::string recordKey = Pelm::Core::UserPrefs::GetKeysPrefix() + "push_registration";
  player->Until([&] { return !StoredRecord(recordKey).IsNull(); }, "B's push registration");
  const std::string firstPlayer = Pelm::Core::PelmServices::UserInfo().uuid;
  ASSERT_NE(firstPlayer, accountPlayer);
  LinkGoogle();
  player->Until([&] { return Pelm::Core::PelmServices::UserInfo().uuid == accountPlayer; }, "the account's player");
  player->Wait(5);

  int heard = 0;
  Pelm::Push::Push::OnMessageReceived().Add({this, [&] { ++heard; }});
  player->device.Backend().Run("push", {firstPlayer, "friend_request"});
  player->Wait(12);
  EXPECT_EQ(heard, 0) << "the player this device was";
  player->device.Backend().Run("push", {accountPlayer, "friend_request"});
  player->Until([&] { return heard > 0; }, "a push to the account's player", 20);
}

}  // namespace
}  // namespace Brackenhold::Testing
