// The duels lobby of a player with 40 duels, played through the driver: a change in the hub draws every card again,
// each frame against 16 ms at most; and after 100 openings of the lobby the live nodes, tweens and textures stand
// where they stood after the first.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/on_screen.h"
#include "duelling_player.h"
#include "duels/hub/duel_hub.h"
#include "engine/scene/scenes.h"
#include "local_backend/backend.h"

namespace Brackenhold::Duels {
namespace {

constexpr int kMatches = 40;

/// Duels in every section, as the service would list them.
std::vector<Core::DuelMatch> Matches(int version) {
  std::vector<Core::DuelMatch> matches;
  for (int i = 0; i < kMatches; ++i) {
    Core::DuelMatch match{.Id = fmt::format("m{}", i),
                          .Language = "en",
                          .Status = i % 5 == 0 ? Core::DuelStatus::Ended : Core::DuelStatus::Active,
                          .Version = version,
                          .IsMyTurn = i % 2 == 0,
                          .Round = 1 + i % 6};
    match.Seats = {{.Index = 0, .Player = Core::DuelPlayer{.Uuid = "me", .Name = "Me"}, .Score = i, .IsMe = true},
                   {.Index = 1,
                    .Player = Core::DuelPlayer{.Uuid = fmt::format("p{}", i), .Name = fmt::format("Player {}", i)},
                    .Score = 40 - i}};
    matches.push_back(std::move(match));
  }
  return matches;
}

double Counter(const Json& stats, std::string_view name) { return stats[name].AsDouble().value_or(0); }

void LobbyOf40Duels(benchmark::State& state) {
  for ([[maybe_unused]] auto _ : state) {
    const Path folder = std::filesystem::temp_directory_path() / fmt::format("duels-bench-{}", getpid());
    std::filesystem::remove_all(folder);
    Drive::Driver player({.dataFolder = folder / "device",
                          .backendFolder = folder / "backend",
                          .echoLog = false,
                          .showsPermissionSheet = false});
    Drive::Commands commands(player, 1);
    PrepareDuellingPlayer();
    player.device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true})"});
    player.Until("Menu");
    player.Wait(3);
    DuelHub::Refill(Matches(1), 0);
    player.TapWhenReady("DuelsButton");
    player.Until("DuelsLobbyView");
    player.Wait(2);
    commands.Run("stats");

    // Every card is drawn again on a change of the hub.
    for (int change = 2; change < 12; ++change) {
      DuelHub::Refill(Matches(change), 0);
      DuelHub::Apply(Matches(change + 1).front());
      player.Wait(0.5);
    }
    const Json changed = commands.Run("stats");
    const bool drawn = Scenes::Everything().FindDescendant(fmt::format("Duel_m{}", kMatches - 1)) != nullptr;

    const auto openAndClose = [&] {
      player.TapWhenReady("CloseButton");
      player.Until([] { return !Drive::OnScreen::IsOpen("DuelsLobbyView"); }, "the lobby's close");
      player.TapWhenReady("DuelsButton");
      player.Until("DuelsLobbyView");
      player.Wait(1);
    };
    openAndClose();
    const Json first = commands.Run("stats");
    for (int opening = 1; opening < 100; ++opening) openAndClose();
    const Json last = commands.Run("stats");

    const double maxMs = Counter(changed, "frameMsMax");
    state.counters["changeMaxMs"] = maxMs;
    fmt::print("  a change of {} cards: frames of {:.2f} ms at most\n", kMatches, maxMs);
    bool steady = true;
    for (const std::string_view name : {"nodes", "tweens", "textures"}) {
      fmt::print("  {} after the first opening {:.0f}, after the hundredth {:.0f}\n", name, Counter(first, name),
                 Counter(last, name));
      steady = steady && Counter(last, name) <= Counter(first, name);
    }
    if (!drawn) {
      state.SkipWithError("The lobby did not draw the duels' cards");
    } else if (maxMs > 16) {
      state.SkipWithError("Drawing the lobby's 40 cards again took a frame of more than 16 ms");
    } else if (!steady) {
      state.SkipWithError("The lobby left nodes, tweens or textures behind over 100 openings");
    }
    std::filesystem::remove_all(folder);
  }
}
BENCHMARK(LobbyOf40Duels)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace Brackenhold::Duels
