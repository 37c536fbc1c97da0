/*
 * Shows the chosen text and runs the list: `Open` puts a backdrop under it and builds the items,
 * and a tap on an item goes through `Choose`. The handle to the backdrop is what tells whether the
 * list is open.
 */
#include "engine/ui/dropdown.h"

#include <algorithm>
#include <utility>

#include "engine/scene/screen.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/shape.h"
#include "engine/ui/sorting_override.h"

namespace Brackenhold::inline Engine {
namespace {

constexpr int kBackdropOrder = 30'000;

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  // Open items hold indexes into the old options, so the list closes before these are replaced.
  Close();
  _options = std::move(options);
  SetValueSilently(_value);
}

void Dropdown::SetValue(int value) {
  const int before = _value;
  SetValueSilently(value);
  if (const int chosen = _value; chosen != before) onValueChanged.Raise(chosen);
}

void Dropdown::SetValueSilently(int value) {
  // The inner `max` keeps the upper bound at 0 when there are no options, as `clamp` needs. With
  // three options, a value of 4 becomes 2.
  _value = std::clamp(value, 0, std::max(static_cast<int>(_options.size()) - 1, 0));
  _wiring.caption.SetText(_options.empty() ? "" : _options[_value]);
}

void Dropdown::Open() {
  if (IsOpen() || !IsUsable() || _options.empty()) return;
  AddBackdrop();
  // `Close` only hides the items, so those of the last opening are cleared here.
  _wiring.items.DestroyChildren();
  for (int index = 0; index < std::ssize(_options); ++index) {
    Button& item = Instantiate(_wiring.buildItem, _wiring.items, _options[index], index == _value);
    item.onClick.Add({this, [this, index] { Choose(index); }});
  }
  _wiring.list.SetActive(true);
}

void Dropdown::Close() {
  if (_backdrop) _backdrop->Destroy();
  _wiring.list.SetActive(false);
}

void Dropdown::OnPointerClicked(const PointerEvent& /*event*/) { Open(); }

void Dropdown::OnCreated() {
  // One above the backdrop, so the list is drawn over it and its items get the taps.
  _wiring.list.SetActive(false).Add<SortingOverride>(kBackdropOrder + 1);
  _wiring.list.GetOrAdd<LayoutHints>().SetIgnoreLayout(true);
}

void Dropdown::OnDeactivated() {
  Control::OnDeactivated();
  Close();
}

void Dropdown::AddBackdrop() {
  // Large enough to cover the screen from wherever the control stands, also in a dialog that is scaled down.
  Node& backdrop = GetNode().AddChild("Backdrop").SetSize(Screen::CanvasSize() * 4.0f);
  backdrop.Add<LayoutHints>({.ignoreLayout = true});
  backdrop.Add<SortingOverride>(kBackdropOrder);
  backdrop.Add<Shape>({.color = Color::Clear()});
  backdrop.Add<Button>().onClick.Add({this, &Dropdown::Close});
  _backdrop = backdrop;
}

void Dropdown::Choose(int value) {
  // Closes first, so that listeners of `onValueChanged` find the list closed.
  Close();
  SetValue(value);
}

}  // namespace Brackenhold::inline Engine
