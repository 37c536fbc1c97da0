// A key that does something other than type, such as delete, space or sound. Unlike letter keys, each has callbacks
// of its own. Both key families build theirs from this.
#pragma once

#include "engine/core/event.h"

namespace Brackenhold::Game::Board {

template <class Key>
class OperationalKey : public Key {
 public:
  using Key::Key;

  Event<> onButtonDown;
  Event<> onButtonLongClick;
  Event<> onButtonUp;
  Event<> onClick;

 protected:
  void OnButtonDown() override { onButtonDown.Raise(); }
  void OnButtonLongClick() override { onButtonLongClick.Raise(); }
  void OnButtonUp() override { onButtonUp.Raise(); }
  void OnButtonClick() override { onClick.Raise(); }
};

}  // namespace Brackenhold::Game::Board
