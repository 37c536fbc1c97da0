// What the device remembers of the tutorials: which were completed or skipped, and which hints the player found alone.
#pragma once

#include <string>

#include "meta/tutorial/hooks/tutorial_id.h"

namespace Brackenhold::Meta::Tutorial {

/// Every write is flushed at once, so a game killed right after a tutorial keeps its outcome. The cloud save reads
/// and writes the same keys.
class TutorialSaveService {
 public:
  static constexpr const char* Prefix = "TutorialState_";
  static constexpr const char* AbilityUsedPrefix = "TutorialAbilityUsed_";

  static std::string StateKey(TutorialId id);
  static std::string AbilityKey(TutorialAbilityType type);

  /// The stored number, 0 when absent; numbers the game never writes come back as they are.
  int GetState(TutorialId id) const;
  /// Completed or skipped.
  bool IsDone(TutorialId id) const;
  void MarkCompleted(TutorialId id) const;
  void MarkSkipped(TutorialId id) const;

  /// Forgets the tutorial; for `Abilities` also the hints found alone.
  void Reset(TutorialId id) const;
  void ResetAll() const;
  /// Does not flush by itself.
  static void ResetAbilityUsage();

  bool HasUsedAbility(TutorialAbilityType type) const;
  bool HasUsedBothHints() const;
  /// Only the dart and the lamp are remembered.
  void MarkAbilityUsed(TutorialAbilityType type) const;

 private:
  static void Store(TutorialId id, TutorialState state);
};

}  // namespace Brackenhold::Meta::Tutorial
