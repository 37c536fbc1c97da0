#include "meta/daily/quests/views/claim_quest_streak_reward_view.h"
#include "meta/daily/quests/views/quest_in_game_notif_view.h"
#include "meta/daily/quests/views/quest_in_game_view.h"
#include "meta/daily/quests/views/quest_prize_view.h"
#include "meta/daily/quests/views/quest_refresh_view.h"
#include "meta/daily/views/daily_challenge_calendar_view.h"
#include "meta/daily/views/daily_challenge_failed_view.h"
#include "meta/daily/views/daily_challenge_win_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {

void AddDailyScreens(Ui::ScreenTable& screens) {
  using namespace Meta::Daily;
  // The calendar is made once and kept; the result views add their contents at every show, and are not.
  screens.panels.Add(LurbinPanelIds::DAILYCHALLENGECALENDARVIEW,
                     [](Node& parent) -> Ui::VexaPanel& { return BuildDailyChallengeCalendarView(parent); },
                     {.keepLoaded = true});
  screens.panels.Add(LurbinPanelIds::DAILYCHALLENGEWINVIEW, BuildDailyChallengeWinView);
  screens.panels.Add(LurbinPanelIds::DAILYCHALLENGEFAILEDVIEW, BuildDailyChallengeFailedView);
  // Its rewards are added at every show.
  screens.panels.Add(LurbinPanelIds::CLAIMQUESTSTREAKREWARDVIEW, BuildClaimQuestStreakRewardView);
  screens.panels.Add(LurbinPanelIds::QUESTREFRESHVIEW, BuildQuestRefreshView);
  screens.panels.Add(LurbinPanelIds::QUESTPRIZEINFOVIEW, BuildQuestPrizeView);
  // Built afresh at every show: it adds its cards then and never removes them.
  screens.panels.Add(LurbinPanelIds::QUESTINGAMEVIEW, BuildQuestInGameView);
  screens.messagePopups.Add(MessagePopupIds::QUESTINGAMENOTIFVIEW, BuildQuestInGameNotifView);
}

}  // namespace Brackenhold
