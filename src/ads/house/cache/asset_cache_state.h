// The state that the parts of the asset cache share. Only the cache's own files include it.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "ads/house/cache/asset_cache.h"
#include "ads/house/logic/ad_file_index.h"
#include "engine/core/cancellation.h"
#include "engine/core/task.h"

namespace Brackenhold::Ads::House::AssetCache::Detail {

struct State {
  std::map<std::string, AssetCacheEntry, std::less<>> cachedAssets;
  std::set<std::string, std::less<>> currentlyDownloading;
  std::map<std::string, std::shared_ptr<Task<std::string>>, std::less<>> downloadsByUrl;
  AdFileIndex fileIndex;
  std::set<std::string, std::less<>> heldFiles;
  bool fileIndexLoaded = false;
  std::set<StagedAssets> activeStaged;
  std::set<std::string, std::less<>> unreadablePaths;
  bool directoryExcludedFromBackup = false;
  CancellationSource downloadsCts;
  bool indexWriteScheduled = false;
};

/// Guards the state against the worker parts of the load; never held across a suspension.
std::recursive_mutex& Lock();
/// Guards the set of partial files being written; taken alone or inside `Lock`, never the reverse.
std::mutex& PartialsLock();
std::set<std::string, std::less<>>& ActivePartials();
std::optional<std::string>& CachedDirectory();
std::int64_t& Cap();
/// Main thread, or a worker holding `Lock`.
State& Get();

using Guard = std::lock_guard<std::recursive_mutex>;

bool IsFileInUseLocked(std::string_view path);
std::optional<std::string> FindFileOfUrlLocked(std::string_view url);
/// Deletes one file inside the cache folder; logs instead of throwing. Any thread.
void DeleteFileQuietly(const std::string& path);
std::string Join(std::string_view folder, std::string_view name);
bool FileExists(std::string_view path);

/// The log lines and analytics errors of worker parts are posted to the main thread.
void Warn(std::string message);
void Debug(std::string message);
void ReportError(std::string message, bool warning);

}  // namespace Brackenhold::Ads::House::AssetCache::Detail
