#include "meta/daily/views/daily_challenge_calendar_menu_auto_opener.h"

#include "game/menu/menu_events.h"
#include "meta/daily/daily_challenge_calendar_open_source.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Daily {

void DailyChallengeCalendarMenuAutoOpener::OnStarted() {
  if (!Game::openDailyChallengeCalendarOnMenuVariable->Value()) return;
  Game::openDailyChallengeCalendarOnMenuVariable->SetValue(false);
  // A frame later, so that the menu's own panels are in place first.
  CallLater(0, {this, &DailyChallengeCalendarMenuAutoOpener::OpenCalendar});
}

void DailyChallengeCalendarMenuAutoOpener::OpenCalendar() {
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::DAILYCHALLENGECALENDARVIEW, DailyChallengeCalendarOpenSource::FromGameplay});
}

}  // namespace Brackenhold::Meta::Daily
