/*
 * Holds the board of one pattern and keeps it in step with the stored progress. Initialize is the
 * one way to load: it reads the progress, settles which pattern is active, builds the states,
 * marks saved regions and only then tells listeners. Configure and SelectPattern change the
 * wiring, clear `_initialized` and go through it. TryCompleteRegion then moves single regions
 * forward, saving before it publishes. `_completedRegionCount` must match the completed entries in
 * `_states`, so the two are reset and changed together.
 */
#include "meta/mosaic/board/model/tile_pattern_manager.h"

#include <set>
#include <stdexcept>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "meta/mosaic/board/events/mosaic_event_bus.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

bool IsBlank(const std::string& text) { return Text::Trim(text).empty(); }

}  // namespace

const std::vector<const TilePatternSO*>& TilePatternManager::AvailablePatterns() {
  if (!_wiring.catalog) return _wiring.availablePatterns;
  // With a catalogue the list is rebuilt on every call, so iterators from an earlier call do not
  // survive the next one.
  _catalogPatterns.clear();
  for (const auto& entry : _wiring.catalog->AllPatterns()) {
    if (entry.pattern) _catalogPatterns.push_back(entry.pattern);
  }
  return _catalogPatterns;
}

void TilePatternManager::Configure(const TilePatternSO* pattern, MosaicEventBus* bus) {
  _wiring.activePattern = pattern;
  // Set directly, so a null bus removes the hub here, while Initialize alone would keep it.
  _wiring.eventBus = bus;
  _initialized = false;
  // A stored selection that can be found replaces the pattern given here, since the load restores
  // it.
  Initialize(bus);
}

void TilePatternManager::ConfigureArchitecture(VariableGeneric<std::string>* selectedPatternId,
                                               MosaicRestorationProgressVariable* progressVariable,
                                               GameEventTilePattern* loadedGameEvent,
                                               GameEventMosaicPatternProgress* changedGameEvent) {
  _wiring.selectedPatternIdVariable = selectedPatternId;
  _wiring.restorationProgressVariable = progressVariable;
  _wiring.patternLoadedGameEvent = loadedGameEvent;
  _wiring.progressChangedGameEvent = changedGameEvent;
  _initialized = false;
  // Makes the next load read from the new variable instead of keeping progress that came from the
  // old one.
  _progressLoaded = false;
}

void TilePatternManager::ConfigureAvailablePatterns(std::vector<const TilePatternSO*> patterns) {
  _wiring.availablePatterns = std::move(patterns);
}

void TilePatternManager::ConfigureCatalog(const MosaicPatternCatalogSO* catalog,
                                          MosaicPatternCollectionVariable* patternCollection) {
  _wiring.catalog = catalog;
  _wiring.collectionVariable = patternCollection;
}

void TilePatternManager::Initialize(MosaicEventBus* bus) {
  if (_initialized && bus == _wiring.eventBus) return;
  if (bus) _wiring.eventBus = bus;
  LoadProgressIfNeeded();
  // Has to run before the states are built, because it may replace the active pattern.
  RestoreSelectedPatternIfAvailable();

  _states.clear();
  _completedRegionCount = 0;
  // Set before the check for a pattern, so a repeated call with the same hub does not log the
  // error again.
  _initialized = true;
  const TilePatternSO* pattern = _wiring.activePattern;
  if (!pattern) {
    Log::Error("TilePatternManager cannot initialize without an active TilePatternSO.");
    return;
  }
  // A later region on the same position owns it.
  for (const auto& region : pattern->Regions()) {
    // Two regions on one position leave one state, so the size of `_states` counts positions, not
    // regions listed.
    if (region) _states.insert_or_assign(region->Position(), TileRegionRuntimeState(*region));
  }
  ApplySavedProgress();

  // Events go out last, so a listener that asks for states or progress finds the finished board.
  if (_wiring.eventBus) _wiring.eventBus->Publish(PatternLoadedEvent{pattern});
  if (_wiring.patternLoadedGameEvent) _wiring.patternLoadedGameEvent->Raise(pattern);
  if (_wiring.progressChangedGameEvent) _wiring.progressChangedGameEvent->Raise(GetProgress(pattern));
}

// Needs a progress variable; both callers check for it. None means unreadable, which differs from
// empty progress: SaveCompletedRegion relies on that to leave the store alone. Only the format
// error is caught, and others pass through.
std::optional<MosaicRestorationProgressData> TilePatternManager::ReadStoredProgress() {
  try {
    return _wiring.restorationProgressVariable->Value();
  } catch (const MosaicProgressFormatError& error) {
    Log::Error("{}", error.what());
    return std::nullopt;
  }
}

void TilePatternManager::LoadProgressIfNeeded() {
  if (_progressLoaded) return;
  // Set before the read, so an unreadable store is not read and logged again on each call.
  _progressLoaded = true;
  // Progress that cannot be read stays in the store as it is; the board starts from nothing and saves nothing over it.
  _restorationProgress = _wiring.restorationProgressVariable
                             ? ReadStoredProgress().value_or(MosaicRestorationProgressData())
                             : MosaicRestorationProgressData();
}

void TilePatternManager::RestoreSelectedPatternIfAvailable() {
  if (!_wiring.selectedPatternIdVariable) return;
  const std::string selected = _wiring.selectedPatternIdVariable->Value();
  if (IsBlank(selected)) return;
  // An unknown id leaves the active pattern as it was.
  if (const TilePatternSO* found = TryFindPattern(selected)) _wiring.activePattern = found;
}

void TilePatternManager::ApplySavedProgress() {
  const MosaicPatternProgressRecord* record = _restorationProgress.Find(_wiring.activePattern->PatternId());
  if (!record) return;
  for (auto& [position, state] : _states) {
    // Matched by region id, not position, so saved progress still fits after a region has moved.
    // Two positions with the same id are both completed and both counted.
    if (!record->Contains(state.Definition().RegionId())) continue;
    state.MarkCompleted();
    ++_completedRegionCount;
  }
}

const TileRegionRuntimeState* TilePatternManager::TryGetState(int position) const {
  const auto found = _states.find(position);
  return found == _states.end() ? nullptr : &found->second;
}

bool TilePatternManager::TryCompleteRegion(int position, const TileShardSO* placedShard) {
  const auto found = _states.find(position);
  if (found == _states.end()) return false;
  TileRegionRuntimeState& state = found->second;
  // A completed region refuses a second placement, so each state raises the count only once.
  if (state.IsCompleted() || state.Definition().RequiredShard() != placedShard) return false;

  state.MarkCompleted();
  ++_completedRegionCount;
  // Saved before anyone hears of it, so a listener that reads the progress sees the region.
  SaveCompletedRegion(state.Definition());
  if (_wiring.eventBus) _wiring.eventBus->Publish(RegionCompletedEvent{&state.Definition(), placedShard});
  if (_wiring.progressChangedGameEvent) _wiring.progressChangedGameEvent->Raise(GetProgress(_wiring.activePattern));
  // Measured against the states: with 3 positions, the third completion publishes this event after
  // the region's own.
  if (!_states.empty() && _completedRegionCount >= static_cast<int>(_states.size()) && _wiring.eventBus) {
    _wiring.eventBus->Publish(PatternCompletedEvent{_wiring.activePattern});
  }
  return true;
}

void TilePatternManager::SaveCompletedRegion(const TilePatternRegionDefinition& definition) {
  const TilePatternSO* pattern = _wiring.activePattern;
  // Without both ids there is no key to save under; the region still counts as complete until the
  // next load.
  if (!pattern || IsBlank(pattern->PatternId()) || IsBlank(definition.RegionId())) return;
  LoadProgressIfNeeded();
  if (!_wiring.restorationProgressVariable) {
    // Without a variable the progress lives in memory, which is enough to bring regions back when
    // the player returns to a pattern.
    _restorationProgress.GetOrCreate(pattern->PatternId()).Add(definition.RegionId());
    return;
  }
  // Read again, so that what was stored since the board loaded (a cloud restore, say) is added to, not replaced.
  std::optional<MosaicRestorationProgressData> stored = ReadStoredProgress();
  if (!stored) return;
  const bool added = stored->GetOrCreate(pattern->PatternId()).Add(definition.RegionId());
  // Memory takes over everything stored, not just the new region. If the board loaded with a and
  // the store now holds a and b, completing c leaves a, b and c in both.
  _restorationProgress = *stored;
  // If the region was already stored there is nothing to write.
  if (added) _wiring.restorationProgressVariable->SetValue(*stored);
}

MosaicPatternProgress TilePatternManager::GetProgress(const TilePatternSO* pattern) {
  if (!pattern) return {};
  // Without a stored record the live board answers, counted by position. Every other case below
  // counts distinct region ids against the saved progress.
  if (pattern == _wiring.activePattern && !_wiring.restorationProgressVariable) {
    return {pattern->PatternId(), _completedRegionCount, static_cast<int>(_states.size())};
  }
  LoadProgressIfNeeded();
  const MosaicPatternProgressRecord* record = _restorationProgress.Find(pattern->PatternId());
  std::set<std::string> seen;
  int completed = 0;
  for (const auto& region : pattern->Regions()) {
    // Blank and repeated ids are left out of both numbers: ids r1, r1, blank and r2 with r1 saved
    // give 1 of 2.
    if (!region || IsBlank(region->RegionId()) || !seen.insert(region->RegionId()).second) continue;
    if (record && record->Contains(region->RegionId())) ++completed;
  }
  return {pattern->PatternId(), completed, static_cast<int>(seen.size())};
}

float TilePatternManager::GetCompletion01() const {
  // An empty board gives 0 instead of dividing by zero; 3 of 4 gives 0.75.
  return _states.empty() ? 0 : static_cast<float>(_completedRegionCount) / static_cast<float>(_states.size());
}

const TilePatternSO* TilePatternManager::TryFindPattern(const std::string& patternId) {
  if (IsBlank(patternId)) return nullptr;
  // The active pattern is tried first, so it is found even when no list holds it.
  if (_wiring.activePattern && _wiring.activePattern->PatternId() == patternId) return _wiring.activePattern;
  for (const TilePatternSO* pattern : AvailablePatterns()) {
    if (pattern && pattern->PatternId() == patternId) return pattern;
  }
  return nullptr;
}

bool TilePatternManager::IsSelectable(const TilePatternSO& pattern) const {
  // Without a catalogue nothing can be locked. With one, a pattern that has no entry is refused
  // just like a locked one.
  if (!_wiring.catalog) return true;
  const MosaicPatternCatalogEntry* entry = _wiring.catalog->TryGet(&pattern);
  const MosaicPatternCollectionData* collection =
      _wiring.collectionVariable ? &_wiring.collectionVariable->Value() : nullptr;
  return entry && _wiring.catalog->GetAvailability(collection, entry) == MosaicPatternAvailability::Unlocked;
}

void TilePatternManager::SelectPattern(const TilePatternSO* pattern) {
  // Storing the id and loading the board both notify others. A listener that selects a pattern in
  // response is ignored, so selections cannot nest.
  if (_selectingPattern) return;
  if (!pattern) return Log::Warning("Cannot select a null mosaic pattern.");
  if (IsBlank(pattern->PatternId())) return Log::Error("Cannot select a mosaic pattern without a Pattern ID.");
  if (!IsSelectable(*pattern)) {
    return Log::Warning("Cannot select locked mosaic pattern '{}'.", pattern->PatternId());
  }

  _wiring.activePattern = pattern;
  _selectingPattern = true;
  // Without a catalogue the pattern joins the list, so that it can be found by id after another
  // one becomes active.
  if (!_wiring.catalog && std::ranges::find(_wiring.availablePatterns, pattern) == _wiring.availablePatterns.end()) {
    _wiring.availablePatterns.push_back(pattern);
  }
  // The id must be stored before Initialize, which would otherwise restore the previous selection
  // over the new pattern.
  if (_wiring.selectedPatternIdVariable && _wiring.selectedPatternIdVariable->Value() != pattern->PatternId()) {
    _wiring.selectedPatternIdVariable->SetValue(pattern->PatternId());
  }
  // The hub is unchanged, so without this Initialize would return at once and leave the old board.
  _initialized = false;
  try {
    Initialize(_wiring.eventBus);
  } catch (...) {
    // If the load throws, the flag must still be cleared, or every later selection would stop at
    // the guard.
    _selectingPattern = false;
    throw;
  }
  _selectingPattern = false;
}

void TilePatternManager::SelectPattern(const std::string& patternId) {
  const TilePatternSO* pattern = TryFindPattern(patternId);
  if (!pattern) return Log::Warning("No mosaic pattern with ID '{}' is configured.", patternId);
  SelectPattern(pattern);
}

}  // namespace Brackenhold::Meta::Mosaic
