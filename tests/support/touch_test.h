// The engine's fixture with a finger, for tests that operate controls through the real hit test.
#pragma once

#include <string>

#include "engine/ui/input.h"
#include "engine/ui/shape.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {

class TouchTest : public EngineTest {
 public:
  /// A new child in the middle of `parent` that blocks touches.
  static Node& AddBox(Node& parent, std::string name, Vec2 size = {200, 200});

  // Each of these runs the frames that deliver it.
  void Press(Vec2 point);
  void MoveTo(Vec2 point);
  void Release();
  /// At the node's middle, whatever covers it.
  void Tap(const Node& node);
  /// Presses and moves over ten frames. The finger stays down.
  void PressAndSlide(Vec2 from, Vec2 by);
  /// Slides, rests so that nothing is flung, and releases.
  void Drag(Vec2 from, Vec2 by);
  void PressKey(Key key);
  void Type(std::string text);
};

}  // namespace Brackenhold::Testing
