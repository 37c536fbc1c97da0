// The notifications on their way through a frame: the schedule set again as the game goes to the background, on the
// desktop's phone, which keeps it in a file; and five pushes that arrive in one frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "backend/push/firebase_bridge.h"
#include "backend/push/push.h"
#include "engine/scene/lifecycle.h"
#include "notifications/local/notification_manager.h"
#include "platform/desktop/phone_tray.h"
#include "platform/desktop/stand_ins.h"
#include "support/virtual_run.h"

namespace Brackenhold::Notifications {
namespace {

void BuildManager(Node& root) {
  root.AddChild("Notifications")
      .Add<NotificationManager>({.onSetupNotification = *Game::setupNotificationsGameEvent,
                                 .onNotificationPrizeReceivedVariable = *Game::openNotificationRewardVariable,
                                 .onNotificationPrizeReceivedEvent = *Game::openNotificationRewardGameEvent,
                                 .dailyRewardReference = *Meta::Shop::dailyRewardVariable});
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values.empty() ? 0 : values[values.size() / 2];
}

/// What the frame in which the game goes away costs beyond a frame of the same still screen: the nine reminders and
/// the day's reward cancelled and scheduled again. The aim is 5 ms at most.
void ScheduleSetUpGoingToTheBackground(benchmark::State& state) {
  Bench::VirtualRun run("notifications");
  Platform::Desktop::InstallStandIns();
  run.Start("Notifications", &BuildManager);
  run.RunFrames(60);
  if (!NotificationManager::IsInitialized()) return state.SkipWithError("The phone's package did not start");
  std::vector<double> plain;
  std::vector<double> away;
  for ([[maybe_unused]] auto _ : state) {
    plain.push_back(run.RunTimedFrame());
    const double start = Bench::ThreadMilliseconds();
    Lifecycle::SetPaused(true);
    run.RunFrames(1);
    away.push_back(Bench::ThreadMilliseconds() - start);
    state.PauseTiming();
    Lifecycle::SetPaused(false);
    run.RunFrames(1);
    state.ResumeTiming();
  }
  const double added = Median(away) - Median(plain);
  state.counters["addedMs"] = added;
  state.counters["scheduled"] = static_cast<double>(Platform::Desktop::PhoneTray::Scheduled().size());
  if (added > 5) state.SkipWithError("Setting the schedule up added more than 5 ms to its frame");
}
BENCHMARK(ScheduleSetUpGoingToTheBackground)->Unit(benchmark::kMillisecond)->Iterations(100);

Platform::MessagingMessage FriendRequest(int index) {
  return {.title = "Friend request",
          .body = "A player wants to be your friend.",
          .data = {{"pelm", "1"},
                   {"kind", "friend_request"},
                   {"message_id", "message-" + std::to_string(index)},
                   {"source", "operator"}}};
}

/// Five pushes handed over by the messaging service at once, read, dispatched and heard in one frame. The aim is a
/// frame under 16 ms.
void FivePushesInOneFrame(benchmark::State& state) {
  Bench::VirtualRun run("pushes");
  run.Start("Pushes", Delegate<Node&>([](Node&) {}));
  Pelm::Push::Push::ResetState();
  Pelm::Push::Push::Boot();
  int heard = 0;
  Pelm::Push::Push::OnMessageReceived().Add(Delegate<Pelm::Push::Push::PushMessage>::Unowned([&heard] { ++heard; }));
  run.RunFrames(2);
  std::vector<double> frames;
  int index = 0;
  for ([[maybe_unused]] auto _ : state) {
    for (int push = 0; push < 5; ++push) {
      Pelm::Push::FirebaseBridge::PelmFirebaseMessagingBridge::OnMessageReceived(FriendRequest(index++));
    }
    frames.push_back(run.RunTimedFrame());
  }
  std::ranges::sort(frames);
  const double worst = frames.empty() ? 0 : frames.back();
  state.counters["maxMs"] = worst;
  state.counters["heard"] = heard;
  if (heard != index) return state.SkipWithError("Not every push reached the game in its frame");
  if (worst > 16) state.SkipWithError("A frame with five pushes took 16 ms or more");
}
BENCHMARK(FivePushesInOneFrame)->Unit(benchmark::kMillisecond)->Iterations(200);

}  // namespace
}  // namespace Brackenhold::Notifications
