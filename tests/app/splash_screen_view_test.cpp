#include "app/startup/splash_screen_view.h"

#include "engine/ui/group.h"
#include "support/screen_test.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Testing {
namespace {

using App::SplashScreenView;
using Ui::LurbinPanelIds;

using SplashScreenViewTest = ScreenTest;

// Over a scene that is on screen already, the splash fades in, unless it covers a restart; a cover's show is over at
// once, so that the panels asked for after it are not held up.
TEST_F(SplashScreenViewTest, ACoverIsOpaqueAndShownAtOnceWhereAPlainShowFadesIn) {
  const std::pair<Ui::PanelData, bool> shows[] = {{{}, false}, {SplashScreenView::Cover(), true}};
  for (const auto& [data, covers] : shows) {
    Ui::PanelSignals::ShowPanel->Dispatch({LurbinPanelIds::SPLASHSCREENVIEW, data, Ui::PanelShowMode::Instant});
    const auto& panels = *Scenes::Find<Ui::VexaPanelManager>();
    EXPECT_EQ(Group::OpacityOf(Named("SplashScreenView")) == 1, covers) << covers;
    EXPECT_EQ(panels.IsPanelShown(LurbinPanelIds::SPLASHSCREENVIEW), covers) << covers;

    RunFor(0.6);
    EXPECT_EQ(Group::OpacityOf(Named("SplashScreenView")), 1) << covers;
    EXPECT_TRUE(panels.IsPanelShown(LurbinPanelIds::SPLASHSCREENVIEW)) << covers;
    Ui::PanelSignals::HidePanel->Dispatch({LurbinPanelIds::SPLASHSCREENVIEW});
    RunFor(0.6);
    EXPECT_FALSE(panels.IsPanelLoaded(LurbinPanelIds::SPLASHSCREENVIEW)) << covers;
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
