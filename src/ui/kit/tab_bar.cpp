/*
 * Shows the chosen tab by recolouring every tab, and raises an event only when a tap picks a
 * different one.
 */
#include "ui/kit/tab_bar.h"

#include <utility>

#include "ui/kit/theme.h"

namespace Brackenhold::Ui::Kit {

TabBar::TabBar(Wiring wiring) : _wiring(std::move(wiring)) {
  for (int i = 0; i < std::ssize(_wiring.tabs); ++i) ButtonAt(i).onClick.Add({this, [this, i] { OnTabClicked(i); }});
  Choose(0);
}

void TabBar::Choose(int index) {
  _chosen = index;
  for (int i = 0; i < std::ssize(_wiring.tabs); ++i) {
    _wiring.tabs[i].face.SetColor(i == index ? Theme::kGold : Color::Clear());
    _wiring.tabs[i].label.SetColor(i == index ? Theme::kInk : _wiring.restingTextColor);
  }
}

void TabBar::OnTabClicked(int index) {
  if (index == _chosen) return;
  // Stored before the event goes out, so a handler that reads Chosen() finds the new index.
  Choose(index);
  onChosen.Raise(index);
}

}  // namespace Brackenhold::Ui::Kit
