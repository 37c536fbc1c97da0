// The fixture for screens: the game's real panel table in an otherwise empty scene. Link `scenes` to use it.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/scene/scenes.h"
#include "engine/ui/label.h"
#include "scenes/screens/screen_table.h"
#include "support/touch_test.h"
#include "ui/framework/vexa_panel_manager.h"

namespace Brackenhold::Testing {

class ScreenTest : public TouchTest {
 public:
  using TouchTest::Tap;

  /// Behind the panels.
  static Node& Stage() { return Named("Stage"); }

  /// Throws when there is no such node.
  static Node& Named(std::string_view name) { return *Handle<Node>(Root().FindDescendant(name)); }
  void Tap(std::string_view name) { Tap(Named(name)); }

  /// Returns once the transition is over.
  void ShowPanel(std::string_view id, Ui::PanelData data = {}) {
    Ui::PanelSignals::ShowPanel->Dispatch({id, std::move(data)});
    RunFor(0.6);
  }

  static std::vector<std::string> OpenPanels() { return Scenes::Find<Ui::VexaPanelManager>()->ActivePanelIds(); }

  /// Of all active labels but icons.
  static std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const Label* label : Scenes::FindAll<Label>()) {
      if (label->Style().font != Font::Icons && !label->Text().empty()) texts.push_back(label->PlainText());
    }
    return texts;
  }

 protected:
  void OnRunStarted() override {
    Root().AddChild("Stage").Stretch();
    Ui::BuildPanelManager(Root(), GameScreens());
    RunFrames();
  }
};

}  // namespace Brackenhold::Testing
