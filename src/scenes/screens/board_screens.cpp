#include "app/feedback/views/feedback_buttons.h"
#include "app/settings/settings_container.h"
#include "game/board/views/failed_view.h"
#include "game/board/views/hard_mode_guide_view.h"
#include "game/board/views/journey_win_view.h"
#include "game/board/views/marathon_save_streak_view.h"
#include "game/board/views/marathon_win_view.h"
#include "game/board/views/no_coin_view.h"
#include "game/board/views/no_guess_view.h"
#include "game/board/views/no_heart_view.h"
#include "game/board/views/pause_view.h"
#include "game/board/views/restore_streak_view.h"
#include "game/board/views/tutorial_view.h"
#include "scenes/screens/screen_table.h"

namespace Brackenhold {
namespace {

/// The pause panel lists two of the app's own settings among the board's: the haptics switch after the hard-mode
/// switch, and the feedback entries at the end.
Ui::VexaPanel& BuildPauseViewWithAppSettings(Node& parent) {
  Game::Board::PauseView& pause = Game::Board::BuildPauseView(parent);
  Node& list = pause.SettingsList();
  App::AddHapticRow(list).GetNode().SetSiblingIndex(1);
  App::AddFeedbackEntries(list, App::FeedbackSource::Pause);
  return pause;
}

}  // namespace

void AddBoardScreens(Ui::ScreenTable& screens) {
  using namespace Game::Board;
  // The views around a round. Each is built when it is asked for and destroyed when it closes.
  screens.panels.Add(LurbinPanelIds::JOURNEYWINVIEW, BuildJourneyWinView);
  screens.panels.Add(LurbinPanelIds::MARATHONWINVIEW, BuildMarathonWinViewWithLeaderboard);
  screens.panels.Add(LurbinPanelIds::JOURNEYFAILEDVIEW, BuildJourneyFailedView);
  screens.panels.Add(LurbinPanelIds::MARATHONFAILEDVIEW, BuildMarathonFailedView);
  screens.panels.Add(LurbinPanelIds::NOGUESSVIEW, BuildNoGuessView);
  screens.panels.Add(LurbinPanelIds::MARATHONSAVESTREAK, BuildMarathonSaveStreakView);
  screens.panels.Add(LurbinPanelIds::MARATHONRESTORESTREAK, BuildRestoreStreakView);
  screens.panels.Add(LurbinPanelIds::NOHEARTVIEW, BuildNoHeartView);
  screens.panels.Add(LurbinPanelIds::NOCOINVIEW, BuildNoCoinView);
  screens.panels.Add(LurbinPanelIds::PAUSEVIEW, BuildPauseViewWithAppSettings);
  screens.panels.Add(LurbinPanelIds::HARDMODEGUIDEVIEW, BuildHardModeGuideView);
  screens.panels.Add(LurbinPanelIds::TUTORIALVIEW, BuildTutorialView);
}

}  // namespace Brackenhold
