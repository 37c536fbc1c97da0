// The quests as a player meets them: they open at Journey level 11, a won level finishes the easy one, the tab's
// button counts it, and its claim pays once.
#include "engine/core/date_time.h"
#include "journeys/economy_journey_test.h"

namespace Brackenhold::Testing {
namespace {

using testing::Contains;
using testing::Not;

/// On 2026-11-17 at Journey level 11, with the day's quests stored: one win, three wins and five wins.
class QuestJourneyTest : public EconomyJourneyTest {
 protected:
  QuestJourneyTest() {
    player->device.Clock().SetUtcTicks(DateTime(2026, 11, 17, 9, 0, 0, TimeKind::Utc).Ticks());
    AtJourneyLevel(11);
    SetBalance("Coin", 300);
    Prefs::SetString("Quests", R"({"quests":[)"
                               R"({"questId":"win_1","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_3","assignedDate":"2026-11-17"},)"
                               R"({"questId":"win_5","assignedDate":"2026-11-17"}]})");
  }
};

TEST_F(QuestJourneyTest, AWonLevelShowsOnTheTabsBadgeAndItsClaimPaysOnce) {
  OpenJourney();
  Guess(Answer());
  player->Until("JourneyWinView", 6);
  player->TapWhenReady("HomeButton");
  OpenMenu();
  EXPECT_THAT(OnScreen::Texts(), Contains("1")) << "the badge counts the quest ready to claim";
  const int coins = StoredBalance("Coin");

  player->Tap("QuestsTab");
  player->Wait(1);
  EXPECT_THAT(OnScreen::Texts(), Contains("1/1"));
  player->TapWhenReady("ClaimButton");
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), coins + 30);
  EXPECT_THAT(OnScreen::Buttons(), Not(Contains("ClaimButton"))) << "the card shows its check mark instead";

  player->Tap("HomeTab");
  player->Wait(0.5);
  player->Tap("QuestsTab");
  player->Wait(1);
  EXPECT_EQ(StoredBalance("Coin"), coins + 30);
}

}  // namespace
}  // namespace Brackenhold::Testing
