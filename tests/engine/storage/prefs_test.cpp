#include "engine/storage/prefs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "engine/core/service.h"
#include "engine/net/http.h"
#include "engine/net/in_process_transport.h"
#include "engine/storage/files.h"
#include "support/engine_test.h"

namespace Brackenhold::Testing {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public EngineTest {
 protected:
  Path File() const { return DataFolder() / "prefs.db"; }
  std::string BytesOnDisk() const { return Files::Read(File()) + Files::Read(File().string() + "-wal"); }
};

TEST_F(PrefsTest, ValuesKeepTheirTypesAcrossARestart) {
  const std::string text("سکه\0end", 10);
  Prefs::SetInt("int", -7);
  Prefs::SetFloat("float", 2.0f);
  Prefs::SetString("text", text);
  Prefs::SetString("digits", "12");
  Prefs::SetInt("gone", 1);
  RunFrames();
  Prefs::DeleteKey("gone");
  Restart();

  EXPECT_THAT(Prefs::Keys(), testing::ElementsAre("digits", "float", "int", "text"));
  EXPECT_EQ(Prefs::GetInt("int"), -7);
  EXPECT_EQ(Prefs::GetFloat("float"), 2.0f);
  EXPECT_EQ(Prefs::GetString("text"), text);
  EXPECT_EQ(Prefs::GetInt("digits", 5), 5);
  EXPECT_EQ(Prefs::GetString("gone", "none"), "none");
}

TEST_F(PrefsTest, AnUnchangedValueWritesNothingEvenWhenFlushedAndKeepsItsRevision) {
  Prefs::SetString("key", "one");
  RunFrames();
  const std::string before = BytesOnDisk();
  const auto revision = Prefs::Revision("key");

  Prefs::SetString("key", "one");
  Prefs::DeleteKey("missing");
  Prefs::Flush();
  RunFrames(3);
  EXPECT_TRUE(BytesOnDisk() == before);
  EXPECT_EQ(Prefs::Revision("key"), revision);

  Prefs::SetString("key", "two");
  Prefs::Flush();
  EXPECT_TRUE(BytesOnDisk() == before) << "A flush must not split its frame";
  EXPECT_NE(Prefs::Revision("key"), revision);
  RunFrames();
  EXPECT_FALSE(BytesOnDisk() == before);
}

TEST_F(PrefsTest, OnlyItsOwnerCanReadTheFile) {
  for (const auto& entry : fs::directory_iterator(DataFolder())) {
    EXPECT_EQ(entry.status().permissions(), fs::perms::owner_read | fs::perms::owner_write) << entry.path();
  }
}

TEST(PrefsFile, ADamagedFileIsSetAsideAndTheGameStarts) {
  const TempFolder folder;
  const Path file = folder.Path() / "prefs.db";
  {
    const Runtime run({.dataFolder = folder.Path()});
    for (int index = 0; index < 200; ++index) Prefs::SetString(std::to_string(index), std::string(100, 'x'));
  }
  const std::string sound = Files::Read(file);
  const std::vector<std::string> damages = {std::string(5000, 'z'), sound.substr(0, sound.size() / 2),
                                            std::string(sound).replace(4096, 4096, 4096, '\x7f')};
  int number = 0;
  for (const std::string& damaged : damages) {
    Files::Write(file, damaged);
    const Runtime run({.dataFolder = folder.Path()});
    EXPECT_THAT(Prefs::Keys(), testing::IsEmpty());
    EXPECT_TRUE(Files::Read(fmt::format("{}.damaged-{}", file.string(), ++number)) == damaged) << number;
  }
}

// A repeatable run syncs in its frame, where the game syncs on a thread: the driver's runner times each sync apart.
TEST_F(PrefsTest, ARepeatableRunMakesEachSyncOfAFlushedCommitThroughItsRunner) {
  int syncs = 0;
  Prefs::SetInlineSyncRunner([&syncs](const std::function<void()>& sync) {
    ++syncs;
    sync();
  });
  Prefs::SetString("key", "one");
  RunFrames();
  EXPECT_EQ(syncs, 0) << "Nothing was flushed";

  Prefs::SetString("key", "two");
  Prefs::Flush();
  RunFrames();
  EXPECT_EQ(syncs, 1);

  Prefs::Flush();
  RunFrames(3);
  EXPECT_EQ(syncs, 1) << "Nothing was written since the last sync";
}

// A run with threads syncs a flushed commit on the store's own thread, and the frame's requests leave once it is safe:
// a power cut then never leaves the server knowing of something that the device lost.
TEST(PrefsFile, AFlushedFramesRequestsLeaveOnceItsCommitIsSynced) {
  const TempFolder folder;
  Runtime run({.dataFolder = folder.Path()});
  std::vector<bool> syncingWhenSent;
  Provide<HttpTransport>(std::make_shared<InProcessTransport>([&](const HttpRequest&) {
    syncingWhenSent.push_back(Prefs::IsSyncing());
    return HttpReply{.status = 200};
  }));
  constexpr int kRounds = 10;
  for (int round = 0; round < kRounds; ++round) {
    Prefs::SetString("record", std::string(4000 + round, 'x'));
    Prefs::Flush();
    const Task<HttpResponse> answer = Http::Send({.url = "https://a.test/"});
    // A sync may take a busy disk seconds.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!answer.IsDone() && std::chrono::steady_clock::now() < giveUp) {
      run.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(answer.IsDone()) << round << (Prefs::IsSyncing() ? ", still syncing" : ", not sent");
  }
  EXPECT_THAT(syncingWhenSent, testing::AllOf(testing::SizeIs(kRounds), testing::Each(false)));
}

/// Moves amounts between two keys for ever, and tells each frame through the pipe.
[[noreturn]] void MoveAmounts(const Path& folder, int pipe) {
  Runtime run({.dataFolder = folder, .seed = 1});
  for (int frame = 0;; ++frame) {
    Prefs::SetInt("left", Prefs::GetInt("left") - (frame % 7 + 1));
    if (frame % 50 == 49) Prefs::Flush();
    Prefs::SetString("between", std::string(frame % 9000, 'x'));
    Prefs::SetInt("right", Prefs::GetInt("right") + (frame % 7 + 1));
    run.RunFrame();
    if (write(pipe, "!", 1) != 1) _exit(1);
  }
}

TEST(PrefsFile, AKilledGameComesBackAsItStoodAfterAWholeFrame) {
  const TempFolder folder;
  int moved = 0;
  for (int round = 0; round < 25; ++round) {
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    const pid_t child = fork();
    if (child == 0) MoveAmounts(folder.Path(), ends[1]);
    close(ends[1]);
    char beat = 0;
    ASSERT_EQ(read(ends[0], &beat, 1), 1);
    if (round == 0) EXPECT_THROW(Runtime({.dataFolder = folder.Path()}), std::runtime_error) << "One game a folder";
    // A few frames more each round, and the kill lands wherever the child is in the next one.
    for (int frames = round * 7919 % 61; frames > 0 && read(ends[0], &beat, 1) == 1; --frames) {
    }
    kill(child, SIGKILL);  // before the pipe closes, which would end the child at its next beat instead
    waitpid(child, nullptr, 0);
    close(ends[0]);

    const Runtime run({.dataFolder = folder.Path()});
    ASSERT_EQ(Prefs::GetInt("left") + Prefs::GetInt("right"), 0);
    ASSERT_GT(Prefs::GetInt("right"), moved);
    moved = Prefs::GetInt("right");
  }
}

/// Writes a record of some pages every frame and never flushes, and tells each frame through the pipe.
[[noreturn]] void WriteEveryFrame(const Path& folder, int pipe) {
  Runtime run({.dataFolder = folder, .seed = 1});
  for (int frame = 1;; ++frame) {
    Prefs::SetString("record", std::string(4000 + frame % 5000, 'x'));
    Prefs::SetInt("frame", frame);
    run.RunFrame();
    if (write(pipe, "!", 1) != 1) _exit(1);
  }
}

// The log that each frame's commit goes to is folded back into the file as the game runs, and a log that a killed
// game left is folded in at the next start, so that it never grows with the length of play.
TEST(PrefsFile, ALogWrittenEveryFrameStaysSmallThroughLongRunsAndKills) {
  const TempFolder folder;
  const Path log = folder.Path() / "prefs.db-wal";
  constexpr std::uintmax_t kSmall = 1536 * 1024;
  for (int round = 0; round < 5; ++round) {
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    const pid_t child = fork();
    if (child == 0) WriteEveryFrame(folder.Path(), ends[1]);
    close(ends[1]);
    char beat = 0;
    for (int frames = 2000 + round * 777; frames > 0 && read(ends[0], &beat, 1) == 1; --frames) {
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ends[0]);
    EXPECT_LE(fs::file_size(log), kSmall) << round;

    const Runtime run({.dataFolder = folder.Path()});
    EXPECT_GE(Prefs::GetInt("frame"), 2000 + round * 777);
    EXPECT_LE(fs::exists(log) ? fs::file_size(log) : 0, 0U) << "The killed game's log is in the file";
  }
}

}  // namespace
}  // namespace Brackenhold::Testing
