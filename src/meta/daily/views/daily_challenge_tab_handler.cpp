/*
 * Switches between the calendar and the badge album by turning one content node on and the other
 * off, and colours the tab buttons to match. Returning to the calendar starts a routine that
 * redraws its badge strip on the next frame. Deactivation stops that routine and undoes the setup,
 * so the next activation starts on the calendar again.
 */
#include "meta/daily/views/daily_challenge_tab_handler.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"

namespace Brackenhold::Meta::Daily {

void DailyChallengeTabButton::Initialize(bool isActive, Callback onClickAction) {
  if (!_wiring.button || !_wiring.background) return Log::Error("DailyChallengeTabButton is not properly assigned.");
  // A second Initialize replaces the old callback; without this the button would run both.
  if (_onClickAction) _wiring.button->onClick.Remove(_onClickAction);
  _onClickAction = std::move(onClickAction);
  if (_onClickAction) _wiring.button->onClick.Add(_onClickAction);
  SetActiveState(isActive);
}

void DailyChallengeTabButton::SetActiveState(bool isActive) {
  if (_wiring.background) {
    _wiring.background->SetColor(isActive ? _wiring.activeBackgroundColor : _wiring.deactiveBackgroundColor);
  }
}

void DailyChallengeTabButton::Deinitialize() {
  if (_wiring.button && _onClickAction) _wiring.button->onClick.Remove(_onClickAction);
  _onClickAction = {};
}

void DailyChallengeTabHandler::Initialize() {
  // Both OnActivated and OnStarted come here, and the flag lets only the first do the work.
  if (_initialized) return;
  _wiring.calendarTabButton.Initialize(true, {this, &DailyChallengeTabHandler::ShowCalendarTab});
  _wiring.badgeTabButton.Initialize(false, {this, &DailyChallengeTabHandler::ShowBadgeTab});
  ShowCalendarTab();
  // Set after ShowCalendarTab, so that the opening call shows the tab without scheduling a redraw.
  _initialized = true;
}

void DailyChallengeTabHandler::ShowCalendarTab() {
  _wiring.calendarTabContent.SetActive(true);
  _wiring.badgeTabContent.SetActive(false);
  _wiring.calendarTabButton.SetActiveState(true);
  _wiring.badgeTabButton.SetActiveState(false);
  if (!_initialized) return;
  // Quick switching leaves one waiting redraw, not several.
  StopRoutine(_pendingRedraw);
  _pendingRedraw = StartRoutine(RefreshCalendarOnNextFrame());
}

void DailyChallengeTabHandler::ShowBadgeTab() {
  _wiring.calendarTabContent.SetActive(false);
  _wiring.badgeTabContent.SetActive(true);
  _wiring.calendarTabButton.SetActiveState(false);
  _wiring.badgeTabButton.SetActiveState(true);
}

Routine DailyChallengeTabHandler::RefreshCalendarOnNextFrame() {
  co_await NextFrame();
  // Looked up once and then kept; inactive nodes are searched too, as the tab may have been left
  // again by now.
  if (!_collectibleView) {
    _collectibleView = _wiring.calendarTabContent.GetInChildren<DailyChallengeCollectibleView>(Search::IncludeInactive);
  }
  if (_collectibleView) _collectibleView->RefreshCurrentMonth();
  _pendingRedraw = nullptr;
}

void DailyChallengeTabHandler::OnDeactivated() {
  StopRoutine(_pendingRedraw);
  _pendingRedraw = nullptr;
  _wiring.calendarTabButton.Deinitialize();
  _wiring.badgeTabButton.Deinitialize();
  _initialized = false;
}

}  // namespace Brackenhold::Meta::Daily
