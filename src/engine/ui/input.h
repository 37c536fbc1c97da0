// The phone's input: one finger, the back key and text entry. A window or a driver feeds it; game code reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/math.h"

namespace Brackenhold::inline Engine {

class Node;

/// The keys that type no letter.
enum class Key : std::uint8_t { Back, Backspace, Enter, Delete, Left, Right, Up, Down, Home, End };

/// What is fed waits in order for the start of the next frame. Positions are world points.
namespace InputFeed {

void Press(Vec2 position);
/// The finger, or a mouse with no button held.
void Move(Vec2 position);
void Release(Vec2 position);
/// The system took the touch away: what was pressed is released without a click.
void Cancel();
/// Notches are positive away from the player, which shows what lies above.
void Wheel(Vec2 position, float notches);
/// `Key::Back` is the phone's back key. The others edit the focused text field, or else tap the control bound to them.
void PressKey(Key key);
/// Typed or pasted text. It goes to the focused text field; without one each letter taps the control bound to it.
void Type(std::string text);
/// Whether anything fed waits for the next frame, which it then needs at once.
bool HasWaiting();

}  // namespace InputFeed

namespace Input {

/// Delivers what was fed. The runtime calls it once a frame, before the ticks.
void Dispatch();

bool BackPressedThisFrame();

/// False until a finger or a mouse has been seen.
bool HasPointer();
Vec2 PointerPosition();
bool PointerHeld();
bool PointerPressedThisFrame();
bool PointerReleasedThisFrame();

/// The world rectangle of the focused text field, by which the system places its text entry; none without one.
std::optional<Rect> TextEntryArea();

/// A world point at which a tap would reach `node` now; none when it is hidden, off the screen or covered.
/// A tap reaches a node when it hits the node, something inside it, or the control that the node is a part of.
std::optional<Vec2> FindTapPoint(Node& node);

}  // namespace Input

}  // namespace Brackenhold::inline Engine
