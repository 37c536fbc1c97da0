// How one asset's file gets into the store: reused when a file of its address is already there, shared while another
// caller downloads it, else downloaded into a partial file that a later attempt or run resumes with a range request.
#include <fmt/format.h>

#include <filesystem>
#include <system_error>

#include "ads/house/cache/asset_cache.h"
#include "ads/house/cache/asset_cache_state.h"
#include "ads/house/logic/ad_download_resume.h"
#include "ads/house/logic/asset_cache_plan.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/net/http.h"
#include "engine/net/url.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Ads::House::AssetCache {

namespace fs = std::filesystem;
using namespace Detail;

namespace {

std::string TrimmedLower(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  std::string lower(text);
  std::ranges::transform(lower, lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsBlank(const std::optional<std::string>& text) {
  return !text || std::ranges::all_of(*text, [](unsigned char c) { return std::isspace(c); });
}

std::string Stamp() {
  const DateTime now = DateTime::UtcNow();
  return fmt::format("{:04}{:02}{:02}_{:02}{:02}{:02}_{:03}", now.Year(), now.Month(), now.Day(), now.Hour(),
                     now.Minute(), now.Second(), now.TimeOfDay().Milliseconds());
}

/// type_id_stamp.ext, or with a number before the extension while that name is taken.
std::string NewFileName(const std::string& folder, AssetType assetType, const std::optional<std::string>& assetId,
                        const std::string& resolvedUrl) {
  const std::optional<Url> url = Url::Parse(resolvedUrl);
  if (!url) throw std::invalid_argument("not an absolute address: " + LogPath(resolvedUrl));
  const std::string extension = AssetCachePlan::SafeExtension(fs::path(UnescapeUrlData(url->path)).extension().string(),
                                                              assetType == AssetType::video ? ".mp4" : ".img");
  // AdoptOrphanLocked rebuilds this type_id_ start to find a file that has no index record, so a
  // change here must be made there too.
  const std::string stem = fmt::format("{}_{}", EnumName(assetType), AssetCachePlan::SafeFileId(assetId.value_or("")));
  const std::string stamp = Stamp();
  std::string name = fmt::format("{}_{}{}", stem, stamp, extension);
  for (int n = 0; n < 100 && FileExists(Join(folder, name)); ++n) {
    name = fmt::format("{}_{}_{}{}", stem, stamp, n, extension);
  }
  return name;
}

void DropPartial(const std::string& key, const std::string& partialPath) {
  {
    const Guard guard(Lock());
    Get().fileIndex.RemovePartial(key);
  }
  DeleteFileQuietly(partialPath);
}

// Keeps two downloads from writing one partial file at once. The insert succeeds just for the
// caller that added the path; others look again next frame. The lock is released before co_await,
// so it is not held while the coroutine is suspended. Whoever gets through must call
// ReleasePartial, or later callers for that path wait for ever.
Task<> AcquirePartialAsync(std::string partialPath) {
  for (;;) {
    {
      const std::lock_guard guard(PartialsLock());
      if (ActivePartials().insert(partialPath).second) co_return;
    }
    co_await NextFrame();
  }
}

void ReleasePartial(const std::string& partialPath) {
  const std::lock_guard guard(PartialsLock());
  ActivePartials().erase(partialPath);
}

// What becomes of the partial file after a pass that did not complete.
void SettlePartial(const std::string& key, const std::string& partialPath, const HttpResponse& response,
                   const std::optional<AdFileIndex::PartialRecord>& previous, std::optional<std::int64_t> resumeFrom) {
  using namespace AdDownloadResume;
  const std::optional<std::string> etag = response.headers.Find("ETag");
  const std::optional<std::string> lastModified = response.headers.Find("Last-Modified");
  const std::optional<std::string> contentRange = response.headers.Find("Content-Range");
  const std::optional<std::string> contentType = response.headers.Find("Content-Type");
  const std::optional<std::string> previousValidator = previous ? previous->validator : std::nullopt;
  std::optional<std::string> validator = Validator(etag, lastModified);
  const bool rangeMatched = OnResponse(response.status, resumeFrom, contentRange) == ResumeWrite::Append &&
                            ValidatorMatches(previousValidator, etag, lastModified);
  // On a resumed pass the stored validator stays, because the bytes already in the file came from
  // the version it names; this answer's headers, perhaps those of an error page, may describe
  // something else.
  if (resumeFrom) validator = previousValidator;
  const PartialSettle decision = AdDownloadResume::SettlePartial(response.status, resumeFrom.has_value(), rangeMatched,
                                                                 IsAdContentType(contentType), !IsBlank(validator));
  if (decision == PartialSettle::Drop) return DropPartial(key, partialPath);
  if (decision == PartialSettle::Restore) {
    std::error_code error;
    // Cuts off what this pass appended. The min keeps resize_file from growing the file: with
    // resumeFrom 500, a file of 700 bytes shrinks to 500 and one of 300 stays at 300. Restore is
    // valid for a resumed pass only, since resumeFrom is dereferenced here.
    fs::resize_file(partialPath, std::min<std::uintmax_t>(FileLength(partialPath), *resumeFrom), error);
    if (error) return DropPartial(key, partialPath);
  }
  if (FileLength(partialPath) < 1) return DropPartial(key, partialPath);
  // A resumed file keeps its first start time, so that the age DownloadOnceAsync hands to
  // ResumeFrom goes on growing across passes; a pass from byte 0 starts the clock anew.
  const std::int64_t started = previous && resumeFrom ? previous->started : NowSeconds();
  {
    const Guard guard(Lock());
    Get().fileIndex.SetPartial(key, FileNameOf(partialPath).value_or(""), validator, started);
  }
  PersistIndex();
}

// What one request needs, passed by value so that a coroutine holds its own copy while suspended.
// An empty resumeFrom means a download from byte 0; partial may still hold a record then, when
// ResumeFrom declined to continue it.
struct Pass {
  std::string url;
  std::string key;
  std::string partialPath;
  std::string filePath;
  double capSeconds = 0;
  std::optional<std::int64_t> resumeFrom;
  std::optional<AdFileIndex::PartialRecord> partial;
  CancellationToken cancel;
};

/// Watches the call frame by frame; throws when it is cancelled, stalls or takes too long.
Task<> WatchAsync(HttpCall call, Pass pass) {
  double elapsed = 0;
  double idle = 0;
  std::uint64_t lastBytes = 0;
  while (!call.IsDone()) {
    co_await NextFrame();
    // Checked again after the frame, so a call that finished meanwhile goes on to Conclude even if
    // it was cancelled or ran out of time in that same frame.
    if (call.IsDone()) break;
    if (pass.cancel.IsCanceled()) {
      call.Abort();
      throw DownloadException("cancelled: " + LogPath(pass.url), false);
    }
    // A frame adds at most 0.5 s to both clocks: after a 10 s freeze, idle grows by 0.5 s. New
    // bytes reset idle but not elapsed. Thirty counted seconds without data give a retryable
    // failure, while reaching capSeconds (600 for a video, 120 otherwise) ends the download
    // without a retry.
    const double dt = std::min<double>(Time::UnscaledDelta(), MaxCountedFrameSeconds);
    elapsed += dt;
    const std::uint64_t bytes = call.Response().downloadedBytes;
    if (bytes == lastBytes) {
      idle += dt;
      if (idle >= DownloadInactivitySeconds) {
        call.Abort();
        throw DownloadException(fmt::format("no data for {} s from {}", DownloadInactivitySeconds, LogPath(pass.url)),
                                true);
      }
    } else {
      lastBytes = bytes;
      idle = 0;
    }
    if (elapsed >= pass.capSeconds) {
      call.Abort();
      throw DownloadException(fmt::format("took longer than {} s: {}", pass.capSeconds, LogPath(pass.url)), false);
    }
  }
}

/// Judges a finished answer: true when the resume failed and the attempt must start over.
bool Conclude(const Pass& pass, const HttpResponse& response) {
  using namespace AdDownloadResume;
  const std::string path = LogPath(pass.url);
  const bool append = pass.resumeFrom.has_value();
  const int status = response.status;
  // A 200 to a range request means that the server sent the whole resource. Returning true makes
  // DownloadOnceAsync ask again without a range. This test must come first, because further down a
  // 200 is taken for a download that may be complete.
  if (append && status == 200) return true;
  const ResumeWrite write = OnResponse(status, pass.resumeFrom, response.headers.Find("Content-Range"));
  // The range cannot be served, or the 206 does not continue the partial file. Dropping the
  // partial before the retryable throw makes the next attempt start at byte 0 instead of repeating
  // the same range.
  if (status == 416 || (status == 206 && write != ResumeWrite::Append)) {
    DropPartial(pass.key, pass.partialPath);
    throw DownloadException(fmt::format("Could not resume {} ({}); starting over", path, status), true);
  }
  const std::optional<std::string> previousValidator = pass.partial ? pass.partial->validator : std::nullopt;
  // Even a 206 for the right range is refused when its ETag or Last-Modified does not match the
  // stored validator: keeping it could join bytes of two versions in one file.
  if (status == 206 &&
      !ValidatorMatches(previousValidator, response.headers.Find("ETag"), response.headers.Find("Last-Modified"))) {
    DropPartial(pass.key, pass.partialPath);
    return true;
  }
  // A body cut short is a connection error even when its status came whole.
  const bool transported = response.result == HttpResult::Success || response.result == HttpResult::ProtocolError;
  if (!transported || (status != 200 && status != 206)) {
    // Connection errors, a missing status, 408, 429 and 5xx may pass, so they are retried and the
    // partial file is left for SettlePartial to judge. Other 4xx answers are final: a 404 deletes
    // the partial file and ends the attempts.
    const bool retryable = response.result == HttpResult::ConnectionError || status == 0 || status == 408 ||
                           status == 429 || status >= 500;
    if (status >= 400 && status <= 499 && !retryable) DropPartial(pass.key, pass.partialPath);
    throw DownloadException(fmt::format("Failed to download asset from {}: {} {}", path, status, response.error),
                            retryable);
  }
  const std::optional<std::string> contentType = response.headers.Find("Content-Type");
  if (!IsAdContentType(contentType)) {
    DropPartial(pass.key, pass.partialPath);
    throw DownloadException(fmt::format("Failed to download asset from {}: not an image or video ({})", path,
                                        contentType.value_or("no type")),
                            false);
  }
  const std::optional<std::string> encoding = response.headers.Find("Content-Encoding");
  // Content-Length counts the bytes as sent, so under an encoding such as gzip it need not equal
  // the file's length; no size is expected then.
  const bool identity = IsBlank(encoding) || TrimmedLower(*encoding) == "identity";
  const std::optional<std::int64_t> expected =
      identity ? ExpectedSize(status, response.headers.Find("Content-Length"), response.headers.Find("Content-Range"))
               : std::nullopt;
  const std::int64_t fileBytes = FileLength(pass.partialPath);
  if (!IsComplete(fileBytes, expected)) {
    DropPartial(pass.key, pass.partialPath);
    throw DownloadException(fmt::format("Failed to download asset from {}: got {} bytes, expected {}", path, fileBytes,
                                        expected ? std::to_string(*expected) : std::string("more than 0")),
                            true);
  }
  std::error_code ignored;
  // The file gets its final name only after the checks above. Should the rename throw, its
  // filesystem_error is no DownloadException and so is not retried; the partial file and its
  // record are still there for SettlePartial.
  fs::remove(pass.filePath, ignored);
  fs::rename(pass.partialPath, pass.filePath);
  const Guard guard(Lock());
  Get().fileIndex.RemovePartial(pass.key);
  return false;
}

/// One request; true when the resume failed and the attempt must start over.
Task<bool> DownloadPassAsync(Pass pass) {
  // A resumed pass keeps only a continuation of the partial file: a server that sends the whole resource instead
  // never spoils it, not even when the game is killed before the pass ends.
  HttpRequest request{.url = pass.url,
                      .downloadTo = pass.partialPath,
                      .appendToFile = pass.resumeFrom.has_value(),
                      .appendOnlyPartialContent = pass.resumeFrom.has_value()};
  if (pass.resumeFrom) {
    try {
      request.headers.Set("Range", AdDownloadResume::RangeHeader(*pass.resumeFrom));
      // If-Range asks for the remaining bytes only while the resource still matches the validator,
      // and otherwise for all of it, which Conclude then meets as a 200.
      request.headers.Set("If-Range", pass.partial ? pass.partial->validator.value_or("") : "");
    } catch (const std::invalid_argument&) {
      DropPartial(pass.key, pass.partialPath);
      co_return true;
    }
    MyDebug::Verbose("[Advertisement] Resuming {} from byte {}", LogPath(pass.url), *pass.resumeFrom);
  }
  const HttpCall call(std::move(request));
  std::exception_ptr failure;
  bool restart = false;
  try {
    co_await WatchAsync(call, pass);
    restart = Conclude(pass, call.Response());
  } catch (...) {
    failure = std::current_exception();
  }
  // Runs after success and failure alike, with the exception held back until the file is settled.
  // A finished download was renamed and a dropped one deleted, so a file found here belongs to a
  // pass that failed or must restart, and its bytes may serve a later resume.
  if (FileExists(pass.partialPath)) {
    SettlePartial(pass.key, pass.partialPath, call.Response(), pass.partial, pass.resumeFrom);
  }
  if (failure) std::rethrow_exception(failure);
  co_return restart;
}

Task<> DownloadOnceAsync(std::string url, std::string key, std::string partialPath, std::string filePath,
                         double capSeconds) {
  // The token is taken before the wait for the partial file, so that a CancelDownloads during that
  // wait also stops this attempt, once WatchAsync checks it.
  const CancellationToken cancel = Get().downloadsCts.Token();
  co_await AcquirePartialAsync(partialPath);
  std::exception_ptr failure;
  try {
    std::optional<AdFileIndex::PartialRecord> partial;
    {
      const Guard guard(Lock());
      if (const auto* record = Get().fileIndex.FindPartial(key)) partial = *record;
    }
    const std::optional<std::int64_t> resumeFrom =
        partial
            ? AdDownloadResume::ResumeFrom(FileLength(partialPath), partial->validator, NowSeconds() - partial->started)
            : std::nullopt;
    const Pass pass{url, key, partialPath, filePath, capSeconds, resumeFrom, partial, cancel};
    if (co_await DownloadPassAsync(pass)) {
      MyDebug::Verbose("[Advertisement] {} could not be resumed; downloading it again", LogPath(url));
      // The second pass has no resumeFrom, so no Range header goes out and nothing is appended to
      // the old bytes. Both passes run under one claim on the partial file, so no other download
      // can write it in between.
      co_await DownloadPassAsync(Pass{url, key, partialPath, filePath, capSeconds, std::nullopt, std::nullopt, cancel});
    }
  } catch (...) {
    failure = std::current_exception();
  }
  ReleasePartial(partialPath);
  if (failure) std::rethrow_exception(failure);
}

Task<> DownloadToFileAsync(std::string url, std::string key, std::string partialPath, std::string filePath,
                           double capSeconds) {
  for (std::size_t attempt = 0;; ++attempt) {
    double delay = 0;
    try {
      co_await DownloadOnceAsync(url, key, partialPath, filePath, capSeconds);
      co_return;
    } catch (const DownloadException& exception) {
      // At most three attempts: the first two failures are followed by waits of 2 s and 6 s, the
      // third is thrown on. Exceptions of other types leave the loop at once. The wait itself
      // stands after the handler because C++ forbids co_await inside a catch block.
      if (!exception.Retryable || attempt >= DownloadRetryDelaysSeconds.size()) throw;
      delay = DownloadRetryDelaysSeconds[attempt];
      MyDebug::Verbose("[Advertisement] Download failed ({}); retrying in {} s", std::string(exception.what()), delay);
    }
    co_await DelayRealtime(delay);
  }
}

Task<std::string> DownloadNewFileAsync(std::string resolvedUrl, std::string key, AssetType assetType,
                                       std::optional<std::string> assetId) {
  const std::string folder = CacheDirectory();
  const std::string name = NewFileName(folder, assetType, assetId, resolvedUrl);
  const std::string filePath = Join(folder, name);
  // This name comes from the key alone, without a stamp, so that a later attempt or run finds the
  // same partial file. The final name carries the time of this call.
  const std::string partialPath =
      Join(folder, "partial_" + AssetCachePlan::SafeFileId(key) + std::string(PartialFileSuffix));
  co_await DownloadToFileAsync(resolvedUrl, key, partialPath, filePath,
                               assetType == AssetType::video ? VideoDownloadCapSeconds : ImageDownloadCapSeconds);
  const std::int64_t size = FileLength(filePath);
  {
    const Guard guard(Lock());
    // The file already has its final name here. If the game is killed before this record is
    // stored, AdoptOrphanLocked can still find the file by the start of its name.
    Get().fileIndex.Add(key, name, size, NowSeconds());
    Get().fileIndex.RemovePartial(key);
  }
  PersistIndex();
  EnforceCap();
  co_return filePath;
}

// The caller must hold Lock(). Looks for a file of the same type and id that the index can assign
// to this key. The index records the adoption before the path is checked, so a file that is
// missing or marked unreadable has its record removed again, and the caller goes on to download.
std::optional<std::string> AdoptOrphanLocked(const std::string& key, AssetType assetType,
                                             const std::optional<std::string>& assetId) {
  const std::optional<std::string>& folder = CachedDirectory();
  if (!folder) return std::nullopt;
  const std::string prefix =
      fmt::format("{}_{}_", EnumName(assetType), AssetCachePlan::SafeFileId(assetId.value_or("")));
  const std::optional<std::string> name = Get().fileIndex.AdoptOrphan(key, prefix, NowSeconds());
  if (!name) return std::nullopt;
  const std::string path = Join(*folder, *name);
  if (Get().unreadablePaths.contains(path) || !FileExists(path)) {
    Get().fileIndex.Remove(key);
    return std::nullopt;
  }
  PersistIndex();
  return path;
}

Task<std::string> GetOrDownloadFileAsync(std::string url, AssetType assetType, std::optional<std::string> assetId) {
  const std::string key = AdFileIndex::KeyFor(url).value_or(url);
  std::shared_ptr<Task<std::string>> shared;
  {
    // Looking for a stored file, joining a running download and registering a new one happen under
    // one hold of the lock, so two callers for one address cannot both start a download. A joined
    // download keeps the asset type and id of the caller that began it.
    const Guard guard(Lock());
    std::optional<std::string> path = FindFileOfUrlLocked(url);
    if (!path) path = AdoptOrphanLocked(key, assetType, assetId);
    if (path) {
      MyDebug::Verbose("Reusing the cached file of {}", LogPath(url));
      co_return *path;
    }
    auto& downloads = Get().downloadsByUrl;
    if (const auto found = downloads.find(key); found != downloads.end()) {
      shared = found->second;
    } else {
      shared = std::make_shared<Task<std::string>>(DownloadNewFileAsync(url, key, assetType, assetId));
      downloads.emplace(key, shared);
    }
  }
  std::exception_ptr failure;
  std::string path;
  try {
    path = co_await *shared;
  } catch (...) {
    failure = std::current_exception();
  }
  {
    const Guard guard(Lock());
    auto& downloads = Get().downloadsByUrl;
    // Callers that shared the task each come through here. The first removes it; the pointer
    // comparison keeps a slower one from removing a newer download entered under the same key. A
    // failed task is removed too, so that a later call tries again.
    if (const auto found = downloads.find(key); found != downloads.end() && found->second == shared) {
      downloads.erase(found);
    }
  }
  if (failure) std::rethrow_exception(failure);
  co_return path;
}

}  // namespace

std::string LogPath(std::string_view url) {
  const std::optional<Url> parsed = Url::Parse(url);
  return parsed ? parsed->path : std::string(url);
}

std::string ResolveAssetUrl(std::string_view url) {
  if (url.empty() || AssetCachePlan::IsAbsoluteHttpUrl(url)) return std::string(url);
  return AssetCachePlan::ResolveAssetUrl(url, AssetsBaseDomain());
}

Task<AssetCacheEntry> DownloadEntryAsync(std::string cacheKey, Asset asset, AssetType assetType, AdFormat adFormat,
                                         std::optional<std::string> clickUrl, std::optional<Ad> ad) {
  EnsureCacheDirectory();
  const std::string resolved = ResolveAssetUrl(asset.url.value_or(""));
  MyDebug::Verbose("Processing asset {} ({}) from path: {}", cacheKey, EnumName(assetType), LogPath(resolved));
  const std::string path = co_await GetOrDownloadFileAsync(resolved, assetType, asset.id);
  AssetCacheEntry entry{.Id = asset.id,
                        .AssetType = assetType,
                        .AdFormat = adFormat,
                        .LocalPath = path,
                        .OriginalUrl = resolved,
                        .CachedAt = DateTime::UtcNow()};
  ApplyMetadata(entry, asset, clickUrl, ad ? &*ad : nullptr);
  co_return entry;
}

// A failed download is reported but not thrown, so a normal return does not prove that the asset
// is cached. A second call for a key that is still downloading also returns at once, without
// waiting for the file. The check and the mark share one lock, so two calls cannot both pass.
Task<> CacheAssetAsync(std::string cacheKey, Asset asset, AssetType assetType, AdFormat adFormat,
                       std::optional<std::string> clickUrl, std::optional<Ad> ad) {
  bool staleWent = false;
  {
    const Guard guard(Lock());
    auto& cached = Get().cachedAssets;
    if (const auto found = cached.find(cacheKey); found != cached.end()) {
      if (found->second.IsValid()) {
        MyDebug::Verbose("Asset already cached: {}", cacheKey);
        co_return;
      }
      cached.erase(found);
      staleWent = true;
    }
    if (Get().currentlyDownloading.contains(cacheKey)) {
      MyDebug::Verbose("Asset already being downloaded: {}", cacheKey);
      co_return;
    }
    Get().currentlyDownloading.insert(cacheKey);
  }
  try {
    if (staleWent) EnforceCap();
    AssetCacheEntry entry = co_await DownloadEntryAsync(cacheKey, asset, assetType, adFormat, clickUrl, ad);
    const std::optional<std::string> id = entry.Id;
    {
      const Guard guard(Lock());
      Get().cachedAssets.insert_or_assign(cacheKey, std::move(entry));
    }
    // The entry list is stored once the ad group's downloads settle, not once a file: each store writes every entry
    // and syncs. A game killed before that finds the file again by its name in the folder.
    MyDebug::Verbose("Successfully cached asset: {} -> {}", cacheKey, id.value_or(""));
  } catch (const std::exception&) {
    ReportError("AssetCache_FailedToCacheAsset_" + cacheKey, false);
  }
  const Guard guard(Lock());
  Get().currentlyDownloading.erase(cacheKey);
}

void CancelDownloads() {
  // The new source is in place before the old one is cancelled, so attempts begun from then on get
  // a live token, while those holding the old one stop at their next check in WatchAsync.
  const CancellationSource old = Get().downloadsCts;
  Get().downloadsCts = CancellationSource();
  old.Cancel();
}

bool HasActivePartials() {
  const std::lock_guard guard(PartialsLock());
  return !ActivePartials().empty();
}

}  // namespace Brackenhold::Ads::House::AssetCache
