/*
 * Keeps one integer per tutorial and per remembered hint, under keys built from a prefix and the
 * enum's name. Marks overwrite the number, while resets delete the key, so a forgotten entry reads
 * as 0 again.
 */
#include "meta/tutorial/core/tutorial_save_service.h"

#include "engine/storage/prefs.h"

namespace Brackenhold::Meta::Tutorial {

// `Abilities` gives "TutorialState_Abilities", so renaming an enumerator loses what was stored
// under its old name.
std::string TutorialSaveService::StateKey(TutorialId id) { return Prefix + EnumName(id); }

std::string TutorialSaveService::AbilityKey(TutorialAbilityType type) { return AbilityUsedPrefix + EnumName(type); }

int TutorialSaveService::GetState(TutorialId id) const { return Prefs::GetInt(StateKey(id)); }

bool TutorialSaveService::IsDone(TutorialId id) const {
  const int state = GetState(id);
  // Compared with 1 and 2 by value, so a stray 3 counts as not done.
  return state == static_cast<int>(TutorialState::Completed) || state == static_cast<int>(TutorialState::Skipped);
}

void TutorialSaveService::MarkCompleted(TutorialId id) const { Store(id, TutorialState::Completed); }

void TutorialSaveService::MarkSkipped(TutorialId id) const { Store(id, TutorialState::Skipped); }

void TutorialSaveService::Reset(TutorialId id) const {
  Prefs::DeleteKey(StateKey(id));
  // Comes before the flush, so that one flush covers the state and the hints.
  if (id == TutorialId::Abilities) ResetAbilityUsage();
  Prefs::Flush();
}

void TutorialSaveService::ResetAll() const {
  for (const TutorialId id : EnumValues<TutorialId>()) Prefs::DeleteKey(StateKey(id));
  ResetAbilityUsage();
  Prefs::Flush();
}

void TutorialSaveService::ResetAbilityUsage() {
  Prefs::DeleteKey(AbilityKey(TutorialAbilityType::Dart));
  Prefs::DeleteKey(AbilityKey(TutorialAbilityType::Lamp));
}

bool TutorialSaveService::HasUsedAbility(TutorialAbilityType type) const {
  // An absent key reads as 0, and so as unused.
  return Prefs::GetInt(AbilityKey(type)) == 1;
}

bool TutorialSaveService::HasUsedBothHints() const {
  return HasUsedAbility(TutorialAbilityType::Dart) && HasUsedAbility(TutorialAbilityType::Lamp);
}

void TutorialSaveService::MarkAbilityUsed(TutorialAbilityType type) const {
  if (type != TutorialAbilityType::Dart && type != TutorialAbilityType::Lamp) return;
  // A repeated use ends here, without another write and flush.
  if (HasUsedAbility(type)) return;
  Prefs::SetInt(AbilityKey(type), 1);
  Prefs::Flush();
}

void TutorialSaveService::Store(TutorialId id, TutorialState state) {
  // The last outcome wins: skipping a completed tutorial turns its 1 into 2.
  Prefs::SetInt(StateKey(id), static_cast<int>(state));
  Prefs::Flush();
}

}  // namespace Brackenhold::Meta::Tutorial
