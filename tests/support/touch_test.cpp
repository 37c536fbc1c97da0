/*
 * Feeds input as a finger or a keyboard would, then runs frames so that the engine takes it in
 * before the call returns.
 */
#include "support/touch_test.h"

#include <utility>

namespace Brackenhold::Testing {

Node& TouchTest::AddBox(Node& parent, std::string name, Vec2 size) {
  Node& box = parent.AddChild(std::move(name)).SetSize(size);
  box.Add<Shape>();
  return box;
}

void TouchTest::Press(Vec2 point) {
  InputFeed::Press(point);
  RunFrames();
}

void TouchTest::MoveTo(Vec2 point) {
  InputFeed::Move(point);
  RunFrames();
}

void TouchTest::Release() {
  // Lifts the finger where the pointer last was, so a Press or a MoveTo comes first.
  InputFeed::Release(Input::PointerPosition());
  RunFrames();
}

void TouchTest::Tap(const Node& node) {
  Press(node.WorldBounds().Center());
  Release();
}

void TouchTest::PressAndSlide(Vec2 from, Vec2 by) {
  constexpr int kSteps = 10;
  Press(from);
  // Each point is reckoned from the start, not from the one before, so rounding does not add up
  // over the ten steps.
  for (int step = 1; step <= kSteps; ++step) MoveTo(from + by * static_cast<float>(step) / static_cast<float>(kSteps));
}

void TouchTest::Drag(Vec2 from, Vec2 by) {
  PressAndSlide(from, by);
  RunFor(0.5);
  Release();
}

void TouchTest::PressKey(Key key) {
  InputFeed::PressKey(key);
  RunFrames();
}

void TouchTest::Type(std::string text) {
  InputFeed::Type(std::move(text));
  RunFrames();
}

}  // namespace Brackenhold::Testing
