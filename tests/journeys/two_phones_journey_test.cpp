#include "journeys/journey_test.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

using TwoPhonesJourneyTest = JourneyTest;

TEST_F(TwoPhonesJourneyTest, TwoPlayersShareOneBackendAndItsTime) {
  BeAnEnglishPlayerPastTheLessons();
  SecondPhone& other = OpenSecondPhone();
  player->Until("Menu");
  other.Run("until Menu");
  player->Wait(3);
  other.Run("wait 3");
  const std::string players = player->device.Backend().Run("list-players");
  EXPECT_EQ(std::ranges::count(players, '\n'), 2) << players;

  const std::int64_t before = player->device.Backend().Now();
  other.Run("clock 3600");
  EXPECT_GE(player->device.Backend().Now(), before + 3600) << "the other phone's clock moved the backend for both";
  other.Run("clock 7200 device");
  EXPECT_LT(player->device.Backend().Now(), before + 3700);
}

}  // namespace
}  // namespace Brackenhold::Testing
