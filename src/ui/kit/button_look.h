// Shows a button's state: its face sinks into the lip while it is held, and is grey while it does not work.
#pragma once

#include "engine/scene/node.h"
#include "engine/ui/control.h"
#include "engine/ui/group.h"
#include "engine/ui/shape.h"

namespace Brackenhold::Ui::Kit {

class ButtonLook final : public Component {
 public:
  struct Wiring {
    Control& control;
    Shape& face;
    /// On the node that sinks with the face.
    Group& content;
    Color disabledColor;
    /// False for a chosen tab: it takes no taps and keeps its look.
    bool greysWhenOff = true;
  };

  explicit ButtonLook(const Wiring& wiring);

  /// For a button that looks switched off and still answers a tap, to say why.
  void SetDimmed(bool dimmed);

 private:
  void ShowState();
  void ShowGrey(bool grey);

  Wiring _wiring;
  Color _usualColor;
  float _sink = 0;
  bool _isDimmed = false;
  bool _isGrey = false;
};

}  // namespace Brackenhold::Ui::Kit
