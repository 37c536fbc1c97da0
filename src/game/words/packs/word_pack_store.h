// The word packs on the device. Each language has a folder with its active manifest, that pack's files named by their
// digests, and the time of the last check. What another version of the app left there is ignored.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/date_time.h"
#include "engine/storage/file_on_worker.h"
#include "engine/storage/files.h"
#include "game/words/rules/word_pack_manifest.h"

namespace Brackenhold::Game {

/// Workers may read and save files. A language's first `ActiveManifest` may log, so it belongs on the main thread.
/// Writes throw when the disk fails.
class WordPackStore {
 public:
  using ShippedVersionOf = std::function<std::int64_t(std::string_view language)>;

  static constexpr std::string_view ActiveFile = "active.json";
  static constexpr std::string_view CheckedFile = "checked_at";
  static constexpr std::string_view FilesFolder = "files";

  /// Without `shippedVersion` the app's own manifests are asked.
  WordPackStore(Path root, std::string appVersion, ShippedVersionOf shippedVersion = {});
  WordPackStore(const WordPackStore&) = delete;
  WordPackStore& operator=(const WordPackStore&) = delete;
  static std::shared_ptr<WordPackStore> CreateDefault();

  Path LanguageFolder(std::string_view language) const;
  Path FilePath(std::string_view language, std::string_view sha256) const;

  std::optional<WordPackManifest> ActiveManifest(std::string_view language);
  /// 0 without an active pack.
  std::int64_t ActiveVersion(std::string_view language);
  /// The active pack's copy of a word file, when it is on the disk whole; none when the shipped one is to be read.
  std::optional<Path> Resolve(std::string_view language, std::string_view name);

  std::optional<std::string> ReadFile(std::string_view language, std::string_view sha256) const;
  void SaveFile(std::string_view language, std::string_view sha256, std::string_view content) const;
  /// Also deletes the stored files that `manifest` does not list.
  void Activate(std::string_view language, const WordPackManifest& manifest);

  /// Main thread only, as `MarkChecked`.
  std::optional<DateTime> LastChecked(std::string_view language) const;
  /// Seen at once; the time is written on a worker, so that the frame that took the answer does not wait for the disk
  /// (a language's first check also makes its folder). A store that goes writes what is left.
  void MarkChecked(std::string_view language, DateTime now);

 private:
  std::optional<WordPackManifest> ReadActive(std::string_view language) const;
  void DeleteUnlistedFiles(std::string_view language, const WordPackManifest& manifest) const;

  const Path _root;
  const std::string _appVersion;
  const ShippedVersionOf _shippedVersion;
  /// Guards `_active` and the writing of the active file.
  std::mutex _lock;
  std::map<std::string, std::optional<WordPackManifest>, std::less<>> _active;

  struct Check {
    DateTime time;
    FileOnWorker writer{"The word packs' check time"};
  };
  /// The checks made since the store was opened, by language.
  std::map<std::string, Check, std::less<>> _checks;
};

}  // namespace Brackenhold::Game
