// The game's own ads, as a player meets them through the ad manager: the Journey's interstitial from level 8, a
// rewarded offer, the home's native card; and what becomes of them when the backend or the player fails.
#include <array>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/ad_manager.h"
#include "ads/house/advertisement.h"
#include "ads/house/cache/advertisement_prefs.h"
#include "ads/native/native_banner_ad_trigger.h"
#include "backend/core/user/user_prefs.h"
#include "engine/core/crypto.h"
#include "engine/core/json_tree.h"
#include "engine/core/text.h"
#include "engine/scene/scenes.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/settings.h"
#include "engine/ui/label.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/words/word_validator_cached.h"
#include "journeys/economy_journey_test.h"
#include "local_backend/backend.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Testing {
namespace {

namespace fs = std::filesystem;
namespace Journal = Platform::Desktop::Journal;
using Ads::House::AdvertisementPrefs::RecentAdGroupIds;

// Fixture for the house-ads tests. It checks the same ad from three sides: the nodes on screen,
// what the client keeps in its prefs and cache folder, and the backend's log of served requests.
// Faults, campaigns and configuration go in through the backend's commands, mostly before the
// start that is to meet them.
class HouseAdsJourneyTest : public EconomyJourneyTest {
 protected:
  // Runs after the base's constructor and before the test body, so a value already stored under
  // this key is gone before the first start.
  HouseAdsJourneyTest() { Prefs::DeleteKey("IsAdPurchased"); }

  std::string Run(std::string_view command, std::vector<std::string> arguments) {
    return player->device.Backend().Run(command, arguments);
  }
  // The client's stored entries sit under a prefix of its own. A test that reads or damages one
  // has to build the key here, since the bare name would reach a different entry.
  static std::string Key(std::string_view name) { return Pelm::Core::UserPrefs::GetKeysPrefix() + std::string(name); }
  fs::path CacheFolder() const { return DataFolder() / "PelmAssets"; }

  /// Until the house-ads network has started and stored its files' entries.
  void WaitForHouseAds(double limit = 40) {
    player->Until(
        [] {
          // Both parts are needed: the flag tells that the network started, while the tests go on
          // to read stored entries. Where no group is served the list stays empty, so this wait
          // cannot be used there.
          return Prefs::GetInt("Mediation_Pelm_Initialized") > 0 &&
                 !Ads::House::AdvertisementPrefs::CachedAssets().empty();
        },
        "the house ads", limit);
  }

  // Null stands both for an ad that is absent and for one that is in the tree but inactive. The
  // node is looked up anew at each call, so a caller should ask again after a wait rather than
  // keep the pointer.
  static const Node* TheHouseAd() {
    const Node* ad = Scenes::Everything().FindDescendant("HouseAd");
    return ad && ad->IsActiveInHierarchy() ? ad : nullptr;
  }
  // Gives an empty string when the ad, its title node or the label is absent, so a comparison in a
  // test fails with a readable message instead of following a null pointer.
  static std::string HouseAdTitle() {
    const Node* title = TheHouseAd() ? TheHouseAd()->FindDescendant("AdTitle") : nullptr;
    return title && title->Get<Label>() ? title->Get<Label>()->Text() : "";
  }
  /// The titles of the groups that the client keeps, one for each format.
  static std::vector<std::string> CachedTitles() {
    std::vector<std::string> titles;
    for (const auto& [format, group] : Ads::House::AdvertisementPrefs::CachedAdGroups()) {
      for (const Ads::House::Ad& ad : group.AllAds()) {
        // An ad without a header or text adds an empty string, which keeps the size of the result
        // equal to the number of ads.
        titles.push_back(ad.main_header ? ad.main_header->text_content.value_or("") : "");
      }
    }
    return titles;
  }
  // Returns a predicate rather than a result, so that the same check serves a gMock matcher and a
  // ranges algorithm.
  static auto Persian() {
    return [](const std::string& text) { return Game::PersianLetterReplacer::IsContainPersianLetters(text); };
  }

  /// The served requests for one of the creatives, by its file's name, in order.
  std::vector<Json> RequestsFor(std::string_view file) {
    // Reads the backend's whole log at each call. The log outlives a restart of the device, so
    // indexes and counts run on across the runs of one test.
    std::vector<Json> requests;
    for (const std::string& line : Text::Split(Run("ads", {"requests"}), "\n")) {
      // An empty piece, as an empty answer or a closing newline can give, is not JSON and must not
      // reach the parser.
      if (line.empty()) continue;
      Json request = Json::Parse(line);
      // A served name carries a prefix and a dash before the file's own name. Matching from the
      // dash on keeps "offer.html" from also catching a file such as "myoffer.html".
      if (request["name"].ToString().ends_with("-" + std::string(file))) requests.push_back(std::move(request));
    }
    return requests;
  }
  /// Serves those groups, whose asset addresses name the shipped files or `files`, each a name and its content.
  void Publish(std::vector<Json> groups, const std::vector<std::pair<std::string, std::string>>& files = {}) {
    const fs::path shipped = Files::Shipped("local_backend/house_ads");
    // Stands beside the backend's folder, so the shipped files are copied and stay unchanged.
    const fs::path folder = BackendFolder().parent_path() / "campaigns";
    fs::create_directories(folder);
    for (const auto& file : fs::directory_iterator(shipped)) {
      fs::copy_file(file.path(), folder / file.path().filename(), fs::copy_options::overwrite_existing);
    }
    // Written after the copies, so that a test's file replaces a shipped one of the same name. The
    // group list comes last for the same reason: the loop above has also copied the shipped
    // groups.json, which must give way to the test's own.
    for (const auto& [name, content] : files) Files::Write(folder / name, content);
    Files::Write(folder / "groups.json", Json::Object({{"groups", Json::Array(std::move(groups))}}).Dump());
    Run("ads", {"publish", folder.string()});
  }
  /// The shipped group of that id.
  static Json ShippedGroup(std::string_view id) {
    // Parsed from the shipped file at each call and returned as a copy, so a test may edit its
    // group freely. An unknown id throws, which ends the test there instead of publishing an empty
    // group.
    const Json published = Json::Parse(Files::Read(Files::Shipped("local_backend/house_ads/groups.json")));
    for (const Json& group : published["groups"].Items()) {
      if (group["id"].ToString() == id) return group;
    }
    throw std::runtime_error("no shipped group " + std::string(id));
  }
  /// The cache's files of that size, partial ones among them.
  std::vector<fs::path> CachedFilesOfSize(std::uintmax_t size) const {
    // Size stands in for identity: callers pass a creative's full length. A partial file of that
    // length counts too, so they also ask that PartialFiles be empty. The cache folder must exist,
    // as the directory iterator throws otherwise.
    std::vector<fs::path> files;
    for (const auto& file : fs::directory_iterator(CacheFolder())) {
      if (file.is_regular_file() && file.file_size() == size) files.push_back(file.path());
    }
    return files;
  }
  std::vector<fs::path> PartialFiles() const {
    std::vector<fs::path> files;
    // Before the first download there may be no folder yet, which here simply means no partial
    // files.
    if (!fs::exists(CacheFolder())) return files;
    for (const auto& file : fs::directory_iterator(CacheFolder())) {
      if (file.path().extension() == ".part") files.push_back(file.path());
    }
    return files;
  }
  // The count is the total since the test began, not since the last call: after three requests, a
  // wait for the next one asks for 4, even if the device was restarted in between.
  void UntilRequests(std::string_view file, std::size_t count, double limit = 30) {
    player->Until([&] { return RequestsFor(file).size() >= count; }, std::to_string(count) + " requests for the file",
                  limit);
  }

  void PlayJourneyLevel() {
    player->TapWhenReady("JourneyButton");
    player->Until("Main");
    WaitForBoard();
  }
  /// Words of the answer's length that are not the answer, each guessed once.
  static std::vector<std::u16string> Misses(std::size_t count) {
    // Needs a board on screen, as the answer is that of the current level. The comparison uses the
    // word as the list holds it; the upper-casing is only for typing. A list that is too short
    // gives fewer words than asked for.
    const std::u16string answer = Answer();
    std::vector<std::u16string> misses;
    for (const std::u16string& word : Game::WordValidatorCached::GetLoadedWordsForLanguageLength(
             Game::CurrentLanguageName(), static_cast<int>(answer.size()))) {
      if (word != answer && misses.size() < count) misses.push_back(Text::ToUpper(word));
    }
    return misses;
  }
  void WinTheLevel() {
    Guess(Answer());
    player->Until("JourneyWinView");
  }
  /// Three wrong guesses at a level from 8 on bring the interstitial.
  void AwaitTheInterstitial() {
    // Five misses leave room beyond the three that bring the ad, and still leave the level open:
    // six would use up the guesses and bring NoGuessView. The ad is looked for before each guess
    // because it covers the keyboard.
    for (const std::u16string& miss : Misses(5)) {
      if (TheHouseAd()) break;
      try {
        Guess(miss);
      } catch (const Drive::DriveError&) {
        // The ad came over the keyboard while the guess was typed.
        if (!TheHouseAd()) throw;
      }
    }
    // The ad may come a moment after the last guess, so the loop's end is no verdict yet.
    player->Until([] { return TheHouseAd() != nullptr; }, "the house interstitial", 10);
  }
  /// Its close button does nothing until the lock is over.
  void CloseItOnceItUnlocks(double lockSeconds) {
    // Call this just after the ad appears, with a lock longer than one second. For 5 the taps fall
    // at 0 s and 5 s: the first must leave the ad standing at 1 s, the second must have removed it
    // by 6 s.
    player->Tap("CloseButton");
    player->Wait(1);
    EXPECT_NE(TheHouseAd(), nullptr) << "locked";
    player->Wait(lockSeconds - 1);
    player->Tap("CloseButton");
    player->Wait(1);
    EXPECT_EQ(TheHouseAd(), nullptr);
  }
};

TEST_F(HouseAdsJourneyTest, TheFirstStartCachesEveryFormatAndLevelEightBringsEachCampaignsInterstitialInTurn) {
  // Level 7 is won first, so that level 8 is reached by playing on and is the first level where
  // the interstitial is due.
  AtJourneyLevel(7);
  auto asked = std::make_shared<std::vector<Json>>();
  // Wraps the device's server: selections are noted, then each request goes on to the former
  // handler. The init capture copies that handler before the assignment replaces it; reading the
  // member inside the lambda would make it call itself without end. The shared pointer keeps the
  // list alive for as long as the handler holds it.
  player->device.server = [asked, backend = player->device.server](const HttpRequest& request) {
    if (Text::Contains(request.url, "/adgroups/select/")) asked->push_back(Json::Parse(request.body));
    return backend(request);
  };
  OpenMenu();
  WaitForHouseAds();
  // One selection a format, each naming the groups and campaigns chosen before it.
  const std::vector<Json> selections = *asked;
  const Json stored = Json::Parse(Prefs::GetString(Key("advertisement_ad_groups")));
  // Must stop the test on failure: the loop below indexes a four-element array with the number of
  // selections.
  ASSERT_EQ(selections.size(), 4u);
  std::vector<std::string> chosen;
  for (std::size_t index = 0; index < selections.size(); ++index) {
    constexpr std::array<const char*, 4> kOrder = {"banner", "interstitial", "rewarded", "native"};
    EXPECT_EQ(selections[index]["format"].ToString(), kOrder[index]);
    std::vector<std::string> named;
    for (const Json& id : selections[index]["previous_ad_groups"].Items()) named.push_back(id.ToString());
    EXPECT_EQ(named, chosen) << kOrder[index];
    chosen.push_back(stored[kOrder[index]]["id"].ToString());
  }
  EXPECT_EQ(stored.Size(), 4u) << stored.Dump();
  EXPECT_FALSE(fs::is_empty(CacheFolder()));
  // Gives the index time to reach the disk and running downloads time to end. A request that
  // arrived after the count below would look like one caused by the restart.
  player->Wait(1.5);
  EXPECT_TRUE(fs::exists(CacheFolder() / "pelm_ad_files.json"));
  // Counts pieces, so an empty last one may be included. That does not matter here, as the number
  // is only compared with another one taken the same way.
  const auto creativeRequests = [this] { return Text::Split(Run("ads", {"requests"}), "\n").size(); };
  const std::size_t fetched = creativeRequests();
  player->device.Restart();
  OpenMenu();
  WaitForHouseAds();
  player->Wait(3);
  EXPECT_EQ(creativeRequests(), fetched) << "a restart with the same groups fetches no creative";

  PlayJourneyLevel();
  WinTheLevel();
  player->TapWhenReady("NextButton");
  WaitForBoard();
  AwaitTheInterstitial();
  EXPECT_EQ(HouseAdTitle(), "A new word every day") << "an image creative of the first campaign";
  CloseItOnceItUnlocks(5);
  ASSERT_FALSE(RecentAdGroupIds().empty());
  EXPECT_EQ(RecentAdGroupIds().back(), "g-words-int");

  // A level and the cooldown later, the other campaign's group in the player's language.
  WinTheLevel();
  player->TapWhenReady("NextButton");
  WaitForBoard();
  // Guessing during the cooldown would spend the misses without bringing an ad. The manager is
  // asked whether it still runs, and if so the wait outlasts it.
  player->Wait(Ads::AdManager::IsIvInGameplayCooldown() ? 245 : 1);
  AwaitTheInterstitial();
  EXPECT_EQ(HouseAdTitle(), "New tiles have arrived");
  CloseItOnceItUnlocks(5);
  EXPECT_EQ(RecentAdGroupIds().back(), "g-kashi-int-en");
}

// The backend serves the campaigns in the language that the game last reported, with its configuration's fetch at
// every start and its push registration at every change: a Persian player meets Persian ads, whose titles stand as
// written, and English ones once the game speaks English, without waiting for the next start: every format chooses
// its group again after the switch.
TEST_F(HouseAdsJourneyTest, APersianPlayerIsServedPersianCampaignsAndEnglishOnesOnceTheGameSpeaksEnglish) {
  BeAPersianPlayer();
  AtJourneyLevel(8, "Persian");
  OpenMenu();
  WaitForHouseAds();
  EXPECT_THAT(CachedTitles(), testing::Each(testing::Truly(Persian()))) << "every format's group";
  PlayJourneyLevel();
  AwaitTheInterstitial();
  EXPECT_EQ(HouseAdTitle(), "کاشی‌های تازه رسید");
  EXPECT_TRUE(Shows("کاشی‌های تازه رسید"));
  CloseItOnceItUnlocks(5);

  GoHomeFromTheBoard();
  player->TapWhenReady("SettingButton");
  player->TapWhenReady("LanguageButton");
  player->TapWhenReady("EnglishButton");
  player->Wait(3);
  OpenMenu();
  player->Until([] { return std::ranges::none_of(CachedTitles(), Persian()); }, "the English campaigns", 40);
  // The wait above would also end on an empty list, as none_of holds for one. The count shows that
  // every format has a group again.
  EXPECT_EQ(CachedTitles().size(), 4u);
  // The titles come from the stored groups, which only tell what was chosen. Whether an ad can be
  // shown is a separate state, so it is awaited on its own.
  player->Until([] { return Ads::House::Advertisement::IsFormatReady(Ads::House::AdFormat::interstitial); },
                "the English interstitial, prepared", 20);
}

TEST_F(HouseAdsJourneyTest, WithHouseAdsPreferredTheExtraGuessesAdUnlocksAfterTwentySecondsAndPaysOnce) {
  // Set before the first start, since the configuration is fetched at a start. Pelm stands second
  // in the general order but is named as preferred for each format, so a house ad here comes from
  // the preference and not from the order.
  Run("set-config", {"mediation_config",
                     R"({"parallelMediation": 2, "preferredMediations": [{"name": "CAS", "order": 0},
                         {"name": "Pelm", "order": 1}, {"name": "TapsellPlus", "order": 2}],
                         "preferredRewarded": "Pelm", "preferredInterstitial": "Pelm", "preferredNative": "Pelm"})"});
  OpenMenu();
  WaitForHouseAds();
  // The offer is opened only once the house ad is ready; otherwise another network could fill it
  // and the test would see the wrong ad.
  player->Until([] { return Ads::House::Advertisement::IsFormatReady(Ads::House::AdFormat::rewarded); },
                "a house rewarded ad", 20);
  PlayJourneyLevel();
  // Six misses use up the guesses, which opens the view with the offer.
  for (const std::u16string& miss : Misses(6)) Guess(miss);
  player->Until("NoGuessView", 4);
  DoubleTap("AdButton");
  player->Until([] { return TheHouseAd() != nullptr; }, "the house rewarded ad", 5);
  // The journal counts the show calls themselves, so a second one would be noticed even if only
  // one ad were visible.
  EXPECT_EQ(Journal::Read("houseAds", "show").size(), 1u) << "a double tap shows one ad";
  EXPECT_EQ(HouseAdTitle(), "Golden Lurbin coins") << "an image creative";
  CloseItOnceItUnlocks(20);
  player->Wait(1);
  EXPECT_FALSE(OnScreen::IsShown("NoGuessView")) << "the guesses came";
  // About two seconds have passed since the close: one inside the helper and one above. That lies
  // within the ten, and the ten more below bring it to about twelve, past the end of the cooldown.
  EXPECT_FALSE(Ads::House::Advertisement::IsFormatReady(Ads::House::AdFormat::rewarded))
      << "cooling down for 10 s after the close";
  player->Wait(10);
  EXPECT_FALSE(Ads::House::Advertisement::IsRewardedAdInCooldown());
}

TEST_F(HouseAdsJourneyTest, WhenTheSelectionFailsTheOtherNetworksServeAndHouseAdsComeOnceItAnswersAgain) {
  // In force before the menu opens, so the first selection already meets the 503.
  Run("ads", {"fault", "select", "503"});
  AtJourneyLevel(8);
  OpenMenu();
  player->Wait(20);
  EXPECT_EQ(Prefs::GetInt("Mediation_Pelm_Initialized"), 0) << "house ads stay unstarted";
  PlayJourneyLevel();
  for (const std::u16string& miss : Misses(5)) {
    // This is the node of the other network's ad. AwaitTheInterstitial looks for the house ad's
    // node and would not notice this one.
    if (Scenes::Everything().FindDescendant("FullScreenAd")) break;
    Guess(miss);
  }
  player->Until([] { return Scenes::Everything().FindDescendant("FullScreenAd") != nullptr; },
                "the desktop network's interstitial", 10);
  player->Wait(6);
  player->Tap("CloseButton");

  Run("ads", {"fault", "clear"});
  // No restart and no new menu lies between the cleared fault and this wait, so the client has to
  // ask again by itself.
  player->Until([] { return Prefs::GetInt("Mediation_Pelm_Initialized") == 1; }, "house ads without a restart", 60);
}

TEST_F(HouseAdsJourneyTest, ANativeCardOnTheSecondRunShowsTheHouseNativeAdAndATapOpensItsLink) {
  Run("set-config", {"ads_config", R"({"enableNativeBanner":true})"});
  Prefs::SetInt("BH_Analytics_SessionCount", 4);
  OpenMenu();
  WaitForHouseAds();
  // The first run fills the cache; the card is expected in the run that starts with the ad already
  // on disk.
  player->device.Restart();
  player->Until("NativeBannerView", 40);
  player->Until([] { return Shows("Lurbin Mosaic"); }, "the house native ad's title", 10);
  EXPECT_TRUE(Shows("Open"));
  const Node* card = Scenes::Everything().FindDescendant("NativeBannerView");
  ASSERT_NE(card, nullptr);
  player->Tap("CallToActionButton");
  player->Wait(1);
  const auto opened = Journal::Read("houseAds", "openLink");
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.back()["url"].ToString(), "https://lurbin.example/mosaic");
  // Showing the native ad also enters its group among the recent ones, as the interstitials do.
  EXPECT_THAT(RecentAdGroupIds(), testing::Contains("g-native"));
}

// The day's reward that the menu opens at the start stands alone: the card waits for it to go, rather than stand over
// it.
TEST_F(HouseAdsJourneyTest, ANativeCardReadyWhileTheDaysRewardShowsComesOnceTheRewardHasGone) {
  Run("set-config", {"ads_config", R"({"enableNativeBanner":true})"});
  Prefs::SetInt("BH_Analytics_SessionCount", 4);
  AtJourneyLevel(8);
  Prefs::SetString("Unlocked_Content", R"({"UnlockedContentName":[12]})");
  OpenMenu();
  WaitForHouseAds();
  // Deleted after the first run, which may have stored the reward's state, and before the restart
  // that is to open the reward.
  Prefs::DeleteKey("Daily_Reward");
  player->device.Restart();
  player->Until("DailyReward", 10);
  // Looks once a second, because a single check at the end would miss a card that came and went.
  // Forty seconds is also the limit within which the test above expects the card, so it had its
  // chance to appear.
  for (int second = 0; second < 40; ++second) {
    player->Wait(1);
    ASSERT_FALSE(OnScreen::IsShown("NativeBannerView")) << "the card over the day's reward, after " << second << " s";
  }
  // Without this, the loop above would also pass if no ad had been loaded. It shows that the card
  // was held back and not merely late.
  EXPECT_TRUE(Ads::AdManager::IsNativeAdReady(Ads::NativeBannerAdTrigger::Placement)) << "the card waited, ready";
  // Pictures are taken only when the variable names a folder; no expectation depends on them.
  if (const char* shots = std::getenv("LURBIN_SHOTS")) player->Shot(fs::path(shots) / "daily-reward-alone.png");
  player->TapWhenReady("ClaimButton");
  player->Wait(2);
  player->TapWhenReady("CloseButton");
  player->Until("NativeBannerView", 10);
  EXPECT_FALSE(OnScreen::IsShown("DailyReward"));
  player->Until([] { return Shows("Lurbin Mosaic"); }, "the house native ad's title", 10);
  if (const char* shots = std::getenv("LURBIN_SHOTS")) player->Shot(fs::path(shots) / "native-card-after.png");
}

TEST_F(HouseAdsJourneyTest, APlayerThatNeverAnswersAShowIsGivenUpAfterThirtySecondsAndTheGamePlaysOn) {
  // The player takes the show call and does not answer, so no ad node is to be expected. That is
  // why the loop below watches the journal for the call instead of using AwaitTheInterstitial.
  Settings::Override("vendors", Json::Parse(R"({"houseAds": {"hanging": ["show"]}})"));
  AtJourneyLevel(8);
  OpenMenu();
  WaitForHouseAds();
  PlayJourneyLevel();
  const int coins = StoredBalance("Coin");
  for (const std::u16string& miss : Misses(5)) {
    if (!Journal::Read("houseAds", "show").empty()) break;
    Guess(miss);
  }
  ASSERT_FALSE(Journal::Read("houseAds", "show").empty()) << "the interstitial was asked of the player";
  // One second more than the thirty after which the show is given up.
  player->Wait(31);
  EXPECT_EQ(TheHouseAd(), nullptr);
  EXPECT_EQ(StoredBalance("Coin"), coins) << "nothing is paid";
  WaitForBoard();
  // At most five misses were typed, so a guess is left for the answer. Winning shows that the
  // board takes input again.
  WinTheLevel();
}

TEST_F(HouseAdsJourneyTest, AVideoCutAtAThirdResumesWithARangeThatTheServerHonoursAndEndsAsTheServedFile) {
  constexpr const char* kVideo = "words_rewarded.mp4";
  const std::string served = Files::Read(Files::Shipped(std::string("local_backend/house_ads/") + kVideo));
  // Whole-number division: a file of 1000 bytes is cut at 333, and the resume must then ask for
  // "bytes=333-". The same text goes to the fault and into the expectation, so both agree whatever
  // the file's size.
  const std::string cut = std::to_string(served.size() / 3);
  // With a single group published, the video's requests are not mixed with those of other
  // campaigns.
  Publish({ShippedGroup("g-words-rw")});
  Run("ads", {"fault", kVideo, "cut", cut});
  OpenMenu();
  UntilRequests(kVideo, 1);
  // Taken from the device's clock, the one its waits go by. UntilRequests notices a request only
  // when it looks, hence the half second of tolerance.
  const double cutAt = player->device.Clock().MonotonicSeconds();
  UntilRequests(kVideo, 2);
  EXPECT_NEAR(player->device.Clock().MonotonicSeconds() - cutAt, 2, 0.5) << "the resume waits two seconds";
  const std::vector<Json> requests = RequestsFor(kVideo);
  EXPECT_TRUE(requests[0]["range"].IsNull());
  EXPECT_EQ(requests[1]["range"].ToString(), "bytes=" + cut + "-");
  // If-Range makes the server send the rest only while the file still has this ETag; otherwise it
  // would answer with the whole file. The tag is the first 32 hex digits of the content's SHA-256,
  // in quotes.
  EXPECT_EQ(requests[1]["ifRange"].ToString(), "\"" + Sha256Hex(served).substr(0, 32) + "\"") << "the first ETag";
  EXPECT_EQ(requests[1]["status"].AsInt(), 206);
  // Both conditions matter: a full-sized file could still be the partial one, and an absence of
  // partials alone would also hold before the download began.
  player->Until([&] { return !CachedFilesOfSize(served.size()).empty() && PartialFiles().empty(); }, "the video", 10);
  EXPECT_EQ(Files::Read(CachedFilesOfSize(served.size()).front()), served);
}

TEST_F(HouseAdsJourneyTest, KilledWhileResumingTheNextRunResumesFromThePartialAndKilledInAFirstPassItStartsOver) {
  constexpr const char* kVideo = "words_rewarded.mp4";
  const std::string served = Files::Read(Files::Shipped(std::string("local_backend/house_ads/") + kVideo));
  Publish({ShippedGroup("g-words-rw")});
  // A first pass that stalls leaves a partial file that no record names.
  Run("ads", {"fault", kVideo, "stall", std::to_string(served.size() / 3)});
  OpenMenu();
  UntilRequests(kVideo, 1);
  player->Wait(1);
  ASSERT_EQ(PartialFiles().size(), 1u);
  player->device.Restart();
  // The stall has to go before the cut is set, or the new pass would hang like the first.
  Run("ads", {"fault", "clear"});
  Run("ads", {"fault", kVideo, "cut", std::to_string(served.size() / 3)});
  player->Until([&] { return RequestsFor(kVideo).size() >= 2; }, "the next run's request", 30);
  EXPECT_TRUE(RequestsFor(kVideo)[1]["range"].IsNull()) << "the stray partial is dropped and the pass starts at 0";

  // Cut in that pass, it resumes; killed while the resume stalls, the next run resumes from the recorded partial.
  Run("ads", {"fault", kVideo, "stall", std::to_string(served.size() * 2 / 3)});
  UntilRequests(kVideo, 3);
  player->Wait(1);
  EXPECT_EQ(RequestsFor(kVideo)[2]["range"].ToString(), "bytes=" + std::to_string(served.size() / 3) + "-");
  ASSERT_EQ(PartialFiles().size(), 1u);
  // Measured on disk, so the range expected from the next run follows what was really written.
  const std::uintmax_t written = fs::file_size(PartialFiles().front());
  EXPECT_EQ(written, served.size() * 2 / 3);
  player->device.Restart();
  Run("ads", {"fault", "clear"});
  UntilRequests(kVideo, 4);
  EXPECT_EQ(RequestsFor(kVideo)[3]["range"].ToString(), "bytes=" + std::to_string(written) + "-");
  EXPECT_EQ(RequestsFor(kVideo)[3]["status"].AsInt(), 206);
  player->Until([&] { return !CachedFilesOfSize(served.size()).empty() && PartialFiles().empty(); }, "the video", 10);
  EXPECT_EQ(Files::Read(CachedFilesOfSize(served.size()).front()), served);
}

TEST_F(HouseAdsJourneyTest, GarbageInTheFileIndexAndTheStoredKeysIsRebuiltFromTheFilesOnDiskWithoutARequest) {
  OpenMenu();
  WaitForHouseAds();
  player->Wait(1.5);
  const std::size_t fetched = Text::Split(Run("ads", {"requests"}), "\n").size();
  player->device.Restart();
  // Damage is done between the restart and the menu: the ended run can no longer store over it,
  // and the new one has yet to read it.
  Files::Write(CacheFolder() / "pelm_ad_files.json", R"({"files": [{"key": 7,)");
  // What a write of the index killed before its rename left under a name of its own in earlier versions.
  const fs::path strayDraft = CacheFolder() / "pelm_ad_files.json.5e1f09aa.tmp";
  Files::Write(strayDraft, R"({"version":1,"files":[)");
  for (const char* key : {"advertisement_ad_groups", "cached_assets", "recent_ad_group_ids", "recent_campaign_ids"}) {
    Prefs::SetString(Key(key), "{\"ad\": [nul");
  }
  OpenMenu();
  WaitForHouseAds();
  player->Wait(3);
  EXPECT_GT(CountLogged("The ad file index did not read; rebuilding it from the files"), 0);
  EXPECT_FALSE(fs::exists(strayDraft));
  // The rebuild goes by the files it finds in the folder, and the draft lay among them, so it must
  // not come back as an entry.
  EXPECT_EQ(Files::Read(CacheFolder() / "pelm_ad_files.json").find(strayDraft.filename().string()), std::string::npos)
      << "a draft of the index is no ad's file";
  EXPECT_EQ(Text::Split(Run("ads", {"requests"}), "\n").size(), fetched) << "the files on disk are used again";
  // The damaged groups were chosen anew for all four formats, although no creative was fetched
  // again.
  EXPECT_EQ(Json::Parse(Prefs::GetString(Key("advertisement_ad_groups"))).Size(), 4u);
}

TEST_F(HouseAdsJourneyTest, WhenNoGroupIsServedTheCacheIsClearedButAStoredEntryNamingAFileOutsideItLeavesThatFile) {
  OpenMenu();
  WaitForHouseAds();
  player->device.Restart();
  const fs::path outside = DataFolder() / "holiday.png";
  Files::Write(outside, "the player's own picture");
  std::vector<Json> entries = Json::Parse(Prefs::GetString(Key("cached_assets"))).Items();
  ASSERT_FALSE(entries.empty());
  // One entry now points at a file beside the cache folder. Clearing the cache must drop the entry
  // yet leave that file alone.
  entries.front().Set("LocalPath", Json(outside.string()));
  Prefs::SetString(Key("cached_assets"), Json::Array(std::move(entries)).Dump());
  Run("ads", {"withdraw"});
  OpenMenu();
  // The entries go first as far as the test can see; the second after it lets deletions on disk
  // follow before the outside file is checked.
  player->Until([] { return Ads::House::AdvertisementPrefs::CachedAssets().empty(); }, "the cache cleared", 40);
  player->Wait(1);
  EXPECT_TRUE(fs::exists(outside));
  EXPECT_EQ(Files::Read(outside), "the player's own picture");
}

TEST_F(HouseAdsJourneyTest, AHostileGroupWritesNothingOutsideTheCacheFetchesItsPageOnceAndOpensNoLink) {
  // The interstitial's creative names a page as its logo, under an id that climbs out of the cache, and a file of
  // the device as its icon; its links run script. Its picture stays usable.
  Json hostile = ShippedGroup("g-words-int");
  hostile.Set("click_url", Json("javascript:alert(1)"));
  Json ad = hostile["image_ads"][0];
  Json page = ad["logo"];
  page.Set("id", Json("../../escaped"));
  page.Set("url", Json("offer.html"));
  ad.Set("logo", page);
  // Copied from the logo already replaced above, so each field that the next lines do not set is
  // the page's.
  Json device = ad["logo"];
  device.Set("id", Json("as-words-int-icon"));
  device.Set("asset_type", Json("icon"));
  device.Set("url", Json("file:///etc/hostname"));
  ad.Set("icon", device);
  Json action = ad["action_button"];
  action.Set("url", Json("javascript:alert(2)"));
  ad.Set("action_button", action);
  // Leaves this one creative in the list, so the interstitial shown later has to be the altered
  // one.
  hostile.Set("image_ads", Json::Array({ad}));
  Publish({hostile}, {{"offer.html", "<html><body><script>alert(3)</script></body></html>"}});
  AtJourneyLevel(8);
  OpenMenu();
  WaitForHouseAds();
  player->Wait(5);
  EXPECT_EQ(RequestsFor("offer.html").size(), 1u) << "fetched once and dropped";

  // Joined to the cache folder as it stands, the id would lead to a place above the data folder.
  // Searching the whole tree by name finds the file whatever its exact spot or extension.
  for (const auto& file : fs::recursive_directory_iterator(BackendFolder().parent_path())) {
    EXPECT_FALSE(Text::Contains(file.path().filename().string(), "escaped")) << file.path();
  }
  PlayJourneyLevel();
  AwaitTheInterstitial();
  // Taps the ad itself, whose click address is a script; the journal would hold an entry had the
  // player been asked to open it.
  player->Tap("HouseAd");
  player->Wait(1);
  EXPECT_TRUE(Journal::Read("houseAds", "openLink").empty()) << "no link opens";
  CloseItOnceItUnlocks(5);
  EXPECT_EQ(RequestsFor("offer.html").size(), 1u) << "a dropped page is not fetched again in the run";
}

TEST_F(HouseAdsJourneyTest, ACachedImageDamagedOnDiskIsFetchedAgainOnceAndAServedFileThatNeverReadsIsGivenUp) {
  AtJourneyLevel(8);
  OpenMenu();
  WaitForHouseAds();
  player->Wait(1.5);
  // Reads the stored entries at each call and returns a copy, so the damaged entry keeps its old
  // values while a later call gives the repaired one.
  const auto interstitialImage = [] {
    for (const Ads::House::AssetCacheEntry& entry : Ads::House::AdvertisementPrefs::CachedAssets()) {
      if (entry.AdFormat == Ads::House::AdFormat::interstitial && entry.AssetType == Ads::House::AssetType::image) {
        return entry;
      }
    }
    throw std::runtime_error("no interstitial picture in the cache");
  };
  const Ads::House::AssetCacheEntry damaged = interstitialImage();
  // Drops the sixteen characters and the dash in front of the file's own name, the form that
  // RequestsFor expects. The count of 1 below also confirms that the cut is right.
  const std::string file = fs::path(*damaged.OriginalUrl).filename().string().substr(17);
  ASSERT_EQ(RequestsFor(file).size(), 1u);
  player->device.Restart();
  Files::Write(*damaged.LocalPath, "not a picture any more");
  OpenMenu();
  UntilRequests(file, 2);
  player->Until([] { return Ads::House::Advertisement::IsFormatReady(Ads::House::AdFormat::interstitial); },
                "the repaired interstitial", 20);
  EXPECT_EQ(RequestsFor(file).size(), 2u) << "one repair";
  // The path is looked up again, as the repair may have stored the picture under another one.
  EXPECT_NE(Files::Read(*interstitialImage().LocalPath), "not a picture any more");
  PlayJourneyLevel();
  AwaitTheInterstitial();
  EXPECT_EQ(HouseAdTitle(), "A new word every day");
  CloseItOnceItUnlocks(5);

  // A player that reads no file at all: the client repairs twice at the most, then says so and stops.
  player->device.Restart();
  Settings::Override("vendors", Json::Parse(R"({"houseAds": {"unreadable": true}})"));
  OpenMenu();
  player->Until([this] { return CountLogged("interstitial ad still unusable after") > 0; }, "the client giving up", 60);
  EXPECT_GT(CountLogged("interstitial ad still unusable after 2 cache repairs"), 0);
  player->Wait(10);
  // Two requests were already logged, the first download and the one repair, so two more repairs
  // make four at the most.
  EXPECT_LE(RequestsFor(file).size(), 2u + 2u) << "two repairs at the most";
}

TEST_F(HouseAdsJourneyTest, WithNoHouseRewardedGroupTheDesktopNetworksAdPaysOnceWhileTheHouseRetriesFailAsLoads) {
  std::vector<Json> groups;
  // The list holds no rewarded group, while the other formats keep theirs, so house ads start but
  // have nothing to offer for the reward.
  for (const char* id : {"g-banner-image", "g-banner-text", "g-words-int", "g-kashi-int", "g-native"}) {
    groups.push_back(ShippedGroup(id));
  }
  Publish(std::move(groups));
  Settings::Override("vendors", Json::Parse(R"({"mediation": {"seconds": 20}})"));
  OpenMenu();
  WaitForHouseAds();
  PlayJourneyLevel();
  const int before = StoredBalance("Coin");
  WinTheLevel();
  player->Wait(1);
  // Taken after the win, so that coins paid for the level itself are not mistaken for the ad's
  // reward.
  const int won = StoredBalance("Coin");
  player->TapWhenReady("AdButton");
  player->Until([] { return Shows("Your reward in"); }, "the desktop network's rewarded ad");
  player->Until([] { return Shows("Reward earned"); }, "its reward", 25);
  player->Tap("CloseButton");
  player->Wait(3);
  const int paid = StoredBalance("Coin");
  EXPECT_GT(paid, won) << "from " << before;
  // Leaves time for a late second payment, such as one from a house retry, to show in the balance.
  player->Wait(20);
  EXPECT_EQ(StoredBalance("Coin"), paid) << "paid once";

  // Counts the analytics events of one name that concern a rewarded ad of the house network. The
  // desktop network's own events are left out, so its paid reward does not count here.
  const auto count = [](std::string_view name) {
    int found = 0;
    for (const Json& event : Journal::Read("firebase", "event")) {
      const Json& fields = event["parameters"];
      found += event["name"].ToString() == name && fields["ad_platform"].ToString() == "Pelm" &&
                       Text::EqualsIgnoreCase(fields["ad_format"].ToString(), "Rewarded")
                   ? 1
                   : 0;
    }
    return found;
  };
  EXPECT_GT(count("ad_load_fail_custom"), 0);
  // An ad that was not loaded cannot fail at its show, and the reward came from the other network,
  // so both counts stay at zero.
  EXPECT_EQ(count("ad_show_fail_custom"), 0);
  EXPECT_EQ(count("ad_reward_custom"), 0);
}

TEST_F(HouseAdsJourneyTest, OfflineAtTheFirstStartTheGamePlaysWithoutHouseAdsAndOnlineTheyCome) {
  // Offline before the first start, so neither a group nor a creative can be left over from an
  // earlier run.
  player->device.SetOnline(false);
  OpenMenu();
  player->Wait(20);
  EXPECT_EQ(Prefs::GetInt("Mediation_Pelm_Initialized"), 0);
  EXPECT_FALSE(fs::exists(CacheFolder() / "pelm_ad_files.json"));
  PlayJourneyLevel();
  WinTheLevel();
  player->TapWhenReady("NextButton");
  WaitForBoard();
  player->device.SetOnline(true);
  // A longer limit than usual: the game is already running, and house ads come only with the
  // client's next attempt after the connection is back.
  WaitForHouseAds(90);
}

}  // namespace
}  // namespace Brackenhold::Testing
