// A control that shows one of several texts, and opens a list to choose another.
#pragma once

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::inline Engine {

/// The open list stands in front of everything, and a tap beside it closes it.
class Dropdown final : public Control {
 public:
  using ItemTemplate = Button& (*)(Node& parent, const std::string& text, bool isChosen);

  struct Wiring {
    Label& caption;
    /// Inside the drop-down's node. Active while the list is open.
    Node& list;
    /// The list itself or a node inside it, with a layout group. Its children are made anew at each opening.
    Node& items;
    ItemTemplate buildItem;
  };

  explicit Dropdown(const Wiring& wiring) : _wiring(wiring) {}

  const std::vector<std::string>& Options() const { return _options; }
  /// Raises nothing. The value is kept as far as the new options reach.
  void SetOptions(std::vector<std::string> options);

  /// An index into the options.
  int Value() const { return _value; }
  void SetValue(int value);
  void SetValueSilently(int value);

  bool IsOpen() const { return static_cast<bool>(_backdrop); }
  void Open();
  void Close();

  void OnPointerClicked(const PointerEvent& event) override;

  Event<int> onValueChanged;

 private:
  void OnCreated() override;
  void OnDeactivated() override;

  void AddBackdrop();
  void Choose(int value);

  Wiring _wiring;
  std::vector<std::string> _options;
  int _value = 0;
  Handle<Node> _backdrop;
};

}  // namespace Brackenhold::inline Engine
