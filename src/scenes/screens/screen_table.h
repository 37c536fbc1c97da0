// Every panel, popup and toast that a scene can open. Each area lists its own in a file beside this one, a line each:
//
//   screens.panels.Add(LurbinPanelIds::PAUSEVIEW, BuildPauseView);
//   screens.messagePopups.Add(MessagePopupIds::PIVOTPOPUP, BuildPivotPopup);
#pragma once

#include "ui/framework/panel_database.h"

namespace Brackenhold {

using Ui::LurbinPanelIds;
using Ui::MessagePopupIds;

Ui::ScreenTable GameScreens();

void AddKitScreens(Ui::ScreenTable& screens);
void AddGameScreens(Ui::ScreenTable& screens);
void AddBoardScreens(Ui::ScreenTable& screens);
void AddEffectsScreens(Ui::ScreenTable& screens);
void AddKeyboardScreens(Ui::ScreenTable& screens);
void AddAppScreens(Ui::ScreenTable& screens);
void AddFeedbackScreens(Ui::ScreenTable& screens);
void AddAdsScreens(Ui::ScreenTable& screens);
void AddTutorialScreens(Ui::ScreenTable& screens);
void AddShopScreens(Ui::ScreenTable& screens);
void AddMosaicScreens(Ui::ScreenTable& screens);
void AddDailyScreens(Ui::ScreenTable& screens);
void AddProfileScreens(Ui::ScreenTable& screens);
void AddCloudSaveScreens(Ui::ScreenTable& screens);
void AddNotificationsScreens(Ui::ScreenTable& screens);
void AddDuelScreens(Ui::ScreenTable& screens);
void AddLeaderboardScreens(Ui::ScreenTable& screens);

/// The Marathon win with the leaderboards' button on it.
Ui::VexaPanel& BuildMarathonWinViewWithLeaderboard(Node& parent);

}  // namespace Brackenhold
