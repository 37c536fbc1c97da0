/*
 * Runs the house ad client against a local backend, from group selection through downloads and the
 * file cache to the loaded ad. The tests judge it by the requests that the backend saw, the files
 * in the cache folder, the stored prefs and the log. `Start` signs in, initializes the formats and
 * waits for their assets. `Restart` ends a run and begins another on the same stored data, so the
 * kill and resume tests place one between a fault and the next `Start`. Faults, stored values and
 * subscriptions must be in place before the start that is to meet them.
 */
#include <fmt/format.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "ads/house/ad_events.h"
#include "ads/house/advertisement.h"
#include "ads/house/cache/advertisement_prefs.h"
#include "ads/house/cache/asset_cache.h"
#include "ads/house/pelm_ads_native_receiver.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/workers.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/settings.h"
#include "foundation/analytics/analytics_prefs.h"
#include "platform/ads/pelm_ads_bridge.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/stand_ins.h"
#include "support/backend/backend_test.h"

namespace Brackenhold::Testing {
namespace {

using namespace Ads::House;
namespace fs = std::filesystem;

/// Answers every load as loaded, a frame later and through the receiver, as the phone's player does.
class AnsweringPlayer final : public IAdPlayer {
 public:
  void Load(std::string_view format, std::string_view /*creativeJson*/) override { Answer(format, "loaded"); }
  void Show(std::string_view format, std::string_view /*optionsJson*/) override { Answer(format, "shown"); }
  void Hide(std::string_view format) override { Answer(format, "closed"); }
  void Destroy(std::string_view /*format*/) override {}

 private:
  static void Answer(std::string_view format, std::string_view event) {
    // The text is formatted before it is posted, because `format` is only a view and may be gone a
    // frame later. For the banner it reads {"format":"banner","event":"loaded"}.
    PostToMainThread([text = fmt::format(R"({{"format":"{}","event":"{}"}})", format, event)] {
      Platform::NativeMessages::Deliver(PelmAdsNativeReceiver::ObjectName, PelmAdsNativeReceiver::MethodName, text);
    });
  }
};

// The order matters: the client selects groups in the order given, and the first test compares the
// requests with it.
const std::vector<AdFormat> kAllFormats{AdFormat::banner, AdFormat::interstitial, AdFormat::rewarded, AdFormat::native};

class HouseAdsBackendTest : public BackendTest {
 protected:
  void OnRunStarted() override {
    BackendTest::OnRunStarted();
    initialized = 0;
    failures.clear();
    assetsLoaded.clear();
    // The answering player is put in before any test can initialize the client.
    Advertisement::UsePlayerForTesting([](const AdEventReport&) { return std::make_unique<AnsweringPlayer>(); });
    Events::OnInitialized->Add({this, [this] { ++initialized; }});
    Events::OnInitializeFailed->Add({this, [this](const std::string& message) { failures.push_back(message); }});
    Events::OnAdFormatAssetsLoaded->Add({this, [this](const AdFormat& format) { assetsLoaded.push_back(format); }});
  }

  // Waits up to 60 seconds until as many formats reported their assets as were asked for. A failed
  // assertion leaves only this helper, not the test that called it, so later failures in a test
  // may stem from here.
  void Start(const std::vector<AdFormat>& formats = kAllFormats) {
    SignIn();
    Advertisement::InitializeAsync(formats);
    ASSERT_TRUE(RunUntil([&] { return assetsLoaded.size() >= formats.size(); }, 60));
  }

  // Stored values are kept under a prefix, so a test that writes one directly must build its key
  // in the same way.
  std::string Key(std::string_view name) const { return Pelm::Core::UserPrefs::GetKeysPrefix() + std::string(name); }
  fs::path CacheFolder() const { return DataFolder() / "PelmAssets"; }
  int CreativeRequests() const { return backend.Count("/media/house/"); }

  /// The rewarded format started with its video's first pass cut at `at` bytes, run until that pass was cut.
  void StartWithTheVideoCutAt(std::size_t at) {
    // The fault is set before the client starts, so that it meets the very first request. The
    // backend counts that request once it is made; the ten frames afterwards let the cut reach the
    // client, yet are too few for the retry.
    backend.Server().Run("ads", {"fault", "words_rewarded.mp4", "cut", std::to_string(at)});
    SignIn();
    Advertisement::InitializeAsync({AdFormat::rewarded});
    ASSERT_TRUE(RunUntil([&] { return backend.Count("words_rewarded.mp4") == 1; }, 30));
    RunFrames(10);
  }
  /// The rewarded video that the cache holds; empty when it holds none.
  static std::string StoredVideo() {
    const auto stored = AssetCache::GetCachedAsset(AdFormat::rewarded, AssetType::video);
    return stored ? Files::Read(*stored->LocalPath) : std::string();
  }

  // The very file that the backend serves, against which a resumed download is compared byte by
  // byte.
  const std::string video = Files::Read(Files::Shipped("local_backend/house_ads/words_rewarded.mp4"));
  int initialized = 0;
  std::vector<std::string> failures;
  std::vector<AdFormat> assetsLoaded;
};

TEST_F(HouseAdsBackendTest, TheFirstStartSelectsEachFormatInTurnAndCachesItsCreatives) {
  Start();
  EXPECT_EQ(initialized, 1);
  EXPECT_TRUE(Advertisement::Ready());

  const auto selections = backend.Seen("/advertisement/adgroups/select/");
  ASSERT_EQ(selections.size(), 4u);
  std::vector<std::string> formats;
  for (const auto& exchange : selections) formats.push_back(Json::Parse(exchange.request.body)["format"].ToString());
  EXPECT_THAT(formats, testing::ElementsAre("banner", "interstitial", "rewarded", "native"));
  // Each request names the groups chosen before it in the round.
  EXPECT_EQ(Json::Parse(selections[3].request.body)["previous_ad_groups"].Dump(),
            R"(["g-banner-image","g-words-int","g-kashi-rw"])");
  // The third request follows two choices, so it names two campaigns.
  EXPECT_EQ(Json::Parse(selections[2].request.body)["previous_campaigns"].Dump(), R"(["c-banners","c-words"])");

  EXPECT_EQ(AdvertisementPrefs::CachedAdGroups().size(), 4u);
  EXPECT_GT(CreativeRequests(), 0);
  EXPECT_TRUE(fs::exists(CacheFolder()));
  // The index is written with a delay, so time must pass before the file can be expected.
  RunFor(1.5);
  EXPECT_TRUE(fs::exists(CacheFolder() / "pelm_ad_files.json"));
  EXPECT_TRUE(RunUntil([] { return Advertisement::IsFormatReady(AdFormat::native); }, 5));

  // The backend's count runs on across the restart, so an equal number afterwards means that the
  // second run fetched nothing.
  const int fetched = CreativeRequests();
  Restart();
  Start();
  EXPECT_EQ(CreativeRequests(), fetched) << "a restart with the same groups fetches no creative";
}

// The native ad's pictures are decoded on a worker, once for a load however often it is asked for meanwhile; a load
// whose pictures are in already reads nothing, and an ad ended before they come takes nothing of them.
TEST_F(HouseAdsBackendTest, TheNativeAdsPicturesAreReadOnAWorkerOnceAndTheAdLoadsWhenTheyAreIn) {
  int jobs = 0;
  // Counts each worker job and runs it on the spot, which makes the number of jobs exact and free
  // of thread timing.
  Workers::SetInlineRunner([&jobs](const std::function<void()>& work) {
    ++jobs;
    work();
  });
  int loaded = 0;
  Events::OnNativeAdLoaded->Add({this, [&](const AdEventData&) { ++loaded; }});
  std::optional<bool> readyWithItsAssets;
  int jobsWithItsAssets = 0;
  const auto askAgainWhenItsAssetsAreIn = [&](bool destroy) {
    // `destroy` is copied because the outer lambda's parameter is gone by the time the event
    // comes; the other captures are locals of the test and are still there.
    Events::OnAdFormatAssetsLoaded->Add({this, [&, destroy](const AdFormat& format) {
                                           if (format != AdFormat::native) return;
                                           readyWithItsAssets = Advertisement::IsFormatReady(AdFormat::native);
                                           // Noted before the load is asked for, so the later
                                           // difference holds only the jobs that the two loads
                                           // caused.
                                           jobsWithItsAssets = jobs;
                                           destroy ? Advertisement::DestroyNativeAd()
                                                   : Advertisement::LoadAd(AdFormat::native);
                                         }});
  };
  askAgainWhenItsAssetsAreIn(false);
  // Debug mode is on only around the start whose log is counted below.
  AnalyticsPrefs::SetUserDebugMode(true);
  Start({AdFormat::native});
  ASSERT_TRUE(RunUntil([] { return Advertisement::IsFormatReady(AdFormat::native); }, 5));
  RunFrames(3);
  AnalyticsPrefs::SetUserDebugMode(false);
  EXPECT_EQ(CountLogged("No native ad could be fetched"), 0) << "the ad came, a frame after its files";
  EXPECT_EQ(readyWithItsAssets, false) << "the frame that has the files decodes nothing";
  EXPECT_EQ(jobs - jobsWithItsAssets, 1) << "one reading for both loads";
  EXPECT_EQ(loaded, 1);
  const std::optional<NativeAdContent> content = Advertisement::GetNativeAdContent();
  ASSERT_TRUE(content.has_value());
  EXPECT_GT(content->Icon.Size().x, 0);

  const int before = jobs;
  // The pictures are already in, so the event is raised within this call and no job is added.
  Advertisement::LoadNativeAd();
  EXPECT_EQ(loaded, 2) << "the pictures shown already load at once";
  EXPECT_EQ(jobs, before);

  Restart();
  // Takes the counting runner out again for the second half, which looks only at events.
  Workers::SetInlineRunner({});
  loaded = 0;
  Events::OnNativeAdLoaded->Add({this, [&](const AdEventData&) { ++loaded; }});
  askAgainWhenItsAssetsAreIn(true);
  Start({AdFormat::native});
  // Two seconds give a late decoding the chance to raise the event wrongly after the ad was
  // destroyed.
  RunFor(2);
  EXPECT_FALSE(Advertisement::IsFormatReady(AdFormat::native));
  EXPECT_EQ(loaded, 0);
}

TEST_F(HouseAdsBackendTest, AnInterstitialLoadsFromTheCachedImageAndCarriesItsAd) {
  std::vector<std::string> loaded;
  Events::OnInterstitialAdLoaded->Add(
      {this, [&](const AdEventData& data) { loaded.push_back(data.ad ? data.ad->id.value_or("") : ""); }});
  Start({AdFormat::interstitial});
  Advertisement::LoadAd(AdFormat::interstitial);
  ASSERT_TRUE(RunUntil([&] { return !loaded.empty(); }, 5));
  EXPECT_THAT(loaded, testing::ElementsAre("ad-words-int"));
  EXPECT_TRUE(Advertisement::IsFormatReady(AdFormat::interstitial));
}

TEST_F(HouseAdsBackendTest, NoGroupForAnyFormatClearsTheCacheAndStillStarts) {
  backend.Server().Run("ads", {"withdraw"});
  std::vector<AdError> errors;
  Events::OnBannerAdError->Add({this, [&](const AdEventData& data) { errors.push_back(data.error); }});
  SignIn();
  Advertisement::InitializeAsync({AdFormat::banner});
  // The load is asked for before the selection was answered. It waits for that outcome and ends in
  // a single NoFill, while the client still counts as started: having no ads is a valid answer,
  // unlike a failed request.
  Advertisement::LoadAd(AdFormat::banner);
  ASSERT_TRUE(RunUntil([&] { return initialized == 1; }, 10));
  EXPECT_TRUE(Advertisement::Ready());
  EXPECT_TRUE(AdvertisementPrefs::CachedAdGroups().empty());
  EXPECT_THAT(errors, testing::ElementsAre(AdError::NoFill));
}

TEST_F(HouseAdsBackendTest, ASelectionThatFailsForEveryFormatLeavesTheClientUnstarted) {
  backend.Server().Run("ads", {"fault", "select", "503"});
  SignIn();
  Advertisement::InitializeAsync({AdFormat::interstitial, AdFormat::rewarded});
  ASSERT_TRUE(RunUntil([&] { return !failures.empty(); }, 10));
  // The message carries the backend's status, so a refusal can be told from a connection that
  // breaks, which the second fault brings about.
  EXPECT_THAT(failures[0], testing::StartsWith("Failed to select ad groups: Failed to select ad group: 503"));
  EXPECT_FALSE(Advertisement::Ready());
  // The 503 gives way to dropped connections, so the client's own retries now fail in another
  // manner; the idle time lets at least one of them run.
  backend.Server().Run("ads", {"fault", "clear"});
  backend.Server().Run("fault", {"POST advertisement/adgroups/select/", "drop"});
  AnalyticsPrefs::SetUserDebugMode(true);
  Idle(10);
  AnalyticsPrefs::SetUserDebugMode(false);
  EXPECT_GT(CountLogged("rewarded retry failed: Failed to select ad group: "), 0) << "a connection that fails";
  backend.Server().Run("fault", {"POST advertisement/adgroups/select/", "off"});

  // Once the backend answers again, a launch retry fills the group; the next start counts as started.
  Idle(20);
  // No frame runs between this call and the checks, so the groups that the retry stored are enough
  // to be ready at once. The count is 1 because the first start had only raised the failure.
  Advertisement::InitializeAsync({AdFormat::interstitial, AdFormat::rewarded});
  EXPECT_TRUE(Advertisement::Ready());
  EXPECT_EQ(initialized, 1);
}

TEST_F(HouseAdsBackendTest, AStoredEntryNamingAFileOutsideTheCacheLeavesItWhenTheCacheClears) {
  const fs::path outside = DataFolder() / "keep.png";
  Files::Write(outside, "not an ad");
  // The entry claims a file beside the cache folder. With all groups withdrawn, clearing the cache
  // drops the entry, but only files inside the cache's own folder may be deleted with it.
  AssetCacheEntry entry{.Id = "as-x", .AdFormat = AdFormat::banner, .LocalPath = outside.string()};
  AdvertisementPrefs::SetCachedAssets({entry});
  backend.Server().Run("ads", {"withdraw"});
  SignIn();
  Advertisement::InitializeAsync({AdFormat::banner});
  ASSERT_TRUE(RunUntil([&] { return initialized == 1; }, 10));
  RunFrames(5);
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_TRUE(AdvertisementPrefs::CachedAssets().empty());
}

TEST_F(HouseAdsBackendTest, GarbageInTheStoredValuesIsReadAsEmptyAndTheFilesOnDiskAreReused) {
  Start();
  const int fetched = CreativeRequests();
  RunFor(1.5);
  Restart();
  // The damage is done between the restart and the next start, so the new run reads it first. The
  // index and the four stored lists are all spoiled, which leaves only the files themselves to
  // rebuild from.
  Files::Write(CacheFolder() / "pelm_ad_files.json", "{ not json");
  for (const char* name : {"advertisement_ad_groups", "cached_assets", "recent_ad_group_ids", "recent_campaign_ids"}) {
    Prefs::SetString(Key(name), "]garbage[");
  }
  Start();
  // Exactly one line: the index is given up once and not read again and again.
  EXPECT_EQ(CountLogged("The ad file index did not read; rebuilding it from the files"), 1);
  EXPECT_EQ(CreativeRequests(), fetched) << "the files on disk are taken back without a request";
}

// A profile whose folder moved (an app folder that an update or a restored backup put elsewhere) still names its
// files in the old folder: the start points each entry at the file of the same name in the current one, stores the
// list again and shows the cached ads without a download.
TEST_F(HouseAdsBackendTest, EntriesNamingTheFolderOfAnOldInstallFindTheirFilesInTheCurrentOne) {
  Start();
  const int fetched = CreativeRequests();
  std::vector<AssetCacheEntry> entries = AdvertisementPrefs::CachedAssets();
  ASSERT_FALSE(entries.empty());
  const fs::path old = DataFolder() / "before-the-update" / "PelmAssets";
  // Only the folder changes and the file names stay, since the name is what the cache finds the
  // file by.
  for (AssetCacheEntry& entry : entries) entry.LocalPath = (old / fs::path(*entry.LocalPath).filename()).string();
  Restart();
  AdvertisementPrefs::SetCachedAssets(entries);
  // The cache is loaded directly, without a start, so the entries are seen as the loading left
  // them, before a selection could change them.
  AssetCache::LoadCachedAssetsAsync().Forget();
  ASSERT_TRUE(RunUntil([&] { return AssetCache::GetAllCachedAssets().size() == entries.size(); }, 10));
  // Both the list in memory and the stored one must be corrected, or the next run would begin with
  // the old paths again.
  for (const auto& stored : {AssetCache::GetAllCachedAssets(), AdvertisementPrefs::CachedAssets()}) {
    for (const AssetCacheEntry& entry : stored) {
      EXPECT_EQ(fs::path(*entry.LocalPath).parent_path(), CacheFolder()) << entry.DisplayName();
      EXPECT_TRUE(entry.IsValid()) << entry.DisplayName();
    }
  }
  Start();
  EXPECT_EQ(CreativeRequests(), fetched);
  EXPECT_TRUE(RunUntil([] { return Advertisement::IsFormatReady(AdFormat::banner); }, 5));
}

TEST_F(HouseAdsBackendTest, AVideoCutAtAThirdResumesWithARangeGuardedByItsFirstTag) {
  const std::size_t third = video.size() / 3;
  backend.Server().Run("ads", {"fault", "words_rewarded.mp4", "cut", std::to_string(third)});
  Start({AdFormat::rewarded});

  const auto requests = backend.Seen("words_rewarded.mp4");
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_FALSE(requests[0].request.headers.Find("Range"));
  // Byte positions count from zero, so after `third` bytes have come the first one missing is
  // number `third`: a cut after 1000 bytes asks for "bytes=1000-".
  EXPECT_EQ(requests[1].request.headers.Find("Range"), fmt::format("bytes={}-", third));
  // With If-Range the server sends the rest only while its file still has this tag, and the whole
  // file otherwise. Without it, the end of a changed file could be joined to the start of the old
  // one.
  EXPECT_EQ(requests[1].request.headers.Find("If-Range"), requests[0].reply.headers.Find("ETag"));
  EXPECT_EQ(requests[1].reply.status, 206);
  // The retry follows two seconds after the first request.
  EXPECT_NEAR(requests[1].at - requests[0].at, 2.0, 0.1);
  EXPECT_EQ(StoredVideo(), video);
}

TEST_F(HouseAdsBackendTest, AKillWhileResumingResumesFromTheRecordedPartialInTheNextRun) {
  const std::size_t third = video.size() / 3;
  StartWithTheVideoCutAt(third);
  RunFor(1.5);  // The partial's record reaches the index file; the retry has not started.
  Restart();
  backend.Server().Run("ads", {"fault", "clear"});
  Start({AdFormat::rewarded});
  const auto requests = backend.Seen("words_rewarded.mp4");
  // The backend's record spans both runs: one cut request before the restart and one resumed
  // request after it.
  ASSERT_EQ(requests.size(), 2u);
  EXPECT_EQ(requests[1].request.headers.Find("Range"), fmt::format("bytes={}-", third));
  EXPECT_EQ(requests[1].reply.status, 206);
  EXPECT_EQ(StoredVideo(), video);
}

// A server may answer a resumed pass with the whole resource. Killed while that answer comes, the game keeps the
// partial file as its first part left it, so that the next run's resume ends with the served bytes.
TEST_F(HouseAdsBackendTest, AResumeAnsweredWithTheWholeVideoAndKilledMidwayKeepsOnlyTheFirstPartsBytes) {
  const std::size_t third = video.size() / 3;
  StartWithTheVideoCutAt(third);
  // The backend now disregards the range and answers with the whole video, so the client must not
  // append what comes to the part it holds.
  backend.Server().Run("ads", {"fault", "words_rewarded.mp4", "ignore-range", std::to_string(video.size() / 2)});
  ASSERT_TRUE(RunUntil([&] { return backend.Count("words_rewarded.mp4") == 2; }, 10));
  RunFrames(10);
  EXPECT_EQ(backend.Seen("words_rewarded.mp4")[1].reply.status, 200);
  std::vector<std::uintmax_t> partials;
  for (const auto& item : fs::directory_iterator(CacheFolder())) {
    if (item.path().extension() == ".part") partials.push_back(item.file_size());
  }
  // Exactly one partial file, still at its first length: neither grown by the new answer nor cut
  // to zero for it.
  EXPECT_THAT(partials, testing::ElementsAre(third));

  Restart();
  backend.Server().Run("ads", {"fault", "clear"});
  Start({AdFormat::rewarded});
  EXPECT_EQ(StoredVideo(), video);
}

// The entry list is stored when a format's downloads settle. A kill before that, just after a file came whole, loses
// neither the file nor its place: the next start finds it again in the folder and fetches only what never came.
TEST_F(HouseAdsBackendTest, AKillBeforeAFormatsDownloadsSettleLosesNoFileThatCameWhole) {
  // The video stalls while the pictures come through, so the format's downloads cannot settle and
  // the entry list stays unwritten.
  backend.Server().Run("ads", {"fault", "words_rewarded.mp4", "stall", "1000"});
  SignIn();
  Advertisement::InitializeAsync({AdFormat::rewarded});
  const auto whole = [&] {
    int files = 0;
    for (const auto& item : fs::directory_iterator(CacheFolder())) {
      const std::string name = item.path().filename().string();
      files += name.starts_with("image_") || name.starts_with("logo_") ? 1 : 0;
    }
    return files;
  };
  // The folder is tested first, because iterating a folder that does not exist throws. The two
  // files are the poster and the logo.
  ASSERT_TRUE(RunUntil([&] { return fs::exists(CacheFolder()) && whole() == 2; }, 10));
  RunFrames(2);
  EXPECT_TRUE(AdvertisementPrefs::CachedAssets().empty()) << "nothing stored while the video still comes";
  const int posters = backend.Count("words_rewarded_poster.png");

  Restart();
  backend.Server().Run("ads", {"fault", "clear"});
  Start({AdFormat::rewarded});
  EXPECT_EQ(backend.Count("words_rewarded_poster.png"), posters) << "found again, not fetched again";
  // Compared by content, not by name. If two entries named the same file, or one were damaged, the
  // set would not equal the three served files.
  std::set<std::string> served;
  for (const char* name : {"words_rewarded.mp4", "words_rewarded_poster.png", "words_logo.png"}) {
    served.insert(Files::Read(Files::Shipped(std::string("local_backend/house_ads/") + name)));
  }
  std::set<std::string> kept;
  for (const AssetCacheEntry& entry : AdvertisementPrefs::CachedAssets()) kept.insert(Files::Read(*entry.LocalPath));
  EXPECT_EQ(kept, served) << "every file whole, each under its own entry";
}

TEST_F(HouseAdsBackendTest, AStrayPartialOfAFirstPassIsDeletedAndTheDownloadStartsAtZero) {
  // No index entry records this partial, so nothing tells which address it belongs to or which tag
  // would guard a resume.
  Files::Write(DataFolder() / "PelmAssets" / "partial_stray.part", "half a video");
  Start({AdFormat::rewarded});
  EXPECT_FALSE(fs::exists(DataFolder() / "PelmAssets" / "partial_stray.part"));
  const auto requests = backend.Seen("words_rewarded.mp4");
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_FALSE(requests[0].request.headers.Find("Range"));
}

// The index file is synced as it is written: the debounced write runs on a worker, never in a frame, while a flush (the
// game paused or quitting) writes it at once.
TEST_F(HouseAdsBackendTest, TheFileIndexIsWrittenOnAWorkerAndAFlushWritesItAtOnce) {
  const fs::path index = CacheFolder() / "pelm_ad_files.json";
  std::optional<std::string> seen;
  int byWorkers = 0;
  // Reads the index before and after each job and counts a change as a worker's. Updating `seen`
  // here keeps that change from being counted again by the frame loop.
  Workers::SetInlineRunner([&](const std::function<void()>& work) {
    const std::optional<std::string> before = Files::TryRead(index);
    work();
    seen = Files::TryRead(index);
    byWorkers += seen != before ? 1 : 0;
  });
  int inFrames = 0;
  const auto lookAfterEachFrame = [&] {
    for (int frame = 0; frame < 200; ++frame) {
      RunFrames(1);
      const std::optional<std::string> now = Files::TryRead(index);
      // A change that no job accounted for must have been written in the frame itself.
      inFrames += now != seen ? 1 : 0;
      seen = now;
    }
  };
  SignIn();
  Advertisement::InitializeAsync({AdFormat::interstitial});
  lookAfterEachFrame();
  EXPECT_GT(byWorkers, 0);
  EXPECT_EQ(inFrames, 0);

  // Removing an entry gives the index something new to write; the flush must then write it without
  // a frame passing.
  ASSERT_TRUE(Advertisement::RemoveCachedAsset("as-words-int-logo"));
  AssetCache::FlushIndex();
  EXPECT_NE(Files::TryRead(index), seen) << "written at once";
  // The flushed text is taken as known, so the following frames count only a further write.
  seen = Files::TryRead(index);
  lookAfterEachFrame();
  EXPECT_EQ(inFrames, 0);

  // A text that the debounced writer took, whose worker had not begun when the game went to the background.
  std::vector<std::function<void()>> waiting;
  // This runner keeps the jobs instead of running them, which holds the write between being taken
  // up and being done.
  Workers::SetInlineRunner([&](const std::function<void()>& work) { waiting.push_back(work); });
  ASSERT_TRUE(Advertisement::RemoveCachedAsset("as-words-int"));
  // Long enough for the delayed write to be handed to a worker, while the file itself stays as it
  // was.
  RunFor(1.5);
  ASSERT_FALSE(waiting.empty());
  EXPECT_EQ(Files::TryRead(index), seen);
  AssetCache::FlushIndex();
  const std::optional<std::string> flushed = Files::TryRead(index);
  EXPECT_NE(flushed, seen);
  // The held job still has the older text. Run after the flush, it has to notice that newer text
  // was written and leave the file alone.
  for (const auto& work : waiting) work();
  EXPECT_EQ(Files::TryRead(index), flushed) << "the older text is not written over the flushed one";
  // The runner refers to a local of this test, so it must not outlive it.
  Workers::SetInlineRunner({});
}

// The cache's public queries and removals, which nothing in play calls. The words campaign's interstitial and rewarded
// ads share their logo's file, which a removal keeps for as long as another entry names it.
TEST_F(HouseAdsBackendTest, TheCacheFindsAnAssetByIdAndItsRemovalsKeepAFileThatAnotherEntryStillNames) {
  // The shipped ads are copied so that the group list can be cut down to the two words groups and
  // published from a folder that the test may write to.
  const fs::path campaigns = DataFolder() / "campaigns";
  fs::create_directories(campaigns);
  for (const auto& file : fs::directory_iterator(Files::Shipped("local_backend/house_ads"))) {
    fs::copy_file(file.path(), campaigns / file.path().filename());
  }
  Json published = Json::Parse(Files::Read(campaigns / "groups.json"));
  Json words = Json::Array();
  for (const Json& group : published["groups"].Items()) {
    if (group["id"].ToString() == "g-words-int" || group["id"].ToString() == "g-words-rw") words.Push(group);
  }
  Files::Write(campaigns / "groups.json", Json::Object({{"groups", std::move(words)}}).Dump());
  backend.Server().Run("ads", {"publish", campaigns.string()});
  Start({AdFormat::interstitial, AdFormat::rewarded});
  // Counts in the stored list, not in memory, so the removals below are checked where the next run
  // will read them.
  const auto stored = [](std::string_view id) {
    return std::ranges::count_if(AdvertisementPrefs::CachedAssets(),
                                 [&](const AssetCacheEntry& entry) { return entry.Id == id; });
  };

  const std::optional<AssetCacheEntry> logo = Advertisement::GetCachedAssetByUUID("as-words-int-logo");
  ASSERT_TRUE(logo.has_value());
  EXPECT_EQ(logo->AdFormat, AdFormat::interstitial);
  EXPECT_EQ(Advertisement::GetAssetPath("as-words-int-logo"), logo->LocalPath);
  EXPECT_GT(Advertisement::LoadTexture("as-words-int-logo").Size().x, 0);
  EXPECT_FALSE(Advertisement::LoadTexture("as-words-rw-video")) << "a video is no picture";
  EXPECT_FALSE(Advertisement::GetCachedAssetByUUID("as-none").has_value());
  EXPECT_FALSE(Advertisement::GetAssetPath("as-none").has_value());
  // Two entries with ids of their own share one file, so a removal must look at the other entries
  // before it deletes.
  EXPECT_EQ(Advertisement::GetCachedAssetByUUID("as-words-rw-logo")->LocalPath, logo->LocalPath);

  EXPECT_TRUE(Advertisement::RemoveCachedAsset("as-words-int-logo"));
  EXPECT_TRUE(fs::exists(*logo->LocalPath)) << "the rewarded logo names it still";
  EXPECT_EQ(stored("as-words-int-logo"), 0);
  // The last entry naming the file goes, and the file goes with it. Removing the same entry once
  // more finds nothing and returns false.
  EXPECT_TRUE(Advertisement::RemoveCachedAsset("as-words-rw-logo"));
  EXPECT_FALSE(fs::exists(*logo->LocalPath));
  EXPECT_FALSE(Advertisement::RemoveCachedAsset("as-words-rw-logo"));
  RunFrames(3);

  // Old assets: none is a day old yet; two days on, all are.
  const std::size_t left = AssetCache::GetAllCachedAssets().size();
  ASSERT_GT(left, 0u);
  Await(Advertisement::ClearOldAssetsAsync(1));
  EXPECT_EQ(AssetCache::GetAllCachedAssets().size(), left);
  // The path is noted now, as the entry that names it will be gone after the clearing.
  const std::string poster = Advertisement::GetAssetPath("as-words-rw-poster").value_or("");
  // Two days in seconds, against the limit of one day passed to the clearing.
  clock->MoveWallClock(2 * 86400);
  Await(Advertisement::ClearOldAssetsAsync(1));
  EXPECT_TRUE(AssetCache::GetAllCachedAssets().empty());
  EXPECT_TRUE(AdvertisementPrefs::CachedAssets().empty());
  EXPECT_FALSE(fs::exists(poster));

  // A stored entry whose file is gone is dropped from the stored list; the others stay as they are.
  Files::Write(CacheFolder() / "kept.png", "a picture");
  AdvertisementPrefs::SetCachedAssets({{.Id = "as-gone", .LocalPath = (CacheFolder() / "gone.png").string()},
                                       {.Id = "as-kept", .LocalPath = (CacheFolder() / "kept.png").string()}});
  Advertisement::InitializeAssetCache();
  EXPECT_EQ(stored("as-gone"), 0);
  EXPECT_EQ(stored("as-kept"), 1);
}

/// The desktop's own player of house ads, which reads the creatives' files as a phone's does.
class HouseAdsPlayerTest : public HouseAdsBackendTest {
 protected:
  void OnRunStarted() override {
    HouseAdsBackendTest::OnRunStarted();
    // The base class has just put in its answering player; an empty maker takes it out again, so
    // the desktop's player installed below is the one used. That is why the base must run first.
    Advertisement::UsePlayerForTesting({});
    Platform::Desktop::InstallStandIns();
    Platform::Desktop::InstallAdStandIns();
    Events::OnInterstitialAdLoaded->Add({this, [this](const AdEventData&) { ++loads; }});
  }

  /// Shows the interstitial and closes it, so that its slot loads it again.
  void ShowAndClose() {
    Advertisement::ShowAd(AdFormat::interstitial);
    // A few frames after each call let the player's answer arrive, so the hide meets an ad that is
    // showing.
    RunFrames(3);
    Advertisement::HideAd(AdFormat::interstitial);
    RunFrames(3);
  }

  int loads = 0;
};

TEST_F(HouseAdsPlayerTest, ACachedImageDamagedOnDiskIsRepairedByOneFetchOfAGoodCopy) {
  Start({AdFormat::interstitial});
  ASSERT_TRUE(RunUntil([&] { return loads == 1; }, 10));
  const auto image = AssetCache::GetCachedAsset(AdFormat::interstitial, AssetType::image);
  ASSERT_TRUE(image.has_value());
  // The damage is done after the first load, so it shows only when the closed slot loads the file
  // again.
  Files::Write(*image->LocalPath, "not a picture any more");
  const int fetched = backend.Count("words_interstitial.png");

  ShowAndClose();
  ASSERT_TRUE(RunUntil([&] { return loads == 2; }, 20)) << "loaded again from a good copy";
  // One fetch more than before: the damaged file was replaced once, and the good copy then loaded.
  EXPECT_EQ(backend.Count("words_interstitial.png"), fetched + 1);
}

TEST_F(HouseAdsPlayerTest, ACreativeThatStaysUnreadableIsRepairedAtMostTwice) {
  Start({AdFormat::interstitial});
  ASSERT_TRUE(RunUntil([&] { return loads == 1; }, 10));
  // Set only after a load has succeeded, so the first fetch is an ordinary one. From here no copy
  // is readable, however good it is, and only the limit on repairs ends the fetching.
  Settings::Override("vendors", Json::Parse(R"({"houseAds": {"unreadable": true}})"));
  ShowAndClose();
  // Half a minute leaves time for more than two repairs, had the limit not held.
  RunFor(30);
  EXPECT_GE(CountLogged("interstitial ad still unusable after 2 cache repairs (media_unreadable)."), 1);
  EXPECT_LE(backend.Count("words_interstitial.png"), 3) << "the first fetch and two repairs";
}

TEST_F(HouseAdsBackendTest, AHostileGroupWritesNothingOutsideTheCacheFetchesItsPageOnceAndOpensNoLink) {
  const fs::path campaigns = DataFolder() / "campaigns";
  fs::create_directories(campaigns);
  fs::copy_file(Files::Shipped("local_backend/house_ads/words_interstitial.png"), campaigns / "poster.png");
  Files::Write(campaigns / "page.html", "<html><body>not an ad</body></html>");
  // The image is a real picture under an id full of path steps, the logo is a page, the icon
  // points at a local file and the link is a script. Each must be dealt with alone, so that the
  // image still makes a creative.
  Files::Write(campaigns / "groups.json", R"json({"groups": [{
      "id": "g-hostile", "campaign_id": "c-hostile", "click_url": "javascript:alert(1)",
      "image_ads": [{"id": "ad-hostile", "format": "interstitial",
                     "main_header": {"text_content": "Hostile"},
                     "main_image": {"id": "../../escape", "asset_type": "image", "url": "poster.png"},
                     "logo": {"id": "as-page", "asset_type": "logo", "url": "page.html"},
                     "icon": {"id": "as-file", "asset_type": "native_icon", "url": "file:///etc/hostname"}}]}]})json");
  backend.Server().Run("ads", {"publish", campaigns.string()});
  std::vector<std::string> loadedCreatives;
  // Replaces the base class's player before the start. This one keeps each creative's text, copied
  // because the view ends with the call, and reports Loaded directly through `report`, within the
  // load.
  Advertisement::UsePlayerForTesting([&](const AdEventReport& report) {
    struct Recording final : IAdPlayer {
      Recording(std::vector<std::string>& creatives, AdEventReport answer) : seen(creatives), report(answer) {}
      void Load(std::string_view format, std::string_view json) override {
        seen.emplace_back(json);
        report({.Format = std::string(format), .Type = NativeAdEventType::Loaded});
      }
      void Show(std::string_view, std::string_view) override {}
      void Hide(std::string_view) override {}
      void Destroy(std::string_view) override {}
      std::vector<std::string>& seen;
      AdEventReport report;
    };
    return std::make_unique<Recording>(loadedCreatives, report);
  });
  Start({AdFormat::interstitial});
  Advertisement::LoadAd(AdFormat::interstitial);
  ASSERT_TRUE(RunUntil([&] { return !loadedCreatives.empty(); }, 10));

  EXPECT_EQ(backend.Count("page.html"), 1) << "a page is no creative, and is not asked for again";
  EXPECT_THAT(loadedCreatives[0], testing::HasSubstr("imagePath")) << "the format's creative comes from its image";
  EXPECT_THAT(loadedCreatives[0], testing::Not(testing::HasSubstr("clickUrl"))) << "no link opens";
  // The whole data folder is searched, since a cleaned name could have ended up in any folder
  // below it.
  for (const auto& file : fs::recursive_directory_iterator(DataFolder())) {
    if (!file.is_regular_file()) continue;
    const std::string name = file.path().filename().string();
    EXPECT_EQ(name.find("escape"), std::string::npos) << file.path();
  }
  for (const auto& file : fs::directory_iterator(CacheFolder())) {
    EXPECT_EQ(file.path().parent_path(), CacheFolder());
  }
  // From the cache folder, "../../escape" leads up past the data folder into its parent, so that
  // is looked at too.
  EXPECT_FALSE(fs::exists(DataFolder().parent_path() / "escape"));
}

}  // namespace
}  // namespace Brackenhold::Testing
