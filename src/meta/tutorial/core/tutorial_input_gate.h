// What the player may touch while a tutorial step runs. The manager's hooks read it; scenarios set it.
#pragma once

#include <initializer_list>
#include <set>

#include "meta/tutorial/hooks/tutorial_id.h"
#include "meta/tutorial/hooks/tutorial_target_id.h"

namespace Brackenhold::Meta::Tutorial {

/// Starts open: every target and ability allowed, typing allowed, nothing blocked.
class TutorialInputGate {
 public:
  /// Only these targets; an empty list allows none.
  void EnableOnly(std::initializer_list<TutorialTargetId> targetIds);
  void ClearTargetRestriction();
  /// True while no restriction is on.
  bool CanUseTarget(TutorialTargetId id) const;
  /// False while no restriction is on: then nothing is singled out.
  bool IsTargetExplicitlyAllowed(TutorialTargetId id) const;

  /// Blocked targets are refused whatever the restriction says.
  void BlockTarget(TutorialTargetId id) { _blockedTargets.insert(id); }
  void UnblockTarget(TutorialTargetId id) { _blockedTargets.erase(id); }
  bool IsTargetBlocked(TutorialTargetId id) const { return _blockedTargets.contains(id); }

  void BlockTyping() { _isTypingBlocked = true; }
  void AllowTyping() { _isTypingBlocked = false; }
  bool CanType() const { return !_isTypingBlocked; }

  void BlockAbilities();
  void AllowOnlyAbility(TutorialAbilityType type);
  void AllowAbilities();
  bool CanUseAbility(TutorialAbilityType type) const;

  /// Back to the open state.
  void Restore();

 private:
  std::set<TutorialTargetId> _allowedTargets;
  std::set<TutorialAbilityType> _allowedAbilities;
  std::set<TutorialTargetId> _blockedTargets;
  bool _isTargetRestrictionEnabled = false;
  bool _isAbilityRestrictionEnabled = false;
  bool _isTypingBlocked = false;
};

}  // namespace Brackenhold::Meta::Tutorial
