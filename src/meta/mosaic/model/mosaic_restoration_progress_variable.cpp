/*
 * Mirrors one stored text in memory and parses it again only when the store's revision for the key
 * differs from the one last seen.
 */
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"

#include "engine/storage/prefs.h"
#include "foundation/variables/saved_variable.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"

namespace Brackenhold::Meta::Mosaic {

namespace Codec = MosaicRestorationProgressCodec;

const MosaicRestorationProgressData* MosaicRestorationProgressVariable::Load() {
  if (_revision == Prefs::Revision(_saveID)) return _isKnown ? &_value : nullptr;
  const std::string text = Prefs::GetString(_saveID);
  if (HoldsNoRecord(text)) {
    _value = {};
    _isKnown = false;
    _revision = Prefs::Revision(_saveID);
    return nullptr;
  }
  std::optional<Codec::ReadResult> read = Codec::TryDeserialize(text);
  if (!read) {
    // Thrown before any member changes, so the next Load parses the text again and fails the same
    // way.
    throw MosaicProgressFormatError("Unrecognized mosaic progress in '" + _saveID + "'; the saved data was retained.");
  }
  if (read->isLegacy) {
    const std::string backupKey = _saveID + std::string(Codec::LegacyBackupSuffix);
    // The backup is written before the key itself is overwritten.
    if (!Prefs::HasKey(backupKey)) Prefs::SetString(backupKey, text);
    Prefs::SetString(_saveID, Codec::Serialize(read->progress));
    Prefs::Flush();
  }
  _value = std::move(read->progress);
  _isKnown = true;
  // Read after the migration's own write, which may have moved the revision.
  _revision = Prefs::Revision(_saveID);
  return &_value;
}

void MosaicRestorationProgressVariable::Save() {
  if (!_isKnown) return;
  Prefs::SetString(_saveID, Codec::Serialize(_value));
  _revision = Prefs::Revision(_saveID);
}

void MosaicRestorationProgressVariable::OnChanged() {
  // Without this, Save would return before writing a first value.
  _isKnown = true;
  _revision.reset();
}

}  // namespace Brackenhold::Meta::Mosaic
