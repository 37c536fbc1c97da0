// Keeps the end of a typing preview in sight: once the text fills most of its line, the label moves left as it grows.
#pragma once

#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Brackenhold::Game::Board {

class TypingContentSizeFitter final : public Component {
 public:
  void ShiftTextToRight();
  void ShiftTextToLeft();
  void ResetPose();

 private:
  static constexpr float kFullShare = 0.8f;

  void OnCreated() override;
  float LabelWidth() const;
  void ShiftIfFull();

  Label* label = nullptr;
  float lastWidthChange = 0;
};

}  // namespace Brackenhold::Game::Board
