// The player's restored regions, per pattern, as they are kept in memory and carried by the cloud save.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/json_tree.h"
#include "foundation/events/game_event.h"

namespace Brackenhold::Meta::Mosaic {

/// The restored regions of one pattern.
class MosaicPatternProgressRecord {
 public:
  explicit MosaicPatternProgressRecord(std::string id) : patternId(std::move(id)) {}

  /// False for a blank id.
  bool Contains(const std::string& regionId) const;
  /// False, and nothing changes, for a blank id or one already there.
  bool Add(const std::string& regionId);

  std::string patternId;
  /// In the order they were added or read, without blanks or repeats.
  std::vector<std::string> completedRegionIds;
  /// What a newer build stored in this pattern's entry, kept for it: an object or none.
  std::optional<Json> extraSaveFields;
};

class MosaicRestorationProgressData {
 public:
  /// Every record in memory is version 1; the stored form carries a version of its own.
  int Version() const { return version; }
  std::span<const MosaicPatternProgressRecord> Patterns() const { return patterns; }
  /// Null for a blank id.
  const MosaicPatternProgressRecord* Find(const std::string& patternId) const;
  MosaicPatternProgressRecord& GetOrCreate(const std::string& patternId);

  int version = 1;
  /// In the order they were added or read.
  std::vector<MosaicPatternProgressRecord> patterns;
  /// Members of the stored root that this build does not know: an object or none.
  std::optional<Json> extraSaveFields;
};

/// A pattern's progress in numbers, for events and views.
class MosaicPatternProgress {
 public:
  MosaicPatternProgress() = default;
  /// The total is at least 0, and the completed count within 0 and the total.
  MosaicPatternProgress(std::string id, int completed, int total);

  const std::string& PatternId() const { return patternId; }
  int CompletedRegionCount() const { return completedRegionCount; }
  int TotalRegionCount() const { return totalRegionCount; }
  /// 0 for a pattern without regions.
  float Completion01() const;
  bool IsCompleted() const { return totalRegionCount >= 1 && completedRegionCount >= totalRegionCount; }

 private:
  std::string patternId;
  int completedRegionCount = 0;
  int totalRegionCount = 0;
};

using GameEventMosaicPatternProgress = GameEventGeneric<MosaicPatternProgress>;
using GameEventListenerMosaicPatternProgress = GameEventListenerOf<MosaicPatternProgress>;

}  // namespace Brackenhold::Meta::Mosaic
