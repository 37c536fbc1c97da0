// A creative of 50 MB downloaded from the local backend served in a process of its own, as the desktop game reaches
// it: the memory it takes and the frames while it streams to disk; then the cache folder brought back under its cap.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads/house/cache/asset_cache.h"
#include "drive/stats.h"
#include "engine/core/crypto.h"
#include "engine/runtime.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "platform/desktop/network.h"
#include "support/served_backend.h"
#include "support/virtual_run.h"

namespace Brackenhold::Bench {
namespace {

namespace fs = std::filesystem;
namespace AssetCache = Ads::House::AssetCache;
using Ads::House::AdFormat;
using Ads::House::Asset;
using Ads::House::AssetType;
using Clock = std::chrono::steady_clock;

constexpr std::int64_t kCapBytes = 52428800;

/// A video by its container's signature; what follows it is filler.
std::string Video(std::size_t bytes) {
  std::string video(bytes, '\0');
  video.replace(0, 12,
                std::string("\0\0\0\x18"
                            "ftypmp42",
                            12));
  for (std::size_t at = 12; at < video.size(); ++at) video[at] = static_cast<char>((at * 2654435761U) >> 24);
  return video;
}

/// The names that publishing gives the files of a campaign, by their own names.
std::map<std::string, std::string> Publish(const fs::path& folder, const std::map<std::string, std::string>& files) {
  const fs::path campaign = folder / "campaign";
  fs::create_directories(campaign);
  std::map<std::string, std::string> served;
  for (const auto& [name, content] : files) {
    Files::Write(campaign / name, content);
    served[name] = "/media/house/" + Sha256Hex(content).substr(0, 16) + "-" + name;
  }
  Files::Write(campaign / "groups.json", R"({"groups": []})");
  RunBackendCommand(ProgramFolder(), folder / "backend", {"ads", "publish", campaign.string()});
  return served;
}

Task<> DownloadAsync(std::string name, std::string url, AssetType type) {
  co_await AssetCache::LoadCachedAssetsAsync();
  co_await AssetCache::DownloadEntryAsync(name, {.id = name, .url = std::move(url)}, type, AdFormat::rewarded,
                                          std::nullopt, std::nullopt);
}

std::uintmax_t FolderBytes(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  for (const auto& file : fs::directory_iterator(folder)) {
    if (file.is_regular_file()) bytes += file.file_size();
  }
  return bytes;
}

/// The game's runtime on a clock of its own, its ads reaching the served backend as the desktop game does.
class DownloadRun {
 public:
  explicit DownloadRun(const fs::path& folder) {
    _runtime.emplace(Runtime::Options{.dataFolder = folder / "device", .clock = clock});
    Platform::Desktop::ConnectToNetwork(folder / "backend");
    Scenes::Register("Downloads", [](Node&) {});
    _runtime->Start({.firstScene = "Downloads"});
    _runtime->RunFrame();
  }

  /// What a download was seen to take: its longest frame, the most memory above the start and the fullest folder.
  struct Peaks {
    double frameMs = 0;
    double memoryMb = 0;
    std::uintmax_t folderBytes = 0;
  };

  /// Frames of 1/60 s at their pace until the download ends.
  void Download(const std::string& name, const std::string& url, AssetType type, double baseMb, Peaks& peaks) {
    const Task<> download = DownloadAsync(name, url, type);
    while (!download.IsDone()) {
      const Clock::time_point start = Clock::now();
      clock->Advance(1.0 / 60);
      _runtime->RunFrame();
      const double frameMs = WallMillisecondsSince(start);
      peaks.frameMs = std::max(peaks.frameMs, frameMs);
      peaks.memoryMb = std::max(peaks.memoryMb, Drive::ResidentMegabytes() - baseMb);
      peaks.folderBytes = std::max(peaks.folderBytes, FolderBytes(AssetCache::CacheDirectory()));
      std::this_thread::sleep_until(start + std::chrono::microseconds(16667));
    }
    if (!download.Succeeded()) throw std::runtime_error("The download of " + name + " failed");
  }

  void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
      clock->Advance(1.0 / 60);
      _runtime->RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  }

  std::shared_ptr<VirtualClock> clock = std::make_shared<VirtualClock>();

 private:
  std::optional<Runtime> _runtime;
};

/// Aim: streaming a 50 MB video to disk raises memory by at most 10 MB, with no frame above 16 ms; once it is
/// unpinned and 300 s old, a later download that fills the folder past 52,428,800 bytes brings it back under.
void StreamingAFiftyMegabyteVideo(benchmark::State& state) {
  const fs::path folder = fs::temp_directory_path() / fmt::format("lurbin-house-download-bench-{}", getpid());
  fs::create_directories(folder / "backend");
  const auto served = Publish(folder, {{"big.mp4", Video(50'000'000)}, {"later.mp4", Video(5'000'000)}});
  const ServedBackend backend(ProgramFolder(), folder / "backend");
  DownloadRun::Peaks streaming;
  DownloadRun::Peaks later;
  std::uintmax_t after = 0;
  {
    DownloadRun run(folder);
    const double baseMb = Drive::ResidentMegabytes();
    for ([[maybe_unused]] auto _ : state)
      run.Download("big", served.at("big.mp4"), AssetType::video, baseMb, streaming);
    run.clock->MoveWallClock(301);
    run.Download("later", served.at("later.mp4"), AssetType::video, baseMb, later);
    AssetCache::EnforceCap();
    run.RunFrames(30);
    after = FolderBytes(AssetCache::CacheDirectory());
  }
  fs::remove_all(folder);

  const std::uintmax_t filled = std::max(streaming.folderBytes, later.folderBytes);
  state.counters["memoryMb"] = streaming.memoryMb;
  state.counters["worstFrameMs"] = streaming.frameMs;
  state.counters["folderFilledBytes"] = static_cast<double>(filled);
  state.counters["folderAfterBytes"] = static_cast<double>(after);
  if (streaming.memoryMb > 10) state.SkipWithError("Streaming the video took more than 10 MB");
  if (streaming.frameMs > 16) state.SkipWithError("A frame took more than 16 ms while the video streamed");
  if (filled <= kCapBytes) state.SkipWithError("The downloads did not fill the folder past its cap");
  if (after >= kCapBytes) state.SkipWithError("The folder did not come back under its cap");
}
BENCHMARK(StreamingAFiftyMegabyteVideo)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace Brackenhold::Bench
