// What the tutorial manager and a running scenario ask of the tutorial panel, once it has shown and bound itself.
#pragma once

#include <string>

#include "engine/localization/localization.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"
#include "meta/tutorial/views/tutorial_character_state.h"

namespace Brackenhold::Meta::Tutorial {

/// The panel binds itself with `TutorialManager::SetActiveView` when it shows and leaves with `ClearActiveView`.
/// A missing target or placement only logs; nothing here throws.
class ITutorialPanel {
 public:
  virtual ~ITutorialPanel() = default;

  /// The component that carries the panel: the binding holds while it is active and enabled.
  virtual const Component& PanelComponent() const = 0;

  virtual void ShowOverlay() = 0;
  virtual void HideOverlay() = 0;

  /// Shows the bubble with its letters hidden; only the routine types them.
  virtual void PlayDialogue(const std::string& term, const TermParameters& parameters) = 0;
  /// Pops the bubble in and types the text; ends when it is all shown, the typing was skipped or the bubble hid.
  virtual Routine PlayDialogueRoutine(std::string term, TermParameters parameters) = 0;
  virtual void HideDialogue() = 0;
  virtual Routine HideDialogueRoutine() = 0;

  virtual void PlayCharacter(const TutorialCharacterState& state) = 0;
  /// Ends when the character has entered.
  virtual Routine PlayCharacterRoutine(TutorialCharacterState state) = 0;
  /// Towards the exit direction it came with, or the one given; not waited for.
  virtual void HideCharacter() = 0;
  virtual void HideCharacter(TutorialCharacterMoveDirection exitTo) = 0;
  virtual Routine HideCharacterRoutine() = 0;
  virtual Routine HideCharacterRoutine(TutorialCharacterMoveDirection exitTo) = 0;
  virtual void SetCharacterExpression(TutorialCharacterExpression expression) = 0;

  /// Points the hand at the newest element of the id, or at the element at `index` (clamped), and lifts it.
  virtual void PointTo(TutorialTargetId targetId) = 0;
  virtual void PointTo(TutorialTargetId targetId, int index) = 0;
  virtual void PointToWithoutHighlight(TutorialTargetId targetId) = 0;
  virtual void HidePointer() = 0;
  virtual void PlayHandIdleAnimation() = 0;
  virtual void StopHandIdleAnimation() = 0;

  /// Lifts every element of the id above the overlay; `DisableTarget` puts them back, the newest first.
  virtual void EnableTarget(TutorialTargetId targetId) = 0;
  virtual void DisableTarget(TutorialTargetId targetId) = 0;

  virtual void SetContinueButtonActive(bool isActive) = 0;
  virtual void SetSkipButtonActive(bool isActive) = 0;
  virtual void ShowSkipButton(bool show) = 0;
  virtual void SetAbilityButtonsVisible(bool isVisible) = 0;
  /// Drops every lift and hides everything but the skip button.
  virtual void HideAll() = 0;
};

}  // namespace Brackenhold::Meta::Tutorial
