// The two free uses that the abilities lesson may grant. Nothing spends them yet: the lesson's hints cost their price.
#pragma once

#include "meta/tutorial/hooks/tutorial_id.h"

namespace Brackenhold::Meta::Tutorial::TutorialAbilityService {

void EnableFreeAbilityTutorialUses();
void DisableFreeAbilityTutorialUses();
/// Only while the abilities lesson is the current tutorial, and only for a dart or a lamp not yet used.
bool ShouldUseFreeTutorialAbility(TutorialAbilityType type);
void MarkFreeTutorialAbilityUsed(TutorialAbilityType type);

}  // namespace Brackenhold::Meta::Tutorial::TutorialAbilityService
