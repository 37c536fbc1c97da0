// How the scenarios ask for the guide's poses, and name their lines.
#pragma once

#include <string>
#include <string_view>

#include "meta/tutorial/views/tutorial_character_state.h"

namespace Brackenhold::Meta::Tutorial {

/// `Default` slides in from the placement's own side, `InPlace` stands there at once.
enum class Entry { Default, InPlace, FromLeft };

inline TutorialCharacterState Pose(TutorialPlacementId place, TutorialCharacterDisplayMode mode,
                                   TutorialCharacterExpression expression, Entry entry) {
  return {.placementId = place,
          .displayMode = mode,
          .expression = expression,
          .overrideEnterDirection = entry != Entry::Default,
          .enterFrom =
              entry == Entry::FromLeft ? TutorialCharacterMoveDirection::Left : TutorialCharacterMoveDirection::None};
}

/// The whole guide in the lower left corner.
inline TutorialCharacterState Corner(TutorialCharacterExpression expression, Entry entry) {
  return Pose(TutorialPlacementId::BottomLeft, TutorialCharacterDisplayMode::FullBody, expression, entry);
}

/// Its head in the lower left corner.
inline TutorialCharacterState LowCorner(TutorialCharacterExpression expression, Entry entry) {
  return Pose(TutorialPlacementId::BottomLeft, TutorialCharacterDisplayMode::HeadOnly, expression, entry);
}

/// Its head in the upper left corner.
inline TutorialCharacterState TopCorner(TutorialCharacterExpression expression, Entry entry) {
  return Pose(TutorialPlacementId::TopLeft, TutorialCharacterDisplayMode::HeadOnly, expression, entry);
}

/// Its head in the middle of the screen.
inline TutorialCharacterState Middle(TutorialCharacterExpression expression, Entry entry) {
  return Pose(TutorialPlacementId::Center, TutorialCharacterDisplayMode::HeadOnly, expression, entry);
}

/// "Tutorial/" + the scenario + "/" + the step.
inline std::string LineTerm(std::string_view scenario, std::string_view step) {
  return "Tutorial/" + std::string(scenario) + "/" + std::string(step);
}

}  // namespace Brackenhold::Meta::Tutorial
