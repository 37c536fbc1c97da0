// How the tutorial's guide stands: where, how much of it, with which face, and from where it comes and goes.
#pragma once

#include "engine/core/enum_names.h"

namespace Brackenhold::Meta::Tutorial {

enum class TutorialPlacementId { BottomLeft, Center, TopLeft };
LURBIN_ENUM_NAMES(TutorialPlacementId, BottomLeft, Center, TopLeft);

enum class TutorialCharacterDisplayMode { FullBody, HeadOnly };
LURBIN_ENUM_NAMES(TutorialCharacterDisplayMode, FullBody, HeadOnly);

enum class TutorialCharacterExpression { Neutral, Happy, Excited, Curious, Thinking, Warning, Sad, Surprised };
LURBIN_ENUM_NAMES(TutorialCharacterExpression, Neutral, Happy, Excited, Curious, Thinking, Warning, Sad, Surprised);

enum class TutorialCharacterMoveDirection { None, Left, Right, Top, Bottom };
LURBIN_ENUM_NAMES(TutorialCharacterMoveDirection, None, Left, Right, Top, Bottom);

/// The placement gives the rotation and the directions unless the state overrides them.
struct TutorialCharacterState {
  TutorialPlacementId placementId = TutorialPlacementId::BottomLeft;
  TutorialCharacterDisplayMode displayMode = TutorialCharacterDisplayMode::FullBody;
  TutorialCharacterExpression expression = TutorialCharacterExpression::Neutral;
  bool overrideRotation = false;
  /// Degrees.
  float rotationZ = 0;
  bool overrideEnterDirection = false;
  TutorialCharacterMoveDirection enterFrom = TutorialCharacterMoveDirection::None;
  bool overrideExitDirection = false;
  TutorialCharacterMoveDirection exitTo = TutorialCharacterMoveDirection::None;
};

}  // namespace Brackenhold::Meta::Tutorial
