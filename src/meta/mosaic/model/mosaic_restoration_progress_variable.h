// The saved mosaic progress. It is read from the store at every read, so each read gives a record of its own, and
// a change reaches the store only when the value is set again.
//
// Text that cannot be read fails every read with MosaicProgressFormatError and is never written over by an empty
// record. Text in the older form is rewritten in the current one as it is read; the older text is kept once, under
// the key with MosaicRestorationProgressCodec::LegacyBackupSuffix, and never replaced by a later migration.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/per_run.h"
#include "foundation/variables/variable.h"
#include "meta/mosaic/model/mosaic_progress.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicRestorationProgressVariable final : public VariableGeneric<MosaicRestorationProgressData> {
 public:
  /// The cloud save carries the progress under this key.
  static constexpr const char* kSaveID = "MosaicRestoration.Progress.v1";

  explicit MosaicRestorationProgressVariable(std::string saveID = kSaveID) : _saveID(std::move(saveID)) {}

  const std::string& SaveID() const { return _saveID; }

  /// Null while nothing is stored.
  const MosaicRestorationProgressData* Load() override;
  void Save() override;

 private:
  void OnChanged() override;

  std::string _saveID;
  /// The state of the store that the value mirrors.
  std::optional<std::uint64_t> _revision;
  bool _isKnown = false;
};

inline PerRun<MosaicRestorationProgressVariable> restorationProgressVariable;
/// Raised with a pattern's counts whenever one of its regions is restored.
inline PerRun<GameEventMosaicPatternProgress> progressChangedGameEvent;

}  // namespace Brackenhold::Meta::Mosaic
