/*
 * Compares the label's width with that of its line, and either recentres the label or shifts it by
 * what it grew since the last call.
 */
#include "game/board/keyboard/typing_content_size_fitter.h"

#include "engine/scene/node.h"

namespace Brackenhold::Game::Board {

void TypingContentSizeFitter::OnCreated() {
  label = GetNode().GetInChildren<Label>(Search::IncludeInactive);
  lastWidthChange = LabelWidth();
}

float TypingContentSizeFitter::LabelWidth() const { return label ? label->GetNode().Size().x : 0; }

void TypingContentSizeFitter::ShiftTextToRight() {
  if (!label) return;
  if (LabelWidth() / GetNode().Size().x > kFullShare) {
    ShiftIfFull();
  } else {
    ResetPose();
  }
  lastWidthChange = LabelWidth();
}

void TypingContentSizeFitter::ShiftTextToLeft() {
  if (!label) return;
  if (LabelWidth() / GetNode().Size().x > kFullShare) ShiftIfFull();
  lastWidthChange = LabelWidth();
}

void TypingContentSizeFitter::ShiftIfFull() {
  Node& node = label->GetNode();
  // Half the growth, because a centred label spreads both ways: from 200 to 220 wide it moves 10
  // left, which holds its right end still.
  node.SetPosition(node.Position() - Vec2((LabelWidth() - lastWidthChange) / 2, 0));
}

void TypingContentSizeFitter::ResetPose() {
  if (label) label->GetNode().SetPosition({0, 0});
}

}  // namespace Brackenhold::Game::Board
