/*
 * Works out how far a block sticks out of its parent's margins on each axis and moves it back by
 * that much.
 */
#include "ui/popups/keep_inside.h"

namespace Brackenhold::Ui {

float CalculateClampOffset(float contentMin, float contentMax, float containerMin, float containerMax) {
  if (contentMax - contentMin > containerMax - containerMin) {
    // Content from 0 to 12 in a container from 0 to 10 moves by (0 + 10 - 0 - 12) / 2 = -1, so it
    // sticks out by 1 at both ends.
    return (containerMin + containerMax - contentMin - contentMax) / 2;
  }
  if (contentMin < containerMin) return containerMin - contentMin;
  if (contentMax > containerMax) return containerMax - contentMax;
  return 0;
}

void KeepInsideParent(Node& block, Insets margin) {
  const Rect room = block.Parent()->LocalRect();
  const Vec2 min = block.LocalPosition() + block.LocalRect().min;
  const Vec2 max = min + block.Size();
  const Vec2 shift(CalculateClampOffset(min.x, max.x, room.min.x + margin.left, room.max.x - margin.right),
                   CalculateClampOffset(min.y, max.y, room.min.y + margin.bottom, room.max.y - margin.top));
  block.SetPosition(block.Position() + shift);
}

}  // namespace Brackenhold::Ui
