/*
 * Builds the table of screens by passing one empty ScreenTable through each area's Add function in
 * turn and returning it by value. A new area needs its call here, or its ids get no builder.
 */
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

Ui::ScreenTable GameScreens() {
  Ui::ScreenTable screens;
  AddKitScreens(screens);
  AddGameScreens(screens);
  AddBoardScreens(screens);
  AddEffectsScreens(screens);
  AddKeyboardScreens(screens);
  AddAppScreens(screens);
  AddFeedbackScreens(screens);
  AddAdsScreens(screens);
  AddTutorialScreens(screens);
  AddShopScreens(screens);
  AddMosaicScreens(screens);
  AddDailyScreens(screens);
  AddProfileScreens(screens);
  AddCloudSaveScreens(screens);
  AddNotificationsScreens(screens);
  AddDuelScreens(screens);
  AddLeaderboardScreens(screens);
  return screens;
}

}  // namespace Brackenhold
