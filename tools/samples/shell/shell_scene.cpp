// The shell scene: the kept initializer with its readiness line, the box of the client's sign-in reports, and the
// switcher's row of scenes.
#include "engine/scene/scenes.h"
#include "samples/sample_kit.h"
#include "samples/sample_scenes.h"
#include "samples/shell/demo_data_filler.h"
#include "samples/shell/initializer.h"
#include "samples/shell/scene_switcher.h"

namespace Brackenhold::Samples {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kSwitcherCaptionSize = kTextSmall;

}  // namespace

void BuildSceneSwitcher(Node& parent) {
  Node& row = parent.AddChild("SceneSwitcher").Stretch();
  Node& safe = AddSafeArea(row, BannerRoom::No);
  Node& grid =
      AddGrid(safe, "FeatureButtons", kSwitcherColumns, {kSwitcherButtonWidth, kSampleButtonHeight}, kSwitcherSpacing);
  DockTop(grid, SwitcherHeight(), kStep);
  for (const SampleScene& scene : SampleScenes()) {
    const TextButtonParts button = AddSecondaryButton(grid, std::string(scene.name) + "SceneButton",
                                                      {.term = std::string(scene.term), .height = kSampleButtonHeight});
    // One size for every caption, so that the row reads evenly.
    button.text.GetLabel().SetFontSize(kSwitcherCaptionSize);
    button.node.Add<Pelm::Demo::FeatureButton>({.button = button.button, .sceneName = std::string(scene.name)});
  }
  row.Add<Pelm::Demo::SceneSwitcher>();
}

void BuildShellScene(Node& root) {
  const SamplePage page = AddSamplePage(root, "Samples/Shell/Title");
  root.AddChild("Initializer").Add<Pelm::Core::Demo::Initializer>({.initOnStart = true, .statusText = &page.status});
  Label& dataBox = AddSampleText(page.rows, "DataBox");
  root.AddChild("DemoDataFiller").Add<Pelm::Core::Demo::DemoDataFiller>({.dataBox = dataBox});
  // The row is kept across loads, so a return to the shell finds it standing.
  if (!Scenes::Find<Pelm::Demo::SceneSwitcher>(Search::IncludeInactive)) BuildSceneSwitcher(root);
}

}  // namespace Brackenhold::Samples
