// What the input router needs of the control that typed text goes to.
#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/input.h"

namespace Brackenhold::inline Engine {

class TextReceiver {
 public:
  /// Typing goes to `receiver` from now on, or to nobody. The one before it is told.
  static void GiveFocus(const Handle<TextReceiver>& receiver);
  static TextReceiver* Focused();

  virtual void OnText(std::string_view text) = 0;
  virtual void OnKey(Key key) = 0;
  virtual void OnFocusLost() = 0;
  /// A press outside this node takes the focus away, as the back key does.
  virtual Node& EntryNode() const = 0;

 protected:
  ~TextReceiver() = default;
};

}  // namespace Brackenhold::inline Engine
