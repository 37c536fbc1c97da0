/*
 * Turns taps, the back key and mode names into scene loads or panels. Button handlers are bound
 * while the component is active, and a request by name ends in the same methods as a tap. Each
 * start passes the tutorial first; Journey and Marathon then set the shared game mode and wait for
 * the heart check's answer before the board scene loads. The quit confirmation is guarded by a
 * flag that its close request clears.
 */
#include "game/menu/menu_controller.h"

#include "engine/scene/scenes.h"
#include "engine/ui/input.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/feedback/sound_events.h"
#include "foundation/scene_names.h"
#include "game/menu/menu_events.h"
#include "game/menu/tutorial_menu_targets.h"
#include "game/resources/resource_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/daily/daily_challenge_calendar_open_source.h"
#include "meta/tutorial/hooks/tutorial_events.h"
#include "ui/framework/panel_signals.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Game {

using Ui::LurbinPanelIds;
using Ui::PanelSignals::HidePanel;
using Ui::PanelSignals::ShowPanel;

void MenuController::OnCreated() {
  // Drops the mode left by an earlier visit, so nothing reads it as chosen before a button is
  // pressed.
  SetGameMode(GameMode::None);
  Listen(this, *onGameModeCalled, &MenuController::TryStartModeByName);
}

void MenuController::OnStarted() {
  RequestMusic(_wiring.menuMusic);
  ShowPanel->Dispatch({LurbinPanelIds::SPLASHSCREENVIEW});
  CallLater(0, {this, [] {
                  // The flag turns true in the hide's own callback, not when the hide is
                  // requested, so whoever polls SplashFinished does not start under the splash.
                  // The callback needs no owner because it touches only static state.
                  HidePanel->Dispatch({LurbinPanelIds::SPLASHSCREENVIEW, Ui::PanelHideMode::Stack,
                                       Callback::Unowned([] { *_splashFinished = true; })});
                }});
  shopQueryGameEvent->Raise();
  tryPlayTutorial->Raise("MenuFirstLaunch");
}

void MenuController::OnActivated() {
  _wiring.journeyButton.onClick.Add({this, &MenuController::StartLevelJourney});
  _wiring.marathonButton.onClick.Add({this, &MenuController::StartLevelMarathon});
  _wiring.dailyChallengeButton.onClick.Add({this, &MenuController::OpenDailyChallengeCalendar});
  Ui::PanelSignals::PanelCloseRequested->Add({this, &MenuController::OnPanelCloseRequested});
}

// Mirrors OnActivated entry by entry; a handler left bound would be added a second time at the
// next activation, and one tap would then start twice.
void MenuController::OnDeactivated() {
  _wiring.journeyButton.onClick.Remove({this, &MenuController::StartLevelJourney});
  _wiring.marathonButton.onClick.Remove({this, &MenuController::StartLevelMarathon});
  _wiring.dailyChallengeButton.onClick.Remove({this, &MenuController::OpenDailyChallengeCalendar});
  Ui::PanelSignals::PanelCloseRequested->Remove({this, &MenuController::OnPanelCloseRequested});
}

// The flag is static and outlives this component, so the next menu would otherwise begin with its
// splash already reported as finished.
void MenuController::OnDestroyed() { *_splashFinished = false; }

void MenuController::Tick() {
  // While the confirmation is open, or when a panel has already used this key press, the menu
  // leaves the press alone. Otherwise one press could close a panel and open the confirmation
  // together.
  if (_isQuitConfirmOpen || !Input::BackPressedThisFrame() || Ui::VexaPanel::EscapeConsumedThisFrame()) return;
  if (const ITutorialGate* tutorial = TutorialGate(); tutorial && tutorial->IsTutorialPlaying()) return;
  _isQuitConfirmOpen = true;
  ShowPanel->Dispatch({LurbinPanelIds::QUITCONFIRMVIEW, {}, Ui::PanelShowMode::Replace});
}

void MenuController::OnPanelCloseRequested(const std::string& panelId) {
  // Close requests for other panels arrive here as well and must not clear the flag.
  if (panelId == LurbinPanelIds::QUITCONFIRMVIEW) _isQuitConfirmOpen = false;
}

void MenuController::StartLevelJourney() { StartLevel(GameMode::Journey); }

void MenuController::StartLevelMarathon() { StartLevel(GameMode::Marathon); }

void MenuController::StartLevel(GameMode mode) {
  // A tutorial that consumes the tap takes it over completely: no target event is raised, the mode
  // stays as it was and no heart is checked.
  if (ITutorialGate* tutorial = TutorialGate(); tutorial && tutorial->TryConsumeGameplayTargetClick(MenuTarget(mode))) {
    return;
  }
  Meta::Tutorial::TutorialEvents::RaiseTargetClicked(MenuTarget(mode));
  // Set before the answer is known, which is why a refusal has to put None back.
  SetGameMode(mode);
  canConsumeResourceGameEvent->Raise(ResourceType::Heart, 1,
                                     {this, [mode](bool canPlay) {
                                        if (!canPlay) return SetGameMode(GameMode::None);  // The check said why.
                                        Scenes::Load(SceneNames::kMain);
                                        SendAnalyticsDesignGameEvent(EnumName(mode));
                                      }});
}

void MenuController::OpenDailyChallengeCalendar() {
  const Meta::Tutorial::TutorialTargetId target = MenuTarget(GameMode::DailyChallenge);
  // Unlike StartLevel, this only asks for permission and does not hand the tap to the tutorial.
  if (const ITutorialGate* tutorial = TutorialGate(); tutorial && !tutorial->CanUseGameplayAction(target)) return;
  Meta::Tutorial::TutorialEvents::RaiseTargetClicked(target);
  ShowPanel->Dispatch(
      {LurbinPanelIds::DAILYCHALLENGECALENDARVIEW, Meta::Daily::DailyChallengeCalendarOpenSource::FromMenu});
}

void MenuController::TryStartModeByName(const std::string& modeName) {
  const std::optional<GameMode> mode = ParseEnum<GameMode>(modeName);
  // Comparing with the enum's own name rejects a spelling that the parser might accept but that
  // differs from it, such as "journey" for "Journey". None and Duel pass this test yet match no
  // branch below, so they do nothing.
  if (!mode || EnumName(*mode) != modeName) return;  // Names are matched exactly.
  if (mode == GameMode::Journey) StartLevelJourney();
  if (mode == GameMode::Marathon) StartLevelMarathon();
  if (mode == GameMode::DailyChallenge) OpenDailyChallengeCalendar();
}

void MenuController::SetGameMode(GameMode mode) { gameModeVariable->SetValue(mode); }

void MenuController::SendAnalyticsDesignGameEvent(const std::string& mode) {
  sendAnalyticsDesignGameEvent->Raise({.steps = {AnalyticsDesignEventPrefix::UserInteraction, "Menu", mode}});
}

}  // namespace Brackenhold::Game
