#include "meta/tutorial/core/tutorial_ability_service.h"

#include "engine/core/per_run.h"
#include "meta/tutorial/core/tutorial_manager.h"

namespace Brackenhold::Tutorial::TutorialAbilityService {
namespace {

struct FreeUses {
  bool dart = false;
  bool lamp = false;
};

PerRun<FreeUses> freeUses;

}  // namespace

void EnableFreeAbilityTutorialUses() { *freeUses = {.dart = true, .lamp = true}; }

void DisableFreeAbilityTutorialUses() { *freeUses = {}; }

bool ShouldUseFreeTutorialAbility(TutorialAbilityType type) {
  if (!TutorialManager::HasInstance() || !TutorialManager::Instance()->IsPlaying(TutorialId::Abilities)) return false;
  if (type == TutorialAbilityType::Lamp) return freeUses->lamp;
  if (type == TutorialAbilityType::Dart) return freeUses->dart;
  return false;
}

void MarkFreeTutorialAbilityUsed(TutorialAbilityType type) {
  if (type == TutorialAbilityType::Lamp) freeUses->lamp = false;
  if (type == TutorialAbilityType::Dart) freeUses->dart = false;
}

}  // namespace Brackenhold::Tutorial::TutorialAbilityService
