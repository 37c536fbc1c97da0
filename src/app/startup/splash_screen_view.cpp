#include "app/startup/splash_screen_view.h"

#include "app/startup/intro_controller.h"
#include "engine/scene/scenes.h"
#include "engine/ui/group.h"
#include "foundation/events/game_event_listener.h"
#include "game/language/language_events.h"
#include "ui/framework/transitions/panel_transition.h"

namespace Brackenhold::App {

SplashScreenView::SplashScreenView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::SPLASHSCREENVIEW, wiring.frame), _wiring(wiring) {}

void SplashScreenView::OnCreated() {
  VexaPanel::OnCreated();
  Listen(this, *Game::onLanguageChangedEvent, &SplashScreenView::OnLanguageAnswered);
}

void SplashScreenView::OnPanelShow(const Ui::PanelData& data) {
  _wiring.loadingBlock.FlipSequntially();
  ShowTilesOnceTheLanguageIsChosen();
  // A scene that starts under the splash must never be seen before it: a fade would show its first frames.
  if (data.As<CoverData>() || Scenes::IsInFirstFrame()) CoverAtOnce();
}

void SplashScreenView::CoverAtOnce() {
  if (!Frame().canvasGroup) return;
  if (auto* transition = GetNode().Get<Ui::BaseTransitionComponent>()) transition->CompleteCurrentTween();
  Frame().canvasGroup->SetOpacity(1);
}

void SplashScreenView::ShowTilesOnceTheLanguageIsChosen() {
  const bool asksTheLanguage =
      !IntroController::LoadPrefsData().isChangeLanguageShown && !IntroController::IsRegionalTimeZone();
  _wiring.tiles.SetOpacity(asksTheLanguage ? 0 : 1);
}

// Whatever the answer: the same language goes on under the splash, another starts again under it.
void SplashScreenView::OnLanguageAnswered(bool /*hasChanged*/) { _wiring.tiles.SetOpacity(1); }

void SplashScreenView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.loadingBlock.StopFlipping();
}

}  // namespace Brackenhold::App
