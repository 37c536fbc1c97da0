/*
 * Holds one saved variable per entry of `kSaveKeys`, in a map that the lookups by type go through.
 * A type without an entry has no variable, so code that may meet such a type asks HasVariable
 * before VariableOf.
 */
#include "game/resources/resource_variable.h"

#include <map>

#include "engine/core/per_run.h"
#include "game/util/time_helper.h"

namespace Brackenhold::Game {
namespace {

using Variables = std::map<ResourceType, ResourceVariable>;

/// The cloud save carries these keys as they are spelled.
constexpr std::pair<ResourceType, const char*> kSaveKeys[] = {
    {ResourceType::Coin, "Coin"},
    {ResourceType::Heart, "Heart"},
    {ResourceType::XP, "Xp"},
    {ResourceType::Hint, "Hint"},
    {ResourceType::RemoveLetter, "Remove_Letter"},
    {ResourceType::SkipLevel, "Skip_level"},
    {ResourceType::MosaicWarmShard, "MosaicResource.MosaicWarmShard"},
    {ResourceType::MosaicBlueShard, "MosaicResource.MosaicBlueShard"},
    {ResourceType::MosaicGreenShard, "MosaicResource.MosaicGreenShard"},
    {ResourceType::MosaicNeutralShard, "MosaicResource.MosaicNeutralShard"},
    {ResourceType::MosaicDarkShard, "MosaicResource.MosaicDarkShard"},
};

// The key text becomes the variable's constructor argument. A map keeps its elements in place, so
// a reference from VariableOf can be held as long as the map lives.
PerRun<Variables> variables{[] { return Variables(std::begin(kSaveKeys), std::end(kSaveKeys)); }};

}  // namespace

// A time that has passed counts as none, so a period ends by the clock even before the field is
// cleared.
bool ResourceVariableModel::IsUnlimited() const { return TimeHelper::GetRemainingTimeTicks(unlimitedEndTime) > 0; }

bool ResourceVariableModel::IsRegenerating() const { return TimeHelper::GetRemainingTimeTicks(regenerateEndTime) > 0; }

bool HasVariable(ResourceType type) { return variables->contains(type); }

ResourceVariable& VariableOf(ResourceType type) { return variables->at(type); }

}  // namespace Brackenhold::Game
