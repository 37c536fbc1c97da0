// The store: its folder, the start-up load that squares the stored entries and the index with the files, the index's
// debounced writes, the cap, and the rules of use and deletion.
#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "ads/house/cache/advertisement_prefs.h"
#include "ads/house/cache/asset_cache.h"
#include "ads/house/cache/asset_cache_state.h"
#include "backend/core/hosts/api_host.h"
#include "engine/core/log.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/net/url.h"
#include "engine/scene/lifecycle.h"
#include "engine/storage/files.h"
#include "foundation/analytics/analytics_manager.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House::AssetCache {

namespace fs = std::filesystem;

namespace Detail {

namespace {
// One instance for each run, so entries and downloads of an ended run do not leak into the next.
PerRun<State> state;
PerRun<std::optional<std::string>> directory;
// Starts each run at the default cap, until `SetCapBytes` changes it.
PerRun<std::int64_t> cap{[] { return AdFileIndex::DefaultCapBytes; }};
// The locks outlive a run's reset on purpose: a worker of the ending run may take them until the runtime has stopped
// it. The partial files being written do not: a download that the run's end abandons never releases its file, which
// the next run must be free to resume.
std::mutex partialsLock;
PerRun<std::set<std::string, std::less<>>> activePartials;
std::recursive_mutex lockObject;
}  // namespace

std::recursive_mutex& Lock() { return lockObject; }
std::mutex& PartialsLock() { return partialsLock; }
std::set<std::string, std::less<>>& ActivePartials() { return *activePartials; }
std::optional<std::string>& CachedDirectory() { return *directory; }
std::int64_t& Cap() { return *cap; }
State& Get() { return *state; }

std::string Join(std::string_view folder, std::string_view name) { return (fs::path(folder) / name).string(); }

bool FileExists(std::string_view path) {
  std::error_code error;
  // A folder, an empty path and a file whose state cannot be read all count as not existing.
  return !path.empty() && fs::is_regular_file(path, error);
}

void Warn(std::string message) {
  // The message is moved into the task, because the worker that sent it may be done before the
  // main thread runs it.
  PostToMainThread([message = std::move(message)] { MyDebug::LogWarning("{}", message); });
}

void Debug(std::string message) {
  PostToMainThread([message = std::move(message)] { MyDebug::Verbose("{}", message); });
}

void ReportError(std::string message, bool warning) {
  AnalyticsManager::ErrorEvent(
      warning ? BrackenholdErrorSeverity::WarningSeverity : BrackenholdErrorSeverity::InfoSeverity, message);
}

void DeleteFileQuietly(const std::string& path) {
  if (path.empty() || !IsInsideCacheDirectory(path) || !FileExists(path)) return;
  std::error_code error;
  // A file that vanished since the check above is no error for `remove`, so only a real failure is
  // logged.
  fs::remove(path, error);
  if (error) Warn("Failed to delete cached file " + path + ": " + error.message());
}

// A file is in use when it is held for a retired ad, named by a live or staged entry, or known as
// a partial download. The caller must hold `Lock`. Files are matched by name alone, because the
// store keeps them in one folder, so an entry with an outdated folder in its path still protects
// its file.
bool IsFileInUseLocked(std::string_view path) {
  const std::optional<std::string> name = FileNameOf(path);
  if (!name || name->empty()) return false;
  State& s = Get();
  if (s.heldFiles.contains(*name)) return true;
  const auto names = [&](const AssetCacheEntry& entry) {
    // `name` has a value here, so a path that yields no file name cannot match.
    return entry.LocalPath && FileNameOf(*entry.LocalPath) == name;
  };
  for (const auto& [key, entry] : s.cachedAssets) {
    if (names(entry)) return true;
  }
  for (const StagedAssets& staged : s.activeStaged) {
    for (const auto& [key, entry] : staged->Entries) {
      if (names(entry)) return true;
    }
  }
  return s.fileIndex.IsKnownPartial(*name);
}

namespace {
bool IsUsable(const State& s, const std::string& path) { return !s.unreadablePaths.contains(path) && FileExists(path); }
}  // namespace

// Looks for a file already downloaded from this address: first in the index, then among the live
// entries, then among the staged ones. Addresses are compared by their index keys, not letter by
// letter. The caller must hold `Lock`.
std::optional<std::string> FindFileOfUrlLocked(std::string_view url) {
  const std::optional<std::string> key = AdFileIndex::KeyFor(url);
  if (!key) return std::nullopt;
  State& s = Get();
  const std::optional<std::string>& folder = CachedDirectory();
  if (const AdFileIndex::FileRecord* record = s.fileIndex.Find(*key); record && folder) {
    const std::string path = Join(*folder, record->file);
    if (IsUsable(s, path)) {
      // Each hit renews the time of last use, which the eviction goes by when it looks for the
      // least recently used files.
      s.fileIndex.Touch(*key, NowSeconds());
      return path;
    }
    // The record goes only when its file is gone; a file that is present but marked unreadable
    // keeps its record.
    if (!FileExists(path)) s.fileIndex.Remove(*key);
  }
  // Covers files that an entry names but the index does not know, as before the index has been
  // loaded.
  const auto match = [&](const AssetCacheEntry& entry) -> std::optional<std::string> {
    if (!entry.LocalPath || entry.LocalPath->empty() || AdFileIndex::KeyFor(entry.OriginalUrl) != key) {
      return std::nullopt;
    }
    if (!IsUsable(s, *entry.LocalPath)) return std::nullopt;
    return entry.LocalPath;
  };
  for (const auto& [cacheKey, entry] : s.cachedAssets) {
    if (auto path = match(entry)) return path;
  }
  for (const StagedAssets& staged : s.activeStaged) {
    for (const auto& [cacheKey, entry] : staged->Entries) {
      if (auto path = match(entry)) return path;
    }
  }
  return std::nullopt;
}

}  // namespace Detail

using namespace Detail;

// Resolved once and then remembered. Until the first call `CachedDirectory` is empty, and
// `PersistIndex`, `TakeIndexText` and `EnforceCap` take that as a sign that there is nothing to do
// yet.
std::string CacheDirectory() {
  std::optional<std::string>& folder = CachedDirectory();
  if (!folder) folder = (Files::DataFolder() / DirectoryName).string();
  return *folder;
}

std::int64_t NowSeconds() { return DateTime::UtcNow().ToUnixSeconds(); }

// Throws when the folder cannot be created; `LoadCachedAssetsAsync` catches this and goes on
// without a folder.
void EnsureCacheDirectory() {
  const std::string folder = CacheDirectory();
  if (!fs::is_directory(folder)) {
    fs::create_directories(folder);
    Get().directoryExcludedFromBackup = false;
  }
  // A desktop has no device backup to leave the folder out of.
  Get().directoryExcludedFromBackup = true;
}

std::int64_t CapBytes() { return Cap(); }
void SetCapBytes(std::int64_t bytes) { Cap() = bytes; }

// Gives the scheme and host of the API's address and leaves the port out when it is the scheme's
// default: 443 under https is dropped, 8443 is kept. An address that does not parse gives an empty
// string.
std::string AssetsBaseDomain() {
  const std::optional<Url> api = Url::Parse(Pelm::Core::Constants::ApiUrl());
  if (!api) return {};
  std::string base = api->scheme + "://" + api->host;
  const bool defaultPort =
      !api->port || (api->scheme == "https" && *api->port == 443) || (api->scheme == "http" && *api->port == 80);
  if (!defaultPort) base += fmt::format(":{}", *api->port);
  return base;
}

namespace {

// What one look at the folder found. It is gathered without the lock and merged under it, so the
// state may have moved on in between.
struct DirectoryScan {
  std::optional<std::string> indexJson;
  std::vector<AdFileIndex::DiskFile> files;
  std::set<std::string> partials;
  /// Drafts of the index under names of their own, left by the writes of earlier versions that a kill cut short.
  std::vector<std::string> strayDrafts;
};

bool EndsWithNoCase(std::string_view text, std::string_view suffix) {
  // A shorter text must be turned down first, or the comparison would begin before its start.
  if (text.size() < suffix.size()) return false;
  return std::equal(suffix.begin(), suffix.end(), text.end() - static_cast<std::ptrdiff_t>(suffix.size()),
                    [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(b); });
}

// The draft is tried only when the index itself cannot be read, as after a write that was cut
// short before the rename.
std::optional<std::string> ReadIndexFile(const std::string& folder) {
  for (const std::string& name :
       {std::string(IndexFileName), std::string(IndexFileName) + std::string(IndexTempSuffix)}) {
    if (auto text = Files::TryRead(Join(folder, name))) return text;
  }
  return std::nullopt;
}

std::int64_t LastWriteSeconds(const fs::path& file) {
  // The file clock and the system clock differ by a fixed offset; measure it once now.
  const auto written = fs::last_write_time(file);
  // If the file clock reads 5000 while the system clock reads 3000, the offset is 2000, and a file
  // written at 4990 on the file clock comes out as 2990 Unix seconds.
  const auto offset =
      fs::file_time_type::clock::now().time_since_epoch() -
      std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::system_clock::now().time_since_epoch());
  return std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch() - offset).count();
}

// Sorts the folder's files by name into index, stray drafts, partial files and finished ones. The
// order of the tests matters: whatever passes them all is offered to the index for adoption as an
// ad's file. A missing folder gives an empty scan.
DirectoryScan ScanDirectory(const std::string& folder) {
  DirectoryScan scan;
  std::error_code error;
  if (!fs::is_directory(folder, error)) return scan;
  scan.indexJson = ReadIndexFile(folder);
  const std::string temp = std::string(IndexFileName) + std::string(IndexTempSuffix);
  for (const auto& item : fs::directory_iterator(folder, error)) {
    const std::string name = item.path().filename().string();
    if (name.empty() || name == IndexFileName || name == temp) continue;
    if (name.starts_with(std::string(IndexFileName) + ".") && EndsWithNoCase(name, IndexTempSuffix)) {
      scan.strayDrafts.push_back(name);
      continue;
    }
    if (EndsWithNoCase(name, PartialFileSuffix)) {
      scan.partials.insert(name);
      continue;
    }
    try {
      if (!item.is_regular_file()) continue;
      scan.files.push_back({name, static_cast<std::int64_t>(item.file_size()), LastWriteSeconds(item.path())});
    } catch (const std::exception&) {
      // A file whose details cannot be read is left for the next look.
    }
  }
  return scan;
}

// Mends a stored path whose folder has moved since it was saved: the file name is kept and looked
// for in the current folder. The entry changes only when such a file exists there.
bool Relocate(AssetCacheEntry& entry, const std::string& folder) {
  if (!entry.LocalPath || entry.LocalPath->empty()) return false;
  const std::string lower = [&] {
    std::string text = entry.LocalPath->substr(0, 8);
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
  }();
  if (lower.starts_with("http://") || lower.starts_with("https://")) return false;
  const std::optional<std::string> name = FileNameOf(*entry.LocalPath);
  if (!name) return false;
  const std::string candidate = Join(folder, *name);
  // The same path again would be no relocation, and counting it would cause a needless store of
  // the entries.
  if (candidate == *entry.LocalPath || !FileExists(candidate)) return false;
  entry.LocalPath = candidate;
  return true;
}

// Joins the index read from disk with what this run has recorded, and returns the names of the
// partial files to delete. The caller must hold `Lock`.
std::vector<std::string> MergeFileIndexLocked(const DirectoryScan& scan, bool squareWithDisk) {
  State& s = Get();
  bool corrupt = false;
  AdFileIndex parsed = AdFileIndex::Parse(scan.indexJson.value_or(""), corrupt);
  if (corrupt) Warn("[Advertisement] The ad file index did not read; rebuilding it from the files");
  // Files and partial downloads recorded before the load finished are added to the parsed index,
  // or the assignment below would lose them.
  for (const auto& [key, record] : s.fileIndex.Files()) parsed.Add(key, record.file, record.size, record.lastUsed);
  for (const auto& [file, record] : s.fileIndex.Detached()) parsed.Detach(record.file, record.size);
  for (const auto& [key, record] : s.fileIndex.Partials()) {
    parsed.SetPartial(record.key, record.file, record.validator, record.started);
  }
  s.fileIndex = std::move(parsed);
  // From here on the index may be written. Earlier, `TakeIndexText` refuses, since an index not
  // yet merged would replace the full one on disk.
  s.fileIndexLoaded = true;
  // While a download runs, the scan may already be out of date, and its partial file could be
  // taken for an orphan. Neither deletes nor adoptions are done then.
  if (!squareWithDisk) return {};

  // Links file names to the keys of their addresses, so that files the index does not know can be
  // adopted under the right key.
  std::map<std::string, std::string> knownKeys;
  const auto know = [&](const AssetCacheEntry& entry) {
    if (!entry.LocalPath) return;
    const auto name = FileNameOf(*entry.LocalPath);
    const auto key = AdFileIndex::KeyFor(entry.OriginalUrl);
    if (name && key) knownKeys[*name] = *key;
  };
  for (const auto& [cacheKey, entry] : s.cachedAssets) know(entry);
  for (const StagedAssets& staged : s.activeStaged) {
    for (const auto& [cacheKey, entry] : staged->Entries) know(entry);
  }
  std::vector<std::string> names =
      s.fileIndex.ExpirePartials(NowSeconds(), [&](const std::string& name) { return scan.partials.contains(name); });
  // To the expired partial files come those that the index has no record of; without a record
  // nothing could resume them. The search in `names` keeps a file from being listed twice.
  for (const std::string& partial : scan.partials) {
    if (!s.fileIndex.IsKnownPartial(partial) && std::ranges::find(names, partial) == names.end()) {
      names.push_back(partial);
    }
  }
  if (const int adopted = s.fileIndex.Adopt(scan.files, knownKeys); adopted > 0) {
    Debug(fmt::format("[Advertisement] Adopted {} ad files already on disk into the file store", adopted));
  }
  return names;
}

// The counts serve the log, and `relocated` also decides whether the entries are stored again.
// `loaded` counts the entries in the map, so two stored ones with the same key count once.
struct LoadResult {
  std::vector<AssetCacheEntry> kept;
  int relocated = 0;
  int deleted = 0;
  int loaded = 0;
};

// The worker part of the load: file checks, the scan, the merge and the deletes.
LoadResult SquareWithFolder(std::vector<AssetCacheEntry> stored, std::optional<std::string> folder) {
  // The slow file checks and the scan run without the lock, which is taken only for the merge and
  // released before the deletes.
  LoadResult result;
  for (AssetCacheEntry& entry : stored) {
    // Relocation is tried only for an entry whose own path has no file; one that is still invalid
    // afterwards is dropped.
    if (!entry.IsValid() && folder && Relocate(entry, *folder)) ++result.relocated;
    if (entry.IsValid()) result.kept.push_back(std::move(entry));
  }
  std::optional<DirectoryScan> scan;
  if (folder) scan = ScanDirectory(*folder);
  std::vector<std::string> toDelete;
  {
    const Guard guard(Lock());
    State& s = Get();
    // Moving entries out does not shrink `stored`, so this still tells whether there were any. If
    // there were but no file is left, the map is emptied; if there were none, it stays as it is.
    if (!stored.empty()) {
      s.cachedAssets.clear();
      for (const AssetCacheEntry& entry : result.kept) {
        s.cachedAssets.insert_or_assign(GenerateCacheKey(entry.AdFormat, entry.AssetType, entry.Id), entry);
      }
      result.loaded = static_cast<int>(s.cachedAssets.size());
    }
    if (scan) {
      bool downloading = !s.currentlyDownloading.empty() || !s.downloadsByUrl.empty();
      {
        // Taken inside `Lock`, which is the permitted order.
        const std::lock_guard partials(PartialsLock());
        downloading = downloading || !ActivePartials().empty();
      }
      toDelete = MergeFileIndexLocked(*scan, !downloading);
    }
  }
  // Stray drafts belong to no download, so they go even while one is running.
  if (scan) toDelete.insert(toDelete.end(), scan->strayDrafts.begin(), scan->strayDrafts.end());
  for (const std::string& name : toDelete) {
    DeleteFileQuietly(Join(*folder, name));
    ++result.deleted;
  }
  return result;
}

/// The index's text as it stands, numbered in the order the texts were taken.
struct IndexText {
  std::string folder;
  std::string text;
  std::uint64_t number = 0;
};

// Guarded by the store's lock, and like it kept across runs, so that the numbers only grow.
std::uint64_t indexTextsTaken = 0;
// The index file is written by one writer at a time, the debounced one on a worker and a flush on the main thread; a
// text older than the one written last is dropped, so a late worker never puts back what a flush wrote after it.
std::mutex indexFileLock;
// Read and set only under `indexFileLock`.
std::uint64_t indexTextWritten = 0;

// Takes the text and its number under one lock, so a higher number always means a later state.
// Gives nothing while the index has not been loaded or the folder is not known.
std::optional<IndexText> TakeIndexText() {
  const Guard guard(Lock());
  State& s = Get();
  // Cleared before the text is taken, so a change that comes after it schedules a write of its
  // own.
  s.indexWriteScheduled = false;
  if (!s.fileIndexLoaded || !CachedDirectory()) return std::nullopt;
  return IndexText{*CachedDirectory(), s.fileIndex.ToJson(), ++indexTextsTaken};
}

void WriteIndexFile(const IndexText& index) {
  const std::lock_guard guard(indexFileLock);
  // If a flush has written text 5, a late worker holding text 4 stops here.
  if (index.number < indexTextWritten) return;
  indexTextWritten = index.number;
  std::error_code error;
  // A folder that has gone is not created again just for the index.
  if (!fs::is_directory(index.folder, error)) return;
  try {
    // Written beside its place under the one name that the folder's scan passes over, and renamed: a killed game finds
    // the old index or the new one, and no stray draft that the scan would take for an ad's file.
    Files::WriteByDraft(Join(index.folder, IndexFileName),
                        Join(index.folder, std::string(IndexFileName) + std::string(IndexTempSuffix)), index.text);
  } catch (const std::exception& exception) {
    Warn("[Advertisement] Could not save the ad file index: " + std::string(exception.what()));
  }
}

// The file is synced as it is written, which may hold a thread for milliseconds: the debounced write does it on a
// worker, so that a frame of the ads' downloads never waits for the disk.
Task<> WriteIndexSoonAsync() {
  try {
    co_await DelayRealtime(IndexWriteDelaySeconds);
  } catch (const std::exception&) {
    // The write goes ahead whatever ended the wait.
  }
  // Taken after the delay, so all changes made during it go out in this one write.
  const std::optional<IndexText> index = TakeIndexText();
  if (!index) co_return;
  try {
    co_await RunOnWorker([index = *index] { WriteIndexFile(index); });
  } catch (const std::exception& exception) {
    Warn("[Advertisement] Could not save the ad file index: " + std::string(exception.what()));
  }
}

}  // namespace

// The stored entries are read first, then checked against the folder on a worker, and the outcome
// is saved back here. If the entries cannot be read or the worker fails, the load ends early and
// saves nothing.
Task<> LoadCachedAssetsAsync() {
  std::vector<AssetCacheEntry> stored;
  try {
    stored = AdvertisementPrefs::CachedAssets();
  } catch (const std::exception&) {
    ReportError("AssetCache_FailedToLoadAssetsFromPrefs", true);
    co_return;
  }
  std::optional<std::string> folder;
  try {
    EnsureCacheDirectory();
    folder = CacheDirectory();
  } catch (const std::exception& exception) {
    // `folder` stays empty, so the entries are still checked by their own paths, but there is no
    // scan, no merge of the index and nothing to delete.
    MyDebug::LogWarning("[Advertisement] Asset cache directory unavailable: {}", std::string(exception.what()));
  }
  LoadResult result;
  try {
    result = co_await RunOnWorker([stored = std::move(stored), folder] { return SquareWithFolder(stored, folder); });
  } catch (const std::exception&) {
    ReportError("AssetCache_FailedToProcessAssets", true);
    co_return;
  }
  // Without this, the corrected paths would be lost and searched for again at the next start.
  if (result.relocated > 0) PersistCachedAssets();
  PersistIndex();
  // Runs after the merge, so files just adopted count towards the cap too.
  EnforceCap();
  if (result.loaded > 0) {
    MyDebug::Verbose("Loaded {} cached assets ({} relocated)", result.loaded, result.relocated);
  }
  if (result.deleted > 0) MyDebug::Verbose("Deleted {} orphaned files from the asset cache", result.deleted);
}

void HookQuit() {
  // Removed before it is added, so hooking again does not make the flush run twice.
  Lifecycle::Quitting().Remove(&FlushIndex);
  Lifecycle::Quitting().Add(&FlushIndex);
}

// Cancels the downloads before their records are cleared. With `fileIndexLoaded` back to false,
// the emptied index cannot be written over the one on disk before the next load.
void ResetStatics() {
  CancelDownloads();
  const Guard guard(Lock());
  State& s = Get();
  s.cachedAssets.clear();
  s.currentlyDownloading.clear();
  s.downloadsByUrl.clear();
  s.activeStaged.clear();
  s.unreadablePaths.clear();
  s.heldFiles.clear();
  s.fileIndex = AdFileIndex();
  s.fileIndexLoaded = false;
  s.directoryExcludedFromBackup = false;
}

// Asks for a write of the index soon. The first call raises the flag and starts the delay; calls
// during the delay return at once, so ten changes in that time cost one write.
void PersistIndex() {
  {
    const Guard guard(Lock());
    State& s = Get();
    if (!s.fileIndexLoaded || !CachedDirectory() || s.indexWriteScheduled) return;
    s.indexWriteScheduled = true;
  }
  // Started outside the lock and not awaited; the task logs its own failures.
  WriteIndexSoonAsync().Forget();
}

// Writes on the calling thread at once, with a newer number than any text a worker still holds.
void WriteIndexNow() {
  if (const std::optional<IndexText> index = TakeIndexText()) WriteIndexFile(*index);
}

// Writes the index on quitting, but only if something is outstanding. The two locks are taken one
// after the other, not nested.
void FlushIndex() {
  bool pending = false;
  std::uint64_t taken = 0;
  {
    const Guard guard(Lock());
    pending = Get().indexWriteScheduled;
    taken = indexTextsTaken;
  }
  if (!pending) {
    // A text that the debounced writer took but whose worker has not begun, which a quitting game may never run.
    const std::lock_guard guard(indexFileLock);
    // With 7 texts taken and number 6 the last one written, text 7 is still with a worker, so a
    // fresh one is written here.
    pending = indexTextWritten < taken;
  }
  if (pending) WriteIndexNow();
}

// Stores the whole list of entries each time. A failure is reported but not passed on, and the
// entries in memory stay as they were.
void PersistCachedAssets() {
  try {
    const std::vector<AssetCacheEntry> entries = GetAllCachedAssets();
    AdvertisementPrefs::SetCachedAssets(entries);
    MyDebug::Verbose("Stored {} cached asset entries", entries.size());
  } catch (const std::exception&) {
    ReportError("AssetCache_FailedToPersistAssets", true);
  }
}

// Lets the index choose the files to evict, under the lock, and deletes them on a worker. Files in
// use are reported to the index as such. Callers run it after each step that may have left a file
// without a user.
void EnforceCap() {
  std::vector<std::string> names;
  std::string folder;
  {
    const Guard guard(Lock());
    if (!CachedDirectory()) return;
    folder = *CachedDirectory();
    names = Get().fileIndex.Evict(Cap(), [](const std::string& name) { return IsFileInUseLocked(name); }, NowSeconds());
  }
  if (names.empty()) return;
  // Counted now, because the list is moved into the worker's task before the log line needs it.
  const std::size_t count = names.size();
  Workers::Start(
      [folder, names = std::move(names)] {
        for (const std::string& name : names) DeleteFileQuietly(Join(folder, name));
      },
      [] {});
  MyDebug::Verbose("[Advertisement] Evicted {} ad files (unused, or least recently used to stay under {} MB)", count,
                   Cap() / 1048576);
  PersistIndex();
}

bool IsFileInUse(std::string_view path) {
  const Guard guard(Lock());
  return IsFileInUseLocked(path);
}

// Deletes a file unless something uses it. One in use stays on disk and is only detached in the
// index. The decision is made under the lock, the delete after it.
void DeleteStoredFile(const std::string& path) {
  bool remove = false;
  {
    const Guard guard(Lock());
    const std::optional<std::string> name = FileNameOf(path);
    if (!name) return;
    if (IsFileInUseLocked(path)) {
      Get().fileIndex.Detach(*name, FileLength(path));
    } else {
      Get().fileIndex.RemoveFile(*name);
      remove = true;
    }
  }
  if (!remove) return;
  DeleteFileQuietly(path);
  PersistIndex();
}

// Compares absolute paths with "." and ".." resolved, so a path that climbs out of the folder is
// recognised as outside. Each delete of a file named by an entry depends on this test.
bool IsInsideCacheDirectory(std::string_view path) {
  try {
    if (path.empty()) return false;
    std::string folder = fs::absolute(CacheDirectory()).lexically_normal().string();
    while (!folder.empty() && folder.back() == fs::path::preferred_separator) folder.pop_back();
    // The closing separator keeps a sibling out: without it, a file in "cache2" would pass as
    // lying in "cache".
    folder += fs::path::preferred_separator;
    const std::string full = fs::absolute(fs::path(path)).lexically_normal().string();
    // The length test turns down the folder itself when its path is given with a separator at the
    // end.
    return full.starts_with(folder) && full.size() > folder.size();
  } catch (const std::exception&) {
    // A path that cannot be worked out counts as outside, so its file is left alone.
    return false;
  }
}

std::int64_t FileLength(std::string_view path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  return error ? 0 : static_cast<std::int64_t>(size);
}

// Gives the last part of the path, so "a/b.png" becomes "b.png". A path that ends in a separator
// has none, and the result is then empty rather than an empty name.
std::optional<std::string> FileNameOf(std::string_view path) {
  if (path.empty()) return std::nullopt;
  try {
    std::string name = fs::path(path).filename().string();
    if (name.empty()) return std::nullopt;
    return name;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

bool IsCachedAndValid(std::string_view cacheKey) {
  const Guard guard(Lock());
  const auto found = Get().cachedAssets.find(cacheKey);
  // The file is checked as well as the entry, because it can vanish while the entry remains.
  return found != Get().cachedAssets.end() && found->second.IsValid();
}

// Sets what can change while the file stays the same. The id, path and `CachedAt` are left alone,
// so a refreshed entry keeps its age for `ClearOldAssetsAsync`. A null ad clears the ad id and the
// three texts.
void ApplyMetadata(AssetCacheEntry& entry, const Asset& asset, const std::optional<std::string>& clickUrl,
                   const Ad* ad) {
  entry.ClickUrl = clickUrl;
  entry.Width = asset.width;
  entry.Height = asset.height;
  entry.AltText = asset.alt_text;
  const auto text = [](const std::optional<Asset>& part) { return part ? part->text_content : std::nullopt; };
  entry.AdId = ad ? ad->id : std::nullopt;
  entry.MainHeaderText = ad ? text(ad->main_header) : std::nullopt;
  entry.ActionButtonText = ad ? text(ad->action_button) : std::nullopt;
  entry.DescriptionText = ad ? text(ad->description) : std::nullopt;
}

void RefreshMetadata(std::string_view cacheKey, const Asset& asset, const std::optional<std::string>& clickUrl,
                     const Ad* ad) {
  const Guard guard(Lock());
  const auto found = Get().cachedAssets.find(cacheKey);
  // Does nothing when the key has no entry. The change is in memory only; the caller stores the
  // list.
  if (found != Get().cachedAssets.end()) ApplyMetadata(found->second, asset, clickUrl, ad);
}

// Forgets the entry but not its file, which a later request for the same address can still find.
// The list is not stored here, so that a caller dropping several entries can store it once at the
// end.
void RemoveEntry(std::string_view cacheKey) {
  bool removed = false;
  {
    const Guard guard(Lock());
    const auto found = Get().cachedAssets.find(cacheKey);
    if (found != Get().cachedAssets.end()) {
      Get().cachedAssets.erase(found);
      removed = true;
    }
  }
  if (!removed) return;
  // The key is read after the erase, so the caller must not pass a view into the map's own key.
  MyDebug::Verbose("Dropped cached asset {}; its file stays in the store", std::string(cacheKey));
  EnforceCap();
}

// Drops the format's entries whose files are gone and returns how many there were; the list is
// stored only if it changed.
int RemoveMissingFiles(AdFormat format) {
  int removed = 0;
  {
    const Guard guard(Lock());
    removed = static_cast<int>(std::erase_if(Get().cachedAssets, [format](const auto& item) {
      return item.second.AdFormat == format && !item.second.IsValid();
    }));
  }
  if (removed > 0) PersistCachedAssets();
  return removed;
}

// Returns copies in cache key order, which the caller can use without the lock but which do not
// follow later changes.
std::vector<AssetCacheEntry> GetCachedAssets(AdFormat format) {
  const Guard guard(Lock());
  std::vector<AssetCacheEntry> entries;
  for (const auto& [key, entry] : Get().cachedAssets) {
    if (entry.AdFormat == format) entries.push_back(entry);
  }
  return entries;
}

std::vector<AssetCacheEntry> GetAllCachedAssets() {
  const Guard guard(Lock());
  std::vector<AssetCacheEntry> entries;
  for (const auto& [key, entry] : Get().cachedAssets) entries.push_back(entry);
  return entries;
}

// Drops the format's entries and stores the shortened list. It has no wait of its own, so the work
// is done when the task's body has run.
Task<> ClearFormatCacheAsync(AdFormat format) {
  std::size_t count = 0;
  {
    const Guard guard(Lock());
    count = std::erase_if(Get().cachedAssets, [format](const auto& item) { return item.second.AdFormat == format; });
  }
  PersistCachedAssets();
  // The dropped entries no longer protect their files, so the cap may now evict them.
  EnforceCap();
  MyDebug::Verbose("Dropped {} cached entries for format {}; their files stay in the store", count, EnumName(format));
  co_return;
}

}  // namespace Brackenhold::Ads::House::AssetCache
