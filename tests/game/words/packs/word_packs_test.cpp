/*
 * Drives the whole update of a language's word pack against a scripted source: when to ask, what
 * to fetch, what to refuse and when to try again. An update sends the version in use, checks the
 * manifest offered, downloads the files that differ, and activates the result for the next level
 * to load. Time is simulated, so hours of retries pass at once. The tests read the source's
 * records, the log, and the words that a newly loaded level accepts.
 */
#include "game/words/packs/word_packs.h"

#include "engine/core/gzip.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/net/http.h"
#include "engine/net/in_process_transport.h"
#include "pack_fixtures.h"
#include "support/engine_test.h"

namespace Brackenhold::Game {
namespace {

using testing::DoubleNear;
using testing::ElementsAre;
using testing::IsEmpty;

// Stands in for the server. Until Publish is called the offer is a default one, which the updater
// takes as no answer, and that is how the retry tests get their failures.
class ScriptedSource final : public IWordPackSource {
 public:
  void Publish(std::int64_t version, const PackFiles& files) {
    offer = {true, ManifestOf(version, files)};
    for (const auto& [name, content] : files) stored[name] = Gzip(content);
    // Downloads are counted afresh for each published pack, while the times of asking go on adding
    // up through a test.
    downloads.clear();
  }

  bool Ready() const override { return ready; }

  Task<Offer> GetManifest(std::string, std::int64_t currentVersion) override {
    // The time is noted before the delay, so a slow reply does not shift it.
    askedAt.push_back(Time::RealtimeSinceStartup());
    lastVersionSent = currentVersion;
    co_await DelayRealtime(latency);
    co_return offer;
  }

  Task<std::optional<std::string>> GetFile(std::string, WordPackFile file) override {
    downloads.push_back(file.name);
    // A name that was never published gets an empty entry here, which reads as a failed download.
    co_return stored[file.name];
  }

  bool ready = true;
  double latency = 0;
  Offer offer;
  std::map<std::string, std::optional<std::string>> stored;

  std::vector<double> askedAt;
  std::int64_t lastVersionSent = 0;
  std::vector<std::string> downloads;
};

class WordPacksTest : public Testing::EngineTest {
 protected:
  void OnRunStarted() override {
    // The source belongs to the fixture and not to a run, so its script and records are kept
    // across a restart.
    WordPacks::Source() = source;
    Provide<HttpTransport>(std::make_shared<InProcessTransport>([](const HttpRequest&) { return HttpReply(); }));
  }

  // The blank answer must not be demanded of a file, and the lower-case one must be matched in its
  // normalized form, "APPLE".
  static std::vector<std::string> Answers() { return {"", "apple"}; }
  // This one asks whether or not a check is due, unlike UpdateIfDue, so a test can call it
  // repeatedly without moving the clock.
  bool Update() { return Await(WordPacks::Update("English", Answers)); }
  bool UpdateIfDue() { return Await(WordPacks::UpdateIfDue("English", Answers)); }
  bool UpdateWithinThreeSeconds() {
    return Await(WordPacks::UpdateWithin("English", Answers, TimeSpan::FromSeconds(3)));
  }

  const std::shared_ptr<ScriptedSource> source = std::make_shared<ScriptedSource>();
  const std::string withNewWord = Shipped(kFiveLetters) + "QZXVJ\n";
};

TEST_F(WordPacksTest, ANewPackIsUsedFromTheNextLevelAndOnlyItsChangedFilesAreFetched) {
  EXPECT_FALSE(NextLevelAccepts(u"QZXVJ"));
  source->Publish(2, {{kFourLetters, Shipped(kFourLetters)}, {kFiveLetters, withNewWord}});

  EXPECT_TRUE(UpdateWithinThreeSeconds());
  // With no pack installed, the version sent is that of the shipped words.
  EXPECT_EQ(source->lastVersionSent, 1);
  // The four-letter file has the checksum of the shipped one and is not fetched.
  EXPECT_THAT(source->downloads, ElementsAre(kFiveLetters));
  EXPECT_EQ(CountLogged("[WordPacks] Using words.english 2"), 1);
  EXPECT_TRUE(NextLevelAccepts(u"QZXVJ"));

  // The restart drops what was in memory, so the new word can now come only from the pack on disk.
  Restart();
  EXPECT_TRUE(NextLevelAccepts(u"QZXVJ"));
  EXPECT_TRUE(NextLevelAccepts(u"SALT"));
}

TEST_F(WordPacksTest, AsksOnceADayOrWhenTheClockWentBack) {
  // Version 1 is no newer than the shipped words, so nothing is activated and the update returns
  // false. It is still an answer, and the day's check is done.
  source->Publish(1, {});
  EXPECT_FALSE(UpdateIfDue());
  clock->MoveWallClock(23.9 * 3600);
  UpdateIfDue();
  EXPECT_EQ(source->askedAt.size(), 1);

  // The steps add up to 24.1 hours since the first check, just past the day. Going back a minute
  // then puts the last check in the future, which also makes one due; otherwise a clock set back
  // could hold off checks for long.
  clock->MoveWallClock(0.2 * 3600);
  UpdateIfDue();
  clock->MoveWallClock(-60);
  UpdateIfDue();
  EXPECT_EQ(source->askedAt.size(), 3);
}

TEST_F(WordPacksTest, WithoutAnAnswerItRetriesAfterOneFiveAndFifteenMinutesAndThenStops) {
  WordPacks::UpdateWhenPossible("English", Answers);
  // The second call joins the retries already under way. Separate ones would show up below as
  // eight requests instead of four.
  WordPacks::UpdateWhenPossible("English", Answers);
  RunFor(3600, 0.25);

  // The waits of 1, 5 and 15 minutes count from the attempt before: 0, 60, 60 + 300 = 360 and 360
  // + 900 = 1260 seconds.
  EXPECT_THAT(source->askedAt,
              ElementsAre(DoubleNear(0, 3), DoubleNear(60, 3), DoubleNear(360, 3), DoubleNear(1260, 3)));
  EXPECT_FALSE(std::filesystem::exists(DataFolder() / "word_packs/English/checked_at"));
  EXPECT_TRUE(NextLevelAccepts(u"APPLE"));

  WordPacks::UpdateWhenPossible("English", Answers);
  RunFor(30, 0.25);
  // The new start asked at once without an answer, and the pack appears 30 seconds later. The
  // retry after one minute is answered and the rest are dropped: 4 + 2 = 6 requests.
  source->Publish(1, {});
  RunFor(3600, 0.25);
  EXPECT_EQ(source->askedAt.size(), 6) << "a new start retries again, until it is answered";
}

// Started before the backend is ready, the retry waits its minute; the start that comes once it is ready gets the
// answer, and the retry's wait ends with it instead of lingering to find the language answered.
TEST_F(WordPacksTest, AnAnswerThatAnotherUpdateGotEndsTheRetrysWaitAtOnce) {
  source->ready = false;
  WordPacks::UpdateWhenPossible("English", Answers);
  RunFrames(2);
  EXPECT_EQ(LiveTaskCount(), 1) << "the retry's wait";
  source->ready = true;
  source->Publish(1, {});
  WordPacks::UpdateWhenPossible("English", Answers);
  RunFor(1, 0.25);
  EXPECT_TRUE(WordPacks::Answered("English"));
  EXPECT_EQ(LiveTaskCount(), 0);
}

TEST_F(WordPacksTest, TheStartWaitsNoLongerThanItsLimitAndTheUpdateGoesOn) {
  source->Publish(2, {{kFiveLetters, withNewWord}});
  Http::SetOnline(false);
  // Offline there is nothing to wait for, so the task is finished as soon as it is returned.
  EXPECT_TRUE(WordPacks::UpdateWithin("English", Answers, TimeSpan::FromSeconds(3)).IsDone());
  Http::SetOnline(true);

  source->ready = false;
  EXPECT_FALSE(UpdateWithinThreeSeconds());
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 3, 0.05);
  EXPECT_THAT(source->askedAt, IsEmpty());

  source->ready = true;
  // The request starts at about second 3 and takes 5, while the wait gives up at 6. The reply
  // comes at about 8, within the three seconds run below, and the pack is still activated.
  source->latency = 5;
  EXPECT_FALSE(UpdateWithinThreeSeconds());
  EXPECT_NEAR(Time::RealtimeSinceStartup(), 6, 0.05);
  RunFor(3);
  EXPECT_TRUE(NextLevelAccepts(u"QZXVJ"));
}

TEST_F(WordPacksTest, ADamagedDownloadActivatesNothingAndGoodFilesAreNotFetchedAgain) {
  const std::string meanings = "SALT\t\tnew\n";
  source->Publish(2, {{kFiveLetters, withNewWord}, {kMeanings, meanings}});
  // In order: no download at all, content of the right size with another checksum, a gzip stream
  // cut short, and one that unpacks to far more than the manifest's 10 bytes. The first is logged
  // as not downloaded, the other three as damaged.
  const std::optional<std::string> failures[] = {std::nullopt, Gzip("SALT\t\tNEW\n"), Gzip(meanings).substr(0, 15),
                                                 Gzip(std::string(20'000'000, 'A'))};
  for (const auto& bytes : failures) {
    source->stored[kMeanings] = bytes;
    EXPECT_FALSE(Update());
    EXPECT_FALSE(WordPacks::Answered("English"));
  }
  EXPECT_EQ(CountLogged("words.english 2: word_meanings/English.txt could not be downloaded; trying again later"), 1);
  EXPECT_EQ(CountLogged("words.english 2: word_meanings/English.txt arrived damaged; trying again later"), 3);
  EXPECT_FALSE(NextLevelAccepts(u"QZXVJ"));

  source->stored[kMeanings] = meanings;
  EXPECT_TRUE(Update()) << "a file may also arrive unpacked";
  // The good file was stored on the first attempt and found there on the four that followed,
  // although no pack had been activated yet.
  EXPECT_EQ(std::ranges::count(source->downloads, kFiveLetters), 1);
  EXPECT_TRUE(NextLevelAccepts(u"QZXVJ"));
}

TEST_F(WordPacksTest, ARefusedFileLeavesTheOneInUseAndItsVersionIsNotFetchedAgain) {
  InstallPack(2, {{kFiveLetters, withNewWord}});
  // Each file is spoiled in its own way. They are judged one by one, so a refused file does not
  // stop version 3 from becoming the active one.
  source->Publish(3, {{kFiveLetters, Text::Replace(withNewWord, "APPLE\n", "")},
                      {kFourLetters, Text::Replace(Shipped(kFourLetters), "SLIM\n", "")},
                      {kMeanings, "SALT\t\t\xFF\n"}});
  EXPECT_TRUE(Update());

  EXPECT_EQ(CountLogged("words.english 3: kept the " + kFiveLetters + " in use, the new one drops the answer «APPLE»"),
            1);
  EXPECT_EQ(CountLogged("the new one drops the answer «SLIM»"), 1) << "the first lesson needs it";
  EXPECT_EQ(CountLogged("the new one is not UTF-8"), 1);
  // The first two words come from the file kept from version 2, and "SLIM" from the shipped list,
  // as that pack had no four-letter file.
  for (const auto* word : {u"APPLE", u"QZXVJ", u"SLIM"}) EXPECT_TRUE(NextLevelAccepts(word));
  EXPECT_EQ(WordFiles::SourceOf("English", kMeanings), WordFiles::ShippedPath(kMeanings));

  EXPECT_FALSE(Update());
  // Version 3 is now reported as the one in use, so its refused files are not offered again until
  // a newer version appears.
  EXPECT_EQ(source->lastVersionSent, 3);
}

TEST_F(WordPacksTest, AManifestThatNamesAForeignPathIsRefusedBeforeAnyDownload) {
  // The good file is not downloaded either, since the manifest is checked as a whole first. The
  // refusal counts as an answer, as asking again would bring the same manifest.
  source->Publish(2, {{"../x", "x"}, {kFiveLetters, withNewWord}});
  EXPECT_FALSE(Update());
  EXPECT_EQ(CountLogged("[WordPacks] Refused words.english 2: unknown file ../x"), 1);
  EXPECT_THAT(source->downloads, IsEmpty());
  EXPECT_TRUE(WordPacks::Answered("English"));
}

TEST_F(WordPacksTest, AFailingDiskIsReportedAndLeavesTheUpdateDue) {
  // A file in the folder's place makes saving fail on any system, without the need to change
  // permissions.
  Files::Write(DataFolder() / "word_packs/English/files", "a file where the folder belongs");
  source->Publish(2, {{kFiveLetters, withNewWord}});
  EXPECT_FALSE(Update());
  EXPECT_EQ(CountLogged("[WordPacks] English update failed: "), 1);
  EXPECT_FALSE(WordPacks::Answered("English"));
}

}  // namespace
}  // namespace Brackenhold::Game
