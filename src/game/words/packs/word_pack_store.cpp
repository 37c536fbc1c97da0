/*
 * Keeps downloaded word files on the disk, together with a record of which manifest is in use for
 * each language. New files must be saved before Activate writes the manifest that names them,
 * because from then on Resolve looks for them. Resolve goes from the cached manifest to the entry
 * with the wanted name, and from its digest to the file. The cached manifests are shared under a
 * lock, while the check times have a map of their own outside it.
 */
#include "game/words/packs/word_pack_store.h"

#include <fmt/format.h>

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "game/words/packs/word_packs.h"
#include "platform/device.h"

namespace Brackenhold::Game {
namespace {

// The content of the active file. ReadActive compares the app version in it with its own before it
// uses the manifest.
struct ActivePack {
  std::string appVersion;
  std::optional<WordPackManifest> manifest;

  LURBIN_JSON(appVersion, manifest)
};

bool Exists(const Path& path) {
  std::error_code unreadable;
  // With an error code the call does not throw, and a path that cannot be examined counts as
  // missing.
  return std::filesystem::exists(path, unreadable);
}

/// A pack's file is saved whole, so one of another size was cut short or damaged on the disk since: the shipped copy
/// serves better than a dictionary that refuses every word. A file whose size cannot be read is left to its reader.
bool HasOtherSize(const Path& path, std::int64_t size) {
  std::error_code unknown;
  const std::uintmax_t found = std::filesystem::file_size(path, unknown);
  // The disk size is unsigned and the manifest's is signed. cmp_equal compares their values
  // without converting, so a negative size matches no file.
  return !unknown && !std::cmp_equal(found, size);
}

// The ending is added, not replaced: active.json becomes active.json.tmp in the same folder, which
// keeps the later rename within one file system.
Path DraftOf(Path path) { return path += ".tmp"; }

std::string CheckedText(DateTime time, std::string_view appVersion) {
  // LastChecked reads these two lines back in this order: the time, then the app version.
  return fmt::format("{}\n{}\n", time.ToString("o"), appVersion);
}

/// The draft has a known name, so that a finished one is found again after a crash.
void WriteAtomically(const Path& path, std::string_view content) {
  Files::Write(DraftOf(path), content);
  // The rename puts the finished file in the place of the old one in a single step, so a reader
  // does not meet half-written content.
  std::filesystem::rename(DraftOf(path), path);
}

}  // namespace

WordPackStore::WordPackStore(Path root, std::string appVersion, ShippedVersionOf shippedVersion)
    : _root(std::move(root)),
      _appVersion(std::move(appVersion)),
      _shippedVersion(shippedVersion ? std::move(shippedVersion) : WordPacks::ShippedVersion) {}

std::shared_ptr<WordPackStore> WordPackStore::CreateDefault() {
  return std::make_shared<WordPackStore>(Files::DataFolder() / "word_packs", Platform::Device().appVersion);
}

Path WordPackStore::LanguageFolder(std::string_view language) const { return _root / language; }

Path WordPackStore::FilePath(std::string_view language, std::string_view sha256) const {
  // With the digest as its name, a changed word file lies beside the old one instead of
  // overwriting it while it is in use.
  return LanguageFolder(language) / FilesFolder / fmt::format("{}.txt", sha256);
}

std::optional<WordPackManifest> WordPackStore::ActiveManifest(std::string_view language) {
  const std::scoped_lock lock(_lock);
  auto cached = _active.find(language);
  // The lock is held during the read, so two threads do not load the same language at once. The
  // absence of a usable pack is cached as well, and the disk is not asked again.
  if (cached == _active.end()) cached = _active.emplace(language, ReadActive(language)).first;
  return cached->second;
}

std::int64_t WordPackStore::ActiveVersion(std::string_view language) {
  const auto manifest = ActiveManifest(language);
  return manifest ? manifest->version : 0;
}

std::optional<Path> WordPackStore::Resolve(std::string_view language, std::string_view name) {
  const auto manifest = ActiveManifest(language);
  const WordPackFile* file = manifest ? manifest->FindFile(name) : nullptr;
  if (!file) return std::nullopt;
  const Path path = FilePath(language, file->sha256);
  // A missing file is a normal case: an update does not download files that equal the shipped
  // ones, though the manifest lists them.
  return Exists(path) && !HasOtherSize(path, file->size) ? std::optional(path) : std::nullopt;
}

std::optional<std::string> WordPackStore::ReadFile(std::string_view language, std::string_view sha256) const {
  return Files::TryRead(FilePath(language, sha256));
}

void WordPackStore::SaveFile(std::string_view language, std::string_view sha256, std::string_view content) const {
  WriteAtomically(FilePath(language, sha256), content);
}

void WordPackStore::Activate(std::string_view language, const WordPackManifest& manifest) {
  {
    const std::scoped_lock lock(_lock);
    // The disk comes before the cache. If this write throws, the cache still names the pack that
    // was in use and no old file has been deleted.
    WriteAtomically(LanguageFolder(language) / ActiveFile, ToJsonText(ActivePack{_appVersion, manifest}));
    _active.insert_or_assign(std::string(language), manifest);
  }
  // Must come last: until the new manifest is in place, the old files may still be needed.
  DeleteUnlistedFiles(language, manifest);
}

std::optional<DateTime> WordPackStore::LastChecked(std::string_view language) const {
  // A check from this run wins over the file, whose write may still be waiting for its worker.
  if (const auto check = _checks.find(language); check != _checks.end()) return check->second.time;
  const auto lines = Text::Lines(Files::TryRead(LanguageFolder(language) / CheckedFile).value_or(""));
  // A missing or incomplete record, or one from another app version, counts as no check at all, so
  // the language is due at once.
  if (lines.size() != 2 || lines[1] != _appVersion) return std::nullopt;
  return DateTime::Parse(lines[0], TimeKind::Utc);
}

void WordPackStore::MarkChecked(std::string_view language, DateTime now) {
  Check& check = _checks[std::string(language)];
  check.time = now;
  // The closure owns the finished text, so the worker needs neither `_checks` nor `_appVersion`.
  check.writer.Write(LanguageFolder(language) / CheckedFile, [text = CheckedText(now, _appVersion)] { return text; });
}

std::optional<WordPackManifest> WordPackStore::ReadActive(std::string_view language) const {
  Path path = LanguageFolder(language) / ActiveFile;
  // The app may have been killed between writing the first active file and moving it into place.
  if (!Exists(path)) path = DraftOf(path);
  if (!Exists(path)) return std::nullopt;
  try {
    const auto [appVersion, manifest] = FromJsonText<ActivePack>(Files::Read(path));
    // The stored pack must be newer than the shipped words: with version 12 shipped, a stored 12
    // is passed over and a stored 13 is used.
    if (appVersion == _appVersion && manifest && manifest->files && manifest->version > _shippedVersion(language)) {
      return manifest;
    }
  } catch (const std::exception& error) {
    Log::Warning("[WordPacks] Ignoring the {} pack: {}", language, error.what());
  }
  return std::nullopt;
}

void WordPackStore::DeleteUnlistedFiles(std::string_view language, const WordPackManifest& manifest) const {
  std::set<Path> listed;
  // A manifest without a file list keeps nothing, so the whole folder is emptied.
  for (const WordPackFile& file : manifest.files.value_or(std::vector<WordPackFile>())) {
    listed.insert(FilePath(language, file.sha256));
  }
  // Deleting is best effort. A file that cannot be removed does no harm under its digest, and the
  // next Activate tries again.
  std::error_code leftForNextTime;
  for (const auto& entry :
       std::filesystem::directory_iterator(LanguageFolder(language) / FilesFolder, leftForNextTime)) {
    if (!listed.contains(entry.path())) std::filesystem::remove(entry.path(), leftForNextTime);
  }
}

}  // namespace Brackenhold::Game
