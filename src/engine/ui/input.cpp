/*
 * Queues fed events as closures and runs them in order when Dispatch is called. InputState holds
 * the queue, the touch under way, the last pointer position and the flags of the frame. A press
 * starts a touch, moves steer it, and a lift or a cancel ends it. Text and keys other than Back go
 * to the focused receiver, or else to KeyShortcut, which in turn asks FindTapPoint where a node
 * can be tapped.
 */
#include "engine/ui/input.h"

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/scene/screen.h"
#include "engine/ui/hit_test.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/layout.h"
#include "engine/ui/text_receiver.h"
#include "engine/ui/touch.h"

namespace Brackenhold::inline Engine {
namespace {

struct InputState {
  std::vector<std::function<void()>> waiting;
  std::optional<Touch> touch;
  // Outlives the touch, so the position can still be read after a release.
  std::optional<Vec2> pointer;

  // Dispatch clears these before it delivers, so they hold until the next Dispatch. A press and
  // its release in one frame set both flags, while PointerHeld is already false.
  struct {
    bool back = false;
    bool pressed = false;
    bool released = false;
  } thisFrame;
};

PerRun<InputState> state;

void DeliverMove(Vec2 position) {
  state->pointer = position;
  if (state->touch) state->touch->MoveTo(position);
}

void EndTouch(void (Touch::*end)()) {
  if (!state->touch) return;
  state->thisFrame.released = true;
  // The touch leaves the state before it ends, so code that runs from its end sees no held pointer
  // and cannot end it twice.
  std::invoke(end, *std::exchange(state->touch, {}));
}

void DropFocusUnlessPressed(Vec2 position) {
  const TextReceiver* focused = TextReceiver::Focused();
  if (!focused) return;
  const Node* hit = HitTest(position);
  if (!hit || !hit->IsInside(focused->EntryNode())) TextReceiver::GiveFocus(nullptr);
}

void DeliverPress(Vec2 position) {
  // There is one touch at a time, so a press without a release before it cancels the old one,
  // which also sets the released flag.
  EndTouch(&Touch::Cancel);
  state->pointer = position;
  state->thisFrame.pressed = true;
  state->touch.emplace(position);
  DropFocusUnlessPressed(position);
}

void DeliverKey(Key key) {
  TextReceiver* focused = TextReceiver::Focused();
  if (key != Key::Back) return focused ? focused->OnKey(key) : KeyShortcut::TapFor(key);
  // As on a phone, the first press only closes the text entry.
  if (focused) return TextReceiver::GiveFocus(nullptr);
  state->thisFrame.back = true;
}

void DeliverText(const std::string& text) {
  if (TextReceiver* focused = TextReceiver::Focused()) return focused->OnText(text);
  for (const char16_t letter : Text::ToUtf16(text)) KeyShortcut::TapFor(letter);
}

Node* TouchTargetOf(Node* node) { return Receivers<PointerHandler>::Nearest(node).GetNode(); }

bool TapReaches(Node& node, Vec2 point) {
  Node* hit = Rect{Vec2(0), Screen::CanvasSize()}.Contains(point) ? HitTest(point) : nullptr;
  if (!hit) return false;
  const Node* control = TouchTargetOf(&node);
  // For a label inside a button, a hit on the button's background counts, as both lead to the same
  // control.
  if (control && TouchTargetOf(hit) == control) return true;
  // A node that is itself a control is not reached through another control nested in it, since
  // that one would take the tap. For a plain panel, a hit on anything inside is enough.
  return control != &node && hit->IsInside(node);
}

}  // namespace

void InputFeed::Press(Vec2 position) {
  state->waiting.emplace_back([position] { DeliverPress(position); });
}

void InputFeed::Move(Vec2 position) {
  state->waiting.emplace_back([position] { DeliverMove(position); });
}

void InputFeed::Release(Vec2 position) {
  // Brings the touch to its last position before it is lifted there.
  Move(position);
  state->waiting.emplace_back([] { EndTouch(&Touch::Lift); });
}

void InputFeed::Cancel() {
  state->waiting.emplace_back([] { EndTouch(&Touch::Cancel); });
}

void InputFeed::Wheel(Vec2 position, float notches) {
  state->waiting.emplace_back([position, notches] {
    // The target is looked up on delivery, after the layout has been rebuilt, not when the wheel
    // is fed.
    Receivers<WheelHandler>::Nearest(HitTest(position)).Send(&WheelHandler::OnWheel, notches);
  });
}

void InputFeed::PressKey(Key key) {
  state->waiting.emplace_back([key] { DeliverKey(key); });
}

void InputFeed::Type(std::string text) {
  state->waiting.emplace_back([text = std::move(text)] { DeliverText(text); });
}

bool InputFeed::HasWaiting() { return !state->waiting.empty(); }

void Input::Dispatch() {
  state->thisFrame = {};
  if (state->touch) state->touch->LetGoOfWhatHasGone();
  // The queue is emptied before the loop, so an event fed during delivery waits for the next
  // Dispatch and cannot disturb the iteration.
  for (const auto& deliver : std::exchange(state->waiting, {})) {
    Layout::RebuildPending();  // The event before may have built what this one hits.
    Contain(deliver);
  }
}

bool Input::BackPressedThisFrame() { return state->thisFrame.back; }

bool Input::HasPointer() { return state->pointer.has_value(); }

Vec2 Input::PointerPosition() { return state->pointer.value_or(Vec2(0)); }

bool Input::PointerHeld() { return state->touch.has_value(); }

bool Input::PointerPressedThisFrame() { return state->thisFrame.pressed; }

bool Input::PointerReleasedThisFrame() { return state->thisFrame.released; }

std::optional<Rect> Input::TextEntryArea() {
  const TextReceiver* focused = TextReceiver::Focused();
  return focused ? std::optional(focused->EntryNode().WorldBounds()) : std::nullopt;
}

std::optional<Vec2> Input::FindTapPoint(Node& node) {
  // The middle first; the edges find the free margin of an overlay behind a dialog.
  constexpr float kFractions[] = {0.5f, 0.25f, 0.75f, 0.03f, 0.97f};
  if (!node.IsActiveInHierarchy()) return std::nullopt;
  const Rect rect = node.LocalRect();
  // Up to 25 points are tried, and the batch lets them share one reading of the draw order.
  const HitTestBatch batch;
  for (const float x : kFractions) {
    for (const float y : kFractions) {
      const Vec2 point = node.LocalToWorld(rect.min + rect.Size() * Vec2(x, y));
      if (TapReaches(node, point)) return point;
    }
  }
  return std::nullopt;
}

}  // namespace Brackenhold::inline Engine
