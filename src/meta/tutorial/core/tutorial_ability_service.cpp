/*
 * Holds one flag for the dart and one for the lamp, both false until enabled. Asking does not
 * spend a use: the caller has to report it through MarkFreeTutorialAbilityUsed. Enabling again
 * restores both, even after a use.
 */
#include "meta/tutorial/core/tutorial_ability_service.h"

#include "engine/core/per_run.h"
#include "meta/tutorial/core/tutorial_manager.h"

namespace Brackenhold::Meta::Tutorial::TutorialAbilityService {
namespace {

struct FreeUses {
  bool _freeDartAvailable = false;
  bool _freeLampAvailable = false;
};

PerRun<FreeUses> freeUses;

}  // namespace

void EnableFreeAbilityTutorialUses() { *freeUses = {._freeDartAvailable = true, ._freeLampAvailable = true}; }

void DisableFreeAbilityTutorialUses() { *freeUses = {}; }

bool ShouldUseFreeTutorialAbility(TutorialAbilityType type) {
  // A flag left set grants nothing outside the abilities lesson, and without a manager the answer
  // is no.
  if (!TutorialManager::HasInstance() || !TutorialManager::Instance()->IsPlaying(TutorialId::Abilities)) return false;
  if (type == TutorialAbilityType::Lamp) return freeUses->_freeLampAvailable;
  if (type == TutorialAbilityType::Dart) return freeUses->_freeDartAvailable;
  return false;
}

void MarkFreeTutorialAbilityUsed(TutorialAbilityType type) {
  if (type == TutorialAbilityType::Lamp) freeUses->_freeLampAvailable = false;
  if (type == TutorialAbilityType::Dart) freeUses->_freeDartAvailable = false;
}

}  // namespace Brackenhold::Meta::Tutorial::TutorialAbilityService
