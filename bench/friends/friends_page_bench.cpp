// The friends page of a player with 500 friends, played through the driver: opening the profile and its Friends tab,
// drawing the page again after an action and scrolling it, each step against 16 ms at most and 2 ms at the 99th
// percentile, within 20 MB of the menu's memory; and the requests of an idle menu's poll.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <utility>

#include "backend/core/pelm_services.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/on_screen.h"
#include "drive/profiles.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "local_backend/backend.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Social::Friends {
namespace {

constexpr int kFriends = 500;

void PrepareReturningPlayer() {
  Drive::Profiles::EnglishPastTheLessons();
  Prefs::SetInt("IsAdPurchased", 1);
}

/// Under a hundred frames, a 99th percentile is only the worst frame: each step runs five seconds, 300 frames.
constexpr double kStepSeconds = 5;
constexpr int kFewestFrames = 100;

/// The frames since the last call: their worst and their 99th percentile, and the memory and nodes now.
struct Frames {
  explicit Frames(const Json& stats)
      : count(stats["frames"].AsInt().value_or(0)),
        maxMs(stats["frameMsMax"].AsDouble().value_or(0)),
        p99Ms(stats["frameMsP99"].AsDouble().value_or(0)),
        rssMb(stats["rssMb"].AsDouble().value_or(0)),
        nodes(stats["nodes"].AsInt().value_or(0)) {}

  bool Met() const { return maxMs <= 16 && p99Ms <= 2; }

  int count;
  double maxMs;
  double p99Ms;
  double rssMb;
  int nodes;
};

void Report(benchmark::State& state, std::string_view step, const Frames& frames) {
  state.counters[fmt::format("{}MaxMs", step)] = frames.maxMs;
  state.counters[fmt::format("{}P99Ms", step)] = frames.p99Ms;
  // Also when the aim is missed, which leaves the counters out.
  fmt::print("  {:<8} {} frames: {:.2f} ms at most, {:.2f} ms at the 99th percentile; {:.0f} MB, {} nodes\n", step,
             frames.count, frames.maxMs, frames.p99Ms, frames.rssMb, frames.nodes);
}

/// Waits out the step's measure, `took` seconds of which have run.
void FinishStep(Drive::Driver& player, double took) { player.Wait(std::max(0.0, kStepSeconds - took)); }

/// An emptied folder of this run, for the device and the backend.
Path FreshFolder() {
  const Path folder = std::filesystem::temp_directory_path() / fmt::format("friends-bench-{}", getpid());
  std::filesystem::remove_all(folder);
  return folder;
}

Drive::Device::Options PhoneIn(const Path& folder) {
  return {.dataFolder = folder / "device",
          .backendFolder = folder / "backend",
          .echoLog = false,
          .showsPermissionSheet = false};
}

/// A returning player on the menu, signed in.
void ToTheMenu(Drive::Driver& player) {
  PrepareReturningPlayer();
  player.Until("Menu");
  player.Until([] { return FriendsService::Ready(); }, "the friends service");
}

void FriendsPageWith500Friends(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    const Path folder = FreshFolder();
    Drive::Driver player(PhoneIn(folder));
    Drive::Commands commands(player, 1);
    ToTheMenu(player);
    LocalBackend::Backend& backend = player.device.Backend();
    const std::string self = Pelm::Core::PelmServices::UserInfo().uuid;
    for (const std::string& line : Text::Lines(backend.Run("seed-players", {std::to_string(kFriends)}))) {
      backend.Run("befriend", {self, Json::Parse(line)["uuid"].ToString()});
    }
    player.Wait(2);
    const Frames menu(commands.Run("stats"));

    // The profile that holds the page, built at its first opening, whatever the number of friends.
    player.TapWhenReady("PlayerAvatar");
    FinishStep(player, player.Until("ProfileView"));
    const Frames profile(commands.Run("stats"));

    player.TapWhenReady("FriendsTab");
    FinishStep(player, player.Until([] { return Drive::OnScreen::Reaches("RemoveButton"); }, "the friends' rows", 30));
    const Frames opened(commands.Run("stats"));

    player.Tap("RemoveButton");
    player.Until("ConfirmView");
    player.TapWhenReady("ConfirmButton");
    FinishStep(player,
               player.Until([] { return FriendsService::State().Count(FriendListKind::Friends) == kFriends - 1; },
                            "the removal", 10));
    const Frames acted(commands.Run("stats"));

    // Down a good way into the list, and back up.
    for (const auto& [from, to] : {std::pair(0.8f, 0.3f), std::pair(0.3f, 0.8f)}) {
      for (int drag = 0; drag < 6; ++drag) {
        player.Drag({0.5f, from}, {0.5f, to});
        player.Wait(0.3);
      }
    }
    const Frames scrolled(commands.Run("stats"));

    const std::array<std::pair<std::string_view, const Frames*>, 4> steps{
        {{"profile", &profile}, {"open", &opened}, {"action", &acted}, {"scroll", &scrolled}}};
    double mostMb = 0;
    std::string missed;
    for (const auto& [step, frames] : steps) {
      Report(state, step, *frames);
      mostMb = std::max(mostMb, frames->rssMb);
      if (!missed.empty()) continue;
      if (frames->count < kFewestFrames) {
        missed = fmt::format("The {} step ran too few frames for its 99th percentile", step);
      } else if (!frames->Met()) {
        missed = fmt::format("A frame of the {} step took more than 16 ms, or 2 ms at the 99th percentile", step);
      }
    }
    const double addedMb = mostMb - menu.rssMb;
    state.counters["addedMb"] = addedMb;
    fmt::print("  the page took {:.1f} MB above the menu's {:.0f} MB\n", addedMb, menu.rssMb);
    if (!missed.empty()) {
      state.SkipWithError(missed.c_str());
    } else if (addedMb > 20) {
      state.SkipWithError("The friends page took more than 20 MB above the menu");
    }
    std::filesystem::remove_all(folder);
  }
}
BENCHMARK(FriendsPageWith500Friends)->Unit(benchmark::kMillisecond)->Iterations(1);

/// Ten minutes on an idle menu, whose poll comes every two minutes: each should ask for the incoming requests alone.
void IdleMenuPoll(benchmark::State& state) {
  constexpr int kPolls = 5;
  constexpr double kPollSeconds = 120;
  for ([[maybe_unused]] auto _ : state) {
    const Path folder = FreshFolder();
    Drive::Driver player(PhoneIn(folder));
    int asked = 0;
    bool counting = false;
    const auto serve = player.device.server;
    player.device.server = [&, serve](const HttpRequest& request) {
      if (counting && Text::Contains(request.url, "/socialization/")) ++asked;
      return serve(request);
    };
    ToTheMenu(player);
    player.Wait(10);
    counting = true;
    player.Wait(kPolls * kPollSeconds);
    const double perPoll = static_cast<double>(asked) / kPolls;
    state.counters["requestsPerPoll"] = perPoll;
    fmt::print("  an idle menu's poll sent {:.1f} requests\n", perPoll);
    if (perPoll > 1) state.SkipWithError("An idle menu's poll sent more than one request");
    std::filesystem::remove_all(folder);
  }
}
BENCHMARK(IdleMenuPoll)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Social::Friends
