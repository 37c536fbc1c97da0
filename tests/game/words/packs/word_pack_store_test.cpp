/*
 * Exercises the store that keeps downloaded packs on disk, one folder per language. Files are
 * saved under their checksum, and activating a manifest then decides which of them count. Most
 * steps open a new store, so what they see has come from the disk and not from memory. Other steps
 * damage or rename the files by hand to stand for a stop at a bad moment. The time of the last
 * check lives in a file of its own, next to the active pack.
 */
#include "game/words/packs/word_pack_store.h"

#include "pack_fixtures.h"
#include "support/engine_test.h"

namespace Brackenhold::Game {
namespace {

namespace fs = std::filesystem;

class WordPackStoreTest : public Testing::EngineTest {
 protected:
  /// A store as a fresh start of the app would open it.
  WordPackStore Open(std::string appVersion = "1.0", std::int64_t shippedVersion = 1) const {
    // The shipped version is captured by value and returned for every language, so the callback
    // stays valid after this call.
    return {DataFolder(), std::move(appVersion), [shippedVersion](std::string_view) { return shippedVersion; }};
  }

  const Path activeFile = DataFolder() / "English/active.json";
};

TEST_F(WordPackStoreTest, APackCountsOnlyForItsAppVersionAndWhileNewerThanTheShippedWords) {
  Open().Activate("English", ManifestOf(5, {{kMeanings, "x"}}));
  // The text is compared exactly because packs already on disk are read back in this form; a
  // renamed or reordered field shows up here.
  EXPECT_EQ(Files::Read(activeFile),
            R"({"appVersion":"1.0","manifest":{"pack":"words.english","version":5,)"
            R"("meta":{"format":1,"kind":"words","language":"English"},"files":[{"name":"word_meanings/English.txt",)"
            R"("sha256":")" +
                Sha256Hex("x") + R"(","size":1,"gzip_size":0}]}})");
  EXPECT_EQ(Open().ActiveVersion("English"), 5);
  EXPECT_EQ(Open().ActiveVersion("Persian"), 0);
  EXPECT_EQ(Open("1.1").ActiveVersion("English"), 0);
  // A pack of the same version as the shipped words is not newer, so it gives way. Zero stands for
  // having no active pack.
  EXPECT_EQ(Open("1.0", 5).ActiveVersion("English"), 0);
}

TEST_F(WordPackStoreTest, AnActivationThatWasCutShortIsFoundAndGarbageIsIgnored) {
  Open().Activate("English", ManifestOf(5, {}));
  // This is the state after the new manifest was written but before it took its final name.
  fs::rename(activeFile, activeFile.string() + ".tmp");
  EXPECT_EQ(Open().ActiveVersion("English"), 5);

  Files::Write(activeFile, "{garbage");
  WordPackStore store = Open();
  EXPECT_EQ(store.ActiveVersion("English"), 0);
  EXPECT_EQ(store.Resolve("English", kMeanings), std::nullopt);
  // Two questions to the same store give one warning, so the file's failure is remembered and not
  // met again on each call.
  EXPECT_EQ(CountLogged("[WordPacks] Ignoring the English pack: "), 1);
}

TEST_F(WordPackStoreTest, KeepsAndResolvesOnlyTheFilesOfTheActivePack) {
  WordPackStore store = Open();
  for (const char* content : {"old", "new"}) store.SaveFile("English", Sha256Hex(content), content);
  // The second file is listed, but its bytes were never saved. Activation accepts that, and the
  // file then resolves to nothing, which leaves the caller to use another source.
  store.Activate("English", ManifestOf(2, {{kMeanings, "new"}, {kFourLetters, "never stored"}}));

  EXPECT_EQ(store.Resolve("English", kMeanings), DataFolder() / "English/files" / (Sha256Hex("new") + ".txt"));
  EXPECT_EQ(store.Resolve("English", kFourLetters), std::nullopt);
  EXPECT_EQ(store.Resolve("English", kFiveLetters), std::nullopt);
  // The old content was saved but is not listed in the activated manifest, so activation has
  // removed it.
  EXPECT_EQ(store.ReadFile("English", Sha256Hex("old")), std::nullopt);

  // The manifest gives three bytes for "new" and the file now has two. Resolving notices the size;
  // content of the same length would still be taken.
  Files::Write(DataFolder() / "English/files" / (Sha256Hex("new") + ".txt"), "ne");
  EXPECT_EQ(store.Resolve("English", kMeanings), std::nullopt) << "a file that the disk cut short";
}

TEST_F(WordPackStoreTest, TheLastCheckHoldsForOneAppVersion) {
  const DateTime time(2026, 3, 1, 10, 15, 0, TimeKind::Utc);
  // The store is a temporary that ends with this statement, and its end waits for the write. That
  // is why the file can be read on the next line without running a frame.
  Open().MarkChecked("English", time);
  EXPECT_EQ(Files::Read(DataFolder() / "English/checked_at"), "2026-03-01T10:15:00.0000000Z\n1.0\n");
  EXPECT_EQ(Open().LastChecked("English"), time);
  EXPECT_EQ(Open("1.1").LastChecked("English"), std::nullopt);

  // The app version still matches, so it is the unreadable time alone that makes the check count
  // as never done.
  Files::Write(DataFolder() / "English/checked_at", "yesterday\n1.0\n");
  EXPECT_EQ(Open().LastChecked("English"), std::nullopt);
}

// A check's time is seen at once and written off the frame, its folder made there too; a store that goes before its
// write is done leaves the last time on the disk.
TEST_F(WordPackStoreTest, ACheckIsSeenAtOnceAndWrittenOffTheFrame) {
  const DateTime time(2026, 3, 1, 10, 15, 0, TimeKind::Utc);
  const DateTime later = time + TimeSpan::FromHours(1);
  const Path file = DataFolder() / "English/checked_at";
  {
    WordPackStore store = Open();
    store.MarkChecked("English", time);
    EXPECT_EQ(store.LastChecked("English"), time);
    EXPECT_FALSE(fs::exists(file.parent_path())) << "not inside the frame";
    RunFrames(2);
    EXPECT_EQ(Files::Read(file), "2026-03-01T10:15:00.0000000Z\n1.0\n");
    // No frame runs after this, so the later time reaches the disk only because leaving the block
    // destroys the store.
    store.MarkChecked("English", later);
  }
  EXPECT_EQ(Open().LastChecked("English"), later);
}

}  // namespace
}  // namespace Brackenhold::Game
