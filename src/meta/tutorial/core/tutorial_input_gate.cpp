#include "meta/tutorial/core/tutorial_input_gate.h"

namespace Brackenhold::Meta::Tutorial {

void TutorialInputGate::EnableOnly(std::initializer_list<TutorialTargetId> targetIds) {
  _allowedTargets = targetIds;
  _isTargetRestrictionEnabled = true;
}

void TutorialInputGate::ClearTargetRestriction() {
  _allowedTargets.clear();
  _isTargetRestrictionEnabled = false;
}

bool TutorialInputGate::CanUseTarget(TutorialTargetId id) const {
  return !_isTargetRestrictionEnabled || _allowedTargets.contains(id);
}

bool TutorialInputGate::IsTargetExplicitlyAllowed(TutorialTargetId id) const {
  return _isTargetRestrictionEnabled && _allowedTargets.contains(id);
}

void TutorialInputGate::BlockAbilities() {
  _allowedAbilities.clear();
  _isAbilityRestrictionEnabled = true;
}

void TutorialInputGate::AllowOnlyAbility(TutorialAbilityType type) {
  _allowedAbilities = {type};
  _isAbilityRestrictionEnabled = true;
}

void TutorialInputGate::AllowAbilities() {
  _allowedAbilities.clear();
  _isAbilityRestrictionEnabled = false;
}

bool TutorialInputGate::CanUseAbility(TutorialAbilityType type) const {
  return !_isAbilityRestrictionEnabled || _allowedAbilities.contains(type);
}

void TutorialInputGate::Restore() {
  ClearTargetRestriction();
  AllowTyping();
  AllowAbilities();
  _blockedTargets.clear();
}

}  // namespace Brackenhold::Meta::Tutorial
