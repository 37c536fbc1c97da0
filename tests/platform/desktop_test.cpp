#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <csignal>
#include <memory>
#include <semaphore>
#include <thread>

#include "engine/core/date_time.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/core/workers.h"
#include "engine/storage/files.h"
#include "engine/storage/settings.h"
#include "platform/deep_links.h"
#include "platform/desktop/descriptor_listener.h"
#include "platform/desktop/journal.h"
#include "platform/desktop/link_inbox.h"
#include "platform/desktop/stand_ins.h"
#include "platform/desktop/window_events.h"
#include "platform/device.h"
#include "platform/url_opener.h"
#include "support/engine_test.h"

namespace Brackenhold::Platform::Desktop {
namespace {

std::atomic<int> termsHeard = 0;
void HearTerm(int /*signal*/) { ++termsHeard; }

class DesktopTest : public Testing::EngineTest {
 protected:
  void OnRunStarted() override { InstallStandIns(); }
};

TEST_F(DesktopTest, TheDataFolderKeepsItsDeviceAndMayOverrideSettings) {
  const DeviceFacts first = Device();
  EXPECT_EQ(first.kind, Kind::Android);

  Files::Write(DataFolder() / "settings.json", R"({"device": {"platform": "IPhone"}})");
  Restart();
  EXPECT_EQ(Device().kind, Kind::IPhone);
  EXPECT_EQ(Device().model, first.model);
  EXPECT_EQ(Device().uniqueId, first.uniqueId);

  Files::Write(DataFolder() / "settings.json", "{oops");
  Restart();
  EXPECT_EQ(Device().kind, Kind::Android);
}

TEST_F(DesktopTest, TheJournalHoldsWhatAStandInWasAsked) {
  Service<IUrlOpener>().Open("market://details?id=a\nb");
  Journal::Record("other", "open");
  const std::vector<Json> lines = Journal::Read("browser", "open");
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines[0]["url"], Json("market://details?id=a\nb"));
}

TEST_F(DesktopTest, AJournalLineIsTheTimeTheServiceTheActionAndTheDetailsInTheirOrder) {
  Journal::Record("shop", "buy", {{"id", 3}, {"title", "ب\n"}, {"items", Json::Array({Json::Object({{"a", 1}})})}});
  Journal::Record("shop", "buy", Json::Object({{"action", "sold"}, {"n", nullptr}}));
  const std::vector<std::string> lines = Text::Split(Files::Read(DataFolder() / "journal.jsonl"), "\n");
  ASSERT_EQ(lines.size(), 3);
  EXPECT_EQ(lines[2], "");
  const auto afterTheTime = [](const std::string& line) {
    const Json json = Json::Parse(line);
    EXPECT_NEAR((DateTime::Parse(json["time"].ToString()).value_or(DateTime()) - DateTime::UtcNow()).TotalSeconds(), 0,
                60);
    EXPECT_EQ(json.Members().front().name, "time");
    return line.substr(line.find(R"(,"service")"));
  };
  EXPECT_EQ(afterTheTime(lines[0]), R"(,"service":"shop","action":"buy","id":3,"title":"ب\n","items":[{"a":1}]})");
  EXPECT_EQ(afterTheTime(lines[1]), R"(,"service":"shop","action":"sold","n":null})");
}

TEST_F(DesktopTest, ALinkReachesOnlyAGameThatIsRunning) {
  std::vector<std::string> links;
  DeepLinks::Activated().Add({this, [&](const std::string& url) { links.push_back(url); }});
  EXPECT_FALSE(LinkInbox::Send(DataFolder(), "lurbin://early"));

  LinkInbox inbox(DataFolder());
  EXPECT_TRUE(LinkInbox::Send(DataFolder(), "lurbin://one"));
  EXPECT_TRUE(LinkInbox::Send(DataFolder(), "lurbin://two"));
  inbox.DeliverLinks();
  inbox.DeliverLinks();
  EXPECT_THAT(links, testing::ElementsAre("lurbin://one", "lurbin://two"));
}

TEST_F(DesktopTest, ALinkEndsTheRunningGamesWaitForInput) {
  std::binary_semaphore woken{0};
  Workers::SetWakeUp([&woken] { woken.release(); });
  std::vector<std::string> links;
  DeepLinks::Activated().Add({this, [&](const std::string& url) { links.push_back(url); }});
  {
    LinkInbox inbox(DataFolder());
    EXPECT_TRUE(LinkInbox::Send(DataFolder(), "lurbin://later"));
    EXPECT_TRUE(woken.try_acquire_for(std::chrono::seconds(30)));
    EXPECT_TRUE(inbox.DeliverLinks());
  }
  Workers::SetWakeUp({});
  EXPECT_THAT(links, testing::ElementsAre("lurbin://later"));
}

// The one way the desktop's listeners go: the thread asleep in its wait wakes and ends, and the descriptor, which stays
// its owner's, is heard no more. A stop that did not reach the wait would hold the test in the join.
TEST_F(DesktopTest, AListenerHearsItsDescriptorAndGoingWakesItFromItsWait) {
  std::array<int, 2> pipe{};
  ASSERT_EQ(pipe2(pipe.data(), O_CLOEXEC), 0);
  std::atomic<int> heard = 0;
  std::binary_semaphore readable{0};
  auto listener = std::make_unique<DescriptorListener>(pipe[0], [&] {
    char byte = 0;
    if (read(pipe[0], &byte, 1) == 1) ++heard;
    readable.release();
  });
  ASSERT_TRUE(listener->Listening());
  for (int written = 1; written <= 2; ++written) {
    ASSERT_EQ(write(pipe[1], "x", 1), 1);
    EXPECT_TRUE(readable.try_acquire_for(std::chrono::seconds(30))) << "byte " << written;
  }

  std::binary_semaphore gone{0};
  std::jthread stopper([&] {
    listener.reset();
    gone.release();
  });
  if (!gone.try_acquire_for(std::chrono::seconds(30))) {
    stopper.detach();  // Held in the join: the listener's thread is left to the end of the process.
    FAIL() << "the listener did not wake from its wait";
  }
  EXPECT_EQ(write(pipe[1], "x", 1), 1);
  EXPECT_FALSE(readable.try_acquire_for(std::chrono::milliseconds(50))) << "heard after it went";
  EXPECT_EQ(heard, 2);
  EXPECT_NE(fcntl(pipe[0], F_GETFD), -1) << "the descriptor is still its owner's";
  for (const int end : pipe) close(end);
}

// A quit signal, which SDL's own handler takes for a quit at its next look at the events, also ends a wait that has
// no end; the handler before still hears every signal, and has its place back afterwards.
TEST_F(DesktopTest, AQuitSignalEndsTheWaitAfterTheHandlerBeforeHeardIt) {
  std::binary_semaphore woken{0};
  Workers::SetWakeUp([&woken] { woken.release(); });
  const auto before = std::signal(SIGTERM, &HearTerm);
  {
    const WakeOnQuitSignals wake;
    for (int signal = 1; signal <= 2; ++signal) {
      std::raise(SIGTERM);
      EXPECT_TRUE(woken.try_acquire_for(std::chrono::seconds(30))) << "signal " << signal;
      EXPECT_EQ(termsHeard, signal);
    }
  }
  EXPECT_EQ(std::signal(SIGTERM, before), &HearTerm) << "back in its place";
  Workers::SetWakeUp({});
}

// The machine's clock is not this test's to set: a timer that runs out, which reaches the loop the way a set clock
// does, stands for one. The wake comes once, and a listener that never heard anything goes at once.
TEST_F(DesktopTest, TheClocksTimerEndsTheWaitOnceAndGoesWithItsOwner) {
  std::atomic<int> wakes = 0;
  std::binary_semaphore woken{0};
  Workers::SetWakeUp([&] {
    ++wakes;
    woken.release();
  });
  {
    const WakeOnClockSet unset;
  }
  EXPECT_EQ(wakes, 0) << "a clock that was not set wakes nothing";
  {
    const WakeOnClockSet wake(std::chrono::system_clock::now() + std::chrono::milliseconds(10));
    EXPECT_TRUE(woken.try_acquire_for(std::chrono::seconds(30)));
  }
  Workers::SetWakeUp({});
  EXPECT_EQ(wakes, 1);
}

}  // namespace
}  // namespace Brackenhold::Platform::Desktop
