#include "app/startup/splash_screen_view.h"

#include "engine/scene/scenes.h"
#include "engine/ui/group.h"
#include "ui/framework/transitions/panel_transition.h"

namespace Brackenhold::App {

SplashScreenView::SplashScreenView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::SPLASHSCREENVIEW, wiring.frame), _wiring(wiring) {}

void SplashScreenView::OnPanelShow(const Ui::PanelData& data) {
  _wiring.loadingBlock.FlipSequntially();
  // A scene that starts under the splash must never be seen before it: a fade would show its first frames.
  if (data.As<CoverData>() || Scenes::IsInFirstFrame()) CoverAtOnce();
}

void SplashScreenView::CoverAtOnce() {
  if (!Frame().canvasGroup) return;
  if (auto* transition = GetNode().Get<Ui::BaseTransitionComponent>()) transition->CompleteCurrentTween();
  Frame().canvasGroup->SetOpacity(1);
}

void SplashScreenView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.loadingBlock.StopFlipping();
}

}  // namespace Brackenhold::App
