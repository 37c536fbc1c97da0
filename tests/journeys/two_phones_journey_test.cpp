#include "backend/core/pelm_services.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "journeys/journey_test.h"
#include "local_backend/backend.h"

namespace Brackenhold::Testing {
namespace {

constexpr std::int64_t kDaySeconds = 24 * 60 * 60;

class TwoPhonesJourneyTest : public JourneyTest {
 protected:
  /// Counts this phone's token refreshes and the calls that the backend refused for their token.
  void CountTheTokenAnswers() {
    player->device.server = [this, serve = player->device.server](const HttpRequest& request) {
      HttpReply reply = serve(request);
      if (Text::Contains(request.url, "/users/refreshtoken/")) ++refreshes;
      if (reply.status == 401 && Text::Contains(reply.body, "BAD_TOKEN")) ++refused;
      return reply;
    };
  }

  int refreshes = 0;
  int refused = 0;
};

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

// This phone spends three days in the background, which moves the backend's time for every phone; another phone then
// starts for the first time with its clock on that day. The three days count once, so this phone's tokens stay good:
// back in front it refreshes once, and after the other phone's start none of its calls is refused, its next start's
// included, and both play on signed in.
TEST_F(TwoPhonesJourneyTest, ThreeDaysAwayAndAPhoneStartedOnThatDayCountTheDaysOnce) {
  BeAnEnglishPlayerPastTheLessons();
  const DateTime start = DateTime::FromTicks(player->device.Clock().UtcTicks());
  SecondPhone& other =
      OpenSecondPhone(2, {"--now", start.AddSeconds(static_cast<double>(3 * kDaySeconds) + 60).ToString()});
  player->Until("Menu");
  player->Until([] { return Pelm::Core::PelmServices::Ready(); }, "a signed-in player");
  CountTheTokenAnswers();

  player->Background(static_cast<double>(3 * kDaySeconds));
  player->Wait(5);
  const std::int64_t back = player->device.Backend().Now();
  EXPECT_EQ(back, DateTime::FromTicks(player->device.Clock().UtcTicks()).ToUnixSeconds())
      << "the backend's time is this phone's clock";
  EXPECT_EQ(refreshes, 1) << "the token that aged three days is refreshed once";

  other.Run("until Menu");
  other.Run("wait 10");
  EXPECT_LT(player->device.Backend().Now(), back + 90) << "the other phone's start does not count the days again";
  player->device.Restart();  // the player comes back to the game, which signs in with the tokens it holds
  player->Until("Menu");
  player->Wait(30);
  EXPECT_EQ(refused, 0) << "no call of this phone's is refused for its token";
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(Pelm::Core::PelmServices::Ready());
  EXPECT_EQ(std::ranges::count(player->device.Backend().Run("list-players"), '\n'), 2) << "both signed in";
}

}  // namespace
}  // namespace Brackenhold::Testing
