// A row of buttons of which one is chosen.
#pragma once

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"

namespace Brackenhold::Ui::Kit {

class TabBar final : public Component {
 public:
  struct Tab {
    Button& button;
    Shape& face;
    Label& label;
  };

  struct Wiring {
    std::vector<Tab> tabs;
    Color restingTextColor;
  };

  explicit TabBar(Wiring wiring);

  int Chosen() const { return _chosen; }
  /// Only shows the choice.
  void Choose(int index);
  Button& ButtonAt(int index) const { return _wiring.tabs.at(index).button; }

  /// The player tapped another tab.
  Event<int> onChosen;

 private:
  void OnTabClicked(int index);

  Wiring _wiring;
  int _chosen = 0;
};

}  // namespace Brackenhold::Ui::Kit
