// Reading the cache (a random asset of a format, an asset by id, its picture) and shrinking it (one asset, old
// assets, everything). A stored entry's path is only ever deleted inside the cache folder, since damaged settings can
// name any file.
#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "ads/house/cache/asset_cache.h"
#include "ads/house/cache/asset_cache_state.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/storage/files.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House::AssetCache {

namespace fs = std::filesystem;
using namespace Detail;

namespace {

// Reads `count` bytes with the highest first, so 0x01 0x02 gives 258. The caller must make sure
// that `at + count` lies within `bytes`.
std::uint32_t BigEndian(std::string_view bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  // Without the cast to `unsigned char`, a byte of 0x80 or more could turn negative and set all
  // the higher bits of the value.
  for (int i = 0; i < count; ++i)
    value = value << 8 | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  return value;
}

/// The width and height that a PNG or JPEG header declares; none when it declares none.
std::optional<std::pair<std::uint32_t, std::uint32_t>> DeclaredSize(std::string_view bytes) {
  // A PNG starts with 8 signature bytes, then the header chunk's 4-byte length and 4-byte type, so
  // the width lies at 16 and the height at 20. Reading both needs 24 bytes.
  if (bytes.size() >= 24 && bytes.starts_with("\x89PNG\r\n\x1a\n")) {
    return std::pair{BigEndian(bytes, 16, 4), BigEndian(bytes, 20, 4)};
  }
  if (bytes.size() < 4 || static_cast<unsigned char>(bytes[0]) != 0xFF ||
      static_cast<unsigned char>(bytes[1]) != 0xD8) {
    return std::nullopt;
  }
  // The first segment follows the two bytes of the start marker.
  std::size_t at = 2;
  // The furthest byte read in a turn is `at + 8`, the second byte of the width.
  while (at + 9 < bytes.size()) {
    if (static_cast<unsigned char>(bytes[at]) != 0xFF) return std::nullopt;
    const auto marker = static_cast<unsigned char>(bytes[at + 1]);
    const std::uint32_t length = BigEndian(bytes, at + 2, 2);
    // C4, C8 and CC lie within the range of the frame markers but do not start a frame: they are
    // the Huffman tables, a reserved code and the arithmetic coding conditions.
    const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    // After the marker, the length and one precision byte, a frame gives its height at 5 and its
    // width at 7; the pair is turned round to put the width first.
    if (frame) return std::pair{BigEndian(bytes, at + 7, 2), BigEndian(bytes, at + 5, 2)};
    // The length counts its own two bytes but not the marker. A segment at 2 with length 16 is
    // followed by the next at 20.
    at += 2 + length;
  }
  return std::nullopt;
}

bool IsVisual(AssetType type) {
  return type == AssetType::image || type == AssetType::logo || type == AssetType::native_icon ||
         type == AssetType::native_image;
}

/// A file that a stored entry names, deleted only when it lies in the cache folder.
void DeleteEntryFile(const std::optional<std::string>& path) {
  if (!path || path->empty() || !FileExists(*path)) return;
  if (!IsInsideCacheDirectory(*path)) {
    Debug("Left " + *path + " in place: it lies outside the asset cache");
    return;
  }
  // This overload throws on failure, which the callers rely on: each wraps the call and turns the
  // exception into its own report.
  fs::remove(*path);
}

// Errors are carried back as text, because the deletes run on a worker and `ClearCacheAsync` logs
// them after it.
struct ClearOutcome {
  std::vector<std::string> errors;
};

// Each file has its own `try`, so one that cannot be deleted does not keep the others. The folder
// is then emptied as a whole, which also takes the files that no entry names, such as the index.
ClearOutcome DeleteAll(std::vector<std::optional<std::string>> paths, std::string folder) {
  ClearOutcome outcome;
  for (const auto& path : paths) {
    try {
      DeleteEntryFile(path);
    } catch (const std::exception& exception) {
      outcome.errors.push_back("Failed to delete cached file " + path.value_or("") + ": " + exception.what());
    }
  }
  try {
    if (fs::is_directory(folder)) {
      fs::remove_all(folder);
      fs::create_directories(folder);
    }
  } catch (const std::exception& exception) {
    outcome.errors.push_back(std::string("Failed to clean cache directory: ") + exception.what());
  }
  return outcome;
}

}  // namespace

// Picks at random among the format's entries of this type and returns a copy. The choice is made
// anew on each call, so two calls may give different assets.
std::optional<AssetCacheEntry> GetCachedAsset(AdFormat format, AssetType assetType) {
  const std::vector<AssetCacheEntry> all = GetCachedAssets(format);
  // Points into `all`, which must stay unchanged until the pick has been copied out.
  std::vector<const AssetCacheEntry*> matching;
  for (const AssetCacheEntry& entry : all) {
    if (entry.AssetType == assetType) matching.push_back(&entry);
  }
  if (!matching.empty()) {
    const AssetCacheEntry& picked = *Random::Pick(matching);
    MyDebug::Verbose("Found {} asset for {}: {}", EnumName(assetType), EnumName(format), picked.Id.value_or(""));
    return picked;
  }
  MyDebug::Verbose("No {} asset found for {}. Available assets for this format: {}", EnumName(assetType),
                   EnumName(format), all.size());
  for (const AssetCacheEntry& entry : all) {
    MyDebug::Verbose("- Available: {} ({})", EnumName(entry.AssetType), entry.Id.value_or(""));
  }
  return std::nullopt;
}

std::optional<AssetCacheEntry> GetCachedAssetByUUID(const std::optional<std::string>& uuid) {
  const std::vector<AssetCacheEntry> all = GetAllCachedAssets();
  for (const AssetCacheEntry& entry : all) {
    // Optionals are compared, so an empty `uuid` matches an entry without an id. With several
    // matches, the first in cache key order wins.
    if (entry.Id == uuid) {
      MyDebug::Verbose("Found asset {}: {} for {} at {}", uuid.value_or(""), EnumName(entry.AssetType),
                       EnumName(entry.AdFormat), entry.LocalPath.value_or(""));
      return entry;
    }
  }
  MyDebug::LogWarning("Asset with UUID {} not found in cache. Available assets: {}", uuid.value_or(""), all.size());
  for (std::size_t i = 0; i < all.size() && i < 5; ++i) {
    MyDebug::Verbose("- {}: {} for {}", all[i].Id.value_or(""), EnumName(all[i].AssetType), EnumName(all[i].AdFormat));
  }
  return std::nullopt;
}

std::optional<std::string> GetAssetPath(const std::optional<std::string>& uuid) {
  const auto entry = GetCachedAssetByUUID(uuid);
  return entry ? entry->LocalPath : std::nullopt;
}

Sprite LoadTexture(const std::optional<std::string>& uuid) {
  const auto entry = GetCachedAssetByUUID(uuid);
  if (!entry) {
    MyDebug::LogWarning("Asset not found in cache: {}", uuid.value_or(""));
    return {};
  }
  return LoadTexture(&*entry);
}

// Reads and decodes without logging or reporting. On failure it returns the beginning of an error
// name, which `TakePicture` completes with the asset's id.
PictureReading ReadPicture(const AssetCacheEntry& entry) {
  try {
    // An entry without a path becomes an empty one here, which `FileExists` turns down, so
    // `LocalPath` has a value on the next line.
    if (!FileExists(entry.LocalPath.value_or(""))) return {.failure = "AssetCache_AssetFileNotFound_"};
    const std::string bytes = Files::Read(*entry.LocalPath);
    if (bytes.empty()) return {.failure = "AssetCache_AssetFileEmpty_"};
    const auto declared = DeclaredSize(bytes);
    // Checked on the declared size before decoding, since a small file can declare a picture that
    // takes a huge amount of memory. A side of exactly `MaxTextureDimension` passes, and a file
    // with no size found goes on to the decoder.
    if (declared && (declared->first > MaxTextureDimension || declared->second > MaxTextureDimension)) {
      return {.failure = "AssetCache_FailedToDecodeImage_"};
    }
    Sprite sprite = Sprite::FromBytes(bytes);
    if (!sprite) return {.failure = "AssetCache_FailedToDecodeImage_"};
    return {.sprite = std::move(sprite)};
  } catch (const std::exception&) {
    return {.failure = "AssetCache_FailedToLoadTexture_"};
  }
}

bool IsPicture(const AssetCacheEntry& entry) {
  if (IsVisual(entry.AssetType)) return true;
  MyDebug::LogWarning("Asset {} is not a visual asset (type: {})", entry.Id.value_or(""), EnumName(entry.AssetType));
  return false;
}

// Second half of `LoadTexture`: reports a failed reading or hands the sprite over. `reading` is
// taken by value, so the sprite can be moved out of it.
Sprite TakePicture(const AssetCacheEntry& entry, PictureReading reading) {
  const std::string id = entry.Id.value_or("");
  if (!reading.sprite) {
    ReportError(reading.failure + id, true);
    return {};
  }
  MyDebug::Verbose("Successfully loaded texture {} ({}x{}) - {}", id, reading.sprite.Size().x, reading.sprite.Size().y,
                   EnumName(entry.AssetType));
  return std::move(reading.sprite);
}

// A null entry or one that is not a picture gives an empty sprite before the file is touched.
Sprite LoadTexture(const AssetCacheEntry* entry) {
  if (!entry || !IsPicture(*entry)) return {};
  return TakePicture(*entry, ReadPicture(*entry));
}

// Removes the first entry with this id and, unless something else uses it, its file. The entry
// leaves the map before the use check, as it would otherwise count as a user of its own file.
bool RemoveCachedAsset(const std::optional<std::string>& uuid) {
  std::optional<std::pair<std::string, AssetCacheEntry>> removed;
  {
    const Guard guard(Lock());
    auto& cached = Get().cachedAssets;
    for (auto it = cached.begin(); it != cached.end(); ++it) {
      if (it->second.Id == uuid) {
        // The key and entry are copied so that they can be put back if the delete fails.
        removed.emplace(it->first, it->second);
        cached.erase(it);
        break;
      }
    }
  }
  const std::string id = uuid.value_or("");
  if (!removed) {
    MyDebug::LogWarning("Asset with UUID {} not found in cache.", id);
    return false;
  }
  const std::optional<std::string> path = removed->second.LocalPath;
  // The file may still belong to another entry, a staged group or a retired ad; the removal counts
  // as done all the same.
  if (IsFileInUse(path.value_or(""))) {
    MyDebug::Verbose("Removed cached asset: {} (its file stays for another format)", id);
    return true;
  }
  try {
    DeleteEntryFile(path);
    {
      const Guard guard(Lock());
      if (auto name = FileNameOf(path.value_or(""))) Get().fileIndex.RemoveFile(*name);
    }
    PersistIndex();
    MyDebug::Verbose("Removed cached asset: {}", id);
    return true;
  } catch (const std::exception&) {
    ReportError("AssetCache_FailedToRemoveAsset_" + id, true);
    const Guard guard(Lock());
    // The file could not be deleted, so the entry returns under its old key and the asset remains
    // available.
    Get().cachedAssets.insert_or_assign(removed->first, removed->second);
    return false;
  }
}

// Drops the format's entries with this id, of whatever type. With `unreadable`, their files are
// also marked, so that `FindFileOfUrlLocked` no longer offers them and the next request has to
// fetch them afresh.
bool RemoveCachedAsset(AdFormat format, const std::optional<std::string>& assetId, bool unreadable) {
  std::vector<std::string> keys;
  std::vector<std::string> paths;
  {
    const Guard guard(Lock());
    for (const auto& [key, entry] : Get().cachedAssets) {
      if (entry.AdFormat != format || entry.Id != assetId) continue;
      keys.push_back(key);
      if (entry.LocalPath && !entry.LocalPath->empty()) {
        paths.push_back(*entry.LocalPath);
        if (unreadable) Get().unreadablePaths.insert(*entry.LocalPath);
      }
    }
  }
  // Done outside the walk above, because `RemoveEntry` erases from the same map.
  for (const std::string& key : keys) RemoveEntry(key);
  if (unreadable) {
    // Comes after the entries are gone, so a file stays only if something else still uses it.
    for (const std::string& path : paths) DeleteStoredFile(path);
  }
  if (keys.empty()) return false;
  PersistCachedAssets();
  return true;
}

// Empties the cache in order: stop the downloads, wait for their partial files, forget the
// entries, then delete on a worker. The entries go before the files, so nothing reads an entry
// while its file is being deleted.
Task<> ClearCacheAsync() {
  CancelDownloads();
  double waited = 0;
  // The wait has a limit, so a download that does not let go of its file cannot hold up the
  // clearing for good.
  while (HasActivePartials() && waited < ClearWaitSeconds) {
    co_await NextFrame();
    // A long frame counts for no more than `MaxCountedFrameSeconds`, so one stall does not use up
    // the whole wait.
    waited += std::min<double>(Time::UnscaledDelta(), MaxCountedFrameSeconds);
  }
  std::vector<std::optional<std::string>> paths;
  {
    const Guard guard(Lock());
    State& s = Get();
    for (const auto& [key, entry] : s.cachedAssets) paths.push_back(entry.LocalPath);
    s.cachedAssets.clear();
    s.currentlyDownloading.clear();
    s.fileIndex = AdFileIndex();
    s.heldFiles.clear();
  }
  const std::string folder = CacheDirectory();
  std::optional<ClearOutcome> outcome;
  try {
    outcome = co_await RunOnWorker([paths = std::move(paths), folder] { return DeleteAll(paths, folder); });
  } catch (const std::exception&) {
    outcome.reset();
  }
  Get().directoryExcludedFromBackup = false;
  if (fs::is_directory(folder)) EnsureCacheDirectory();
  // `DeleteAll` returns its own errors as text, so an empty outcome means that the worker run
  // itself failed.
  if (!outcome) {
    ReportError("AssetCache_FailedToClearCache", true);
    co_return;
  }
  for (const std::string& error : outcome->errors) MyDebug::LogWarning("{}", error);
  if (outcome->errors.empty()) MyDebug::Verbose("Cleared all cached assets");
}

Task<> ClearOldAssetsAsync(int olderThanDays) {
  const DateTime cutoff = DateTime::UtcNow().AddDays(-olderThanDays);
  std::vector<AssetCacheEntry> old;
  {
    const Guard guard(Lock());
    auto& cached = Get().cachedAssets;
    for (auto it = cached.begin(); it != cached.end();) {
      // Strictly older than the cutoff: with 7 days, an entry cached exactly 7 times 24 hours ago
      // stays.
      if (it->second.CachedAt < cutoff) {
        old.push_back(it->second);
        it = cached.erase(it);
      } else {
        ++it;
      }
    }
    // Runs once all old entries have left the map, so two old entries that share a file do not
    // keep it for each other. A file that a younger entry uses is spared, and is not in the count
    // logged below.
    std::erase_if(old, [](const AssetCacheEntry& entry) { return IsFileInUseLocked(entry.LocalPath.value_or("")); });
  }
  std::vector<std::optional<std::string>> paths;
  for (const AssetCacheEntry& entry : old) paths.push_back(entry.LocalPath);
  // The worker gets a copy of the paths, since the list is needed again for the index.
  co_await RunOnWorker([paths] {
    for (const auto& path : paths) {
      try {
        DeleteEntryFile(path);
      } catch (const std::exception& exception) {
        Warn("Failed to delete old cached file " + path.value_or("") + ": " + exception.what());
      }
    }
  });
  {
    const Guard guard(Lock());
    for (const auto& path : paths) {
      if (auto name = FileNameOf(path.value_or(""))) Get().fileIndex.RemoveFile(*name);
    }
  }
  PersistIndex();
  MyDebug::Verbose("Cleared {} old cached assets (older than {} days)", old.size(), olderThanDays);
}

}  // namespace Brackenhold::Ads::House::AssetCache
