// The one stored form of the mosaic progress, on the device and in the cloud save, and the reader of the older form.
//
// Region ids that share a prefix and a zero-padded number are stored as bare numbers:
//   {"v":2,"patterns":{"garden":{"prefix":"r","digits":2,"tiles":[1,2,5,12],"ids":["tower"]},"harbor":{"ids":[]}}}
// Members a reader does not know move under "extra" and are written back, so a newer build's data survives an older.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "meta/mosaic/model/mosaic_progress.h"

namespace Brackenhold::Meta::Mosaic {

/// Progress that cannot be written, or text that is not progress. Not an argument error: a saved variable passes it
/// on as it stands.
class MosaicProgressFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace MosaicRestorationProgressCodec {

/// The "v" of the written form.
inline constexpr int StorageVersion = 2;
/// The key of the older form's one backup is the progress key with this ending.
inline constexpr std::string_view LegacyBackupSuffix = ".legacy";

/// Throws MosaicProgressFormatError for a record without a pattern id, two records of one id or a blank region id.
std::string Serialize(const MosaicRestorationProgressData* progress);
inline std::string Serialize(const MosaicRestorationProgressData& progress) { return Serialize(&progress); }

struct ReadResult {
  MosaicRestorationProgressData progress;
  /// The text was in the older form, which is never written again.
  bool isLegacy = false;
};
/// Either form; none for anything else.
std::optional<ReadResult> TryDeserialize(std::string_view json);
/// Throws MosaicProgressFormatError "Unrecognized mosaic progress format." for what TryDeserialize refuses.
MosaicRestorationProgressData Deserialize(std::string_view json);

}  // namespace MosaicRestorationProgressCodec
}  // namespace Brackenhold::Meta::Mosaic
