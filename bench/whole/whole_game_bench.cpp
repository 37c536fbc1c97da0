// The whole game against its targets: start, play, a still screen and memory, beside a bare window measured in the
// same run. The window needs a display; `./run bench` brings a virtual one where there is none.
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/on_screen.h"
#include "drive/profiles.h"
#include "engine/storage/prefs.h"
#include "floor.h"
#include "support/served_backend.h"
#include "windowed_game.h"

extern char** environ;

namespace Brackenhold::Bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStarts = 5;
constexpr int kJourneyRounds = 4;

/// Each line a program printed, by its first word: the seconds from its start and the rest of the line.
struct Lines {
  std::map<std::string, std::pair<double, std::vector<double>>> byName;

  double Seconds(const std::string& name) const { return byName.at(name).first; }
  double Figure(const std::string& name, std::size_t index = 0) const { return byName.at(name).second.at(index); }
};

/// Runs a program to its end, timing each line it prints from the moment it was started.
Lines RunTimed(std::vector<std::string> arguments) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) throw std::runtime_error("Cannot make a pipe");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);

  const Clock::time_point start = Clock::now();
  pid_t pid = 0;
  const int failure = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(pipeEnds[1]);
  if (failure != 0) throw std::runtime_error(fmt::format("Cannot start {}", arguments[0]));

  Lines lines;
  FILE* output = fdopen(pipeEnds[0], "r");
  std::array<char, 512> buffer{};
  while (std::fgets(buffer.data(), buffer.size(), output)) {
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    std::istringstream line(buffer.data());
    std::string name;
    line >> name;
    std::vector<double> figures;
    for (double figure = 0; line >> figure;) figures.push_back(figure);
    lines.byName[name] = {seconds, figures};
  }
  std::fclose(output);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    throw std::runtime_error(fmt::format("{} {} failed", arguments[0], arguments[1]));
  }
  return lines;
}

/// The machine's load over the last minute: the runnable processes, of all users.
double LoadAverage() {
  double load = 0;
  std::ifstream("/proc/loadavg") >> load;
  return load;
}

double Median(std::vector<double> values) {
  std::ranges::sort(values);
  return values[values.size() / 2];
}

void Line(std::string_view what, const std::string& figure, const std::string& target, std::string_view verdict) {
  fmt::print("  {:<50} {:>10}   {:<28} {}\n", what, figure, target, verdict);
}

void Row(std::string_view what, const std::string& figure, const std::string& target, bool met) {
  Line(what, figure, target, met ? "ok" : "MISSED");
}

/// A returning English player, past the lessons and without ads breaking into the rounds.
void PrepareReturningPlayer() {
  Drive::Profiles::EnglishPastTheLessons();
  Prefs::SetInt("IsAdPurchased", 1);
}

void WaitForBoard(Drive::Driver& player) {
  player.Until(
      [] {
        const std::vector<std::string> buttons = Drive::OnScreen::Buttons();
        return std::ranges::find(buttons, "SubmitButton") != buttons.end();
      },
      "the board");
}

/// Journey rounds through real taps, with the settings panel, the pause panel and the level loads between them. Leaves
/// the profile saved for the windowed runs.
Json PlayJourneyRounds(const Path& folder) {
  Drive::Driver player({.dataFolder = folder / "device",
                        .backendFolder = folder / "backend",
                        .echoLog = false,
                        .showsPermissionSheet = false});
  Drive::Commands commands(player, 1);
  PrepareReturningPlayer();
  player.Until("Menu");
  commands.Run("stats");  // From here on.

  player.TapWhenReady("SettingButton");
  player.Wait(1);
  player.Back();
  player.TapWhenReady("JourneyButton");
  player.Until("Main");
  WaitForBoard(player);
  for (int round = 0; round < kJourneyRounds; ++round) {
    player.Guess(commands.Run("answer")["word"].ToString());
    player.Until("JourneyWinView", 10);
    player.TapWhenReady("NextButton");
    WaitForBoard(player);
  }
  player.TapWhenReady("PauseButton");
  player.TapWhenReady("HomeButton");
  player.Until("Menu");
  player.Wait(1);
  Json stats = commands.Run("stats");
  player.device.Restart();
  return stats;
}

int Measure(const std::string& self) {
  const double loadBefore = LoadAverage();
  const Path folder = std::filesystem::temp_directory_path() / fmt::format("lurbin-whole-bench-{}", getpid());
  std::filesystem::create_directories(folder);

  std::vector<double> floorSeconds;
  std::vector<double> floorMegabytes;
  for (int start = 0; start < kStarts; ++start) {
    const Lines floor = RunTimed({self, "--floor"});
    floorSeconds.push_back(floor.Seconds("frame"));
    floorMegabytes.push_back(floor.Figure("frame"));
  }

  const Json play = PlayJourneyRounds(folder);

  std::vector<double> firstFrame;
  std::vector<double> menu;
  std::vector<Lines> starts;
  {
    const ServedBackend backend(Path(self).parent_path(), folder / "backend");
    for (int start = 0; start < kStarts; ++start) {
      starts.push_back(RunTimed({self, "--window", (folder / "device").string(), (folder / "backend").string()}));
      firstFrame.push_back(starts.back().Seconds("first"));
      menu.push_back(starts.back().Seconds("menu"));
    }
  }
  std::filesystem::remove_all(folder);
  // Of all starts, the median of one figure.
  const auto median = [&starts](const std::string& line, std::size_t index = 0) {
    std::vector<double> figures;
    for (const Lines& lines : starts) figures.push_back(lines.Figure(line, index));
    return Median(figures);
  };

  const double floorTime = Median(floorSeconds);
  const double floorMemory = Median(floorMegabytes);
  fmt::print("The whole game, median of {} starts where it starts (a shared machine's figures vary with its load)\n",
             kStarts);
  fmt::print("  machine load: {:.1f} when this began, {:.1f} now, on {} cores\n", loadBefore, LoadAverage(),
             std::thread::hardware_concurrency());
  Row("floor: bare window, GL context, one frame", fmt::format("{:.3f} s", floorTime),
      fmt::format("{:.1f} MB", floorMemory), true);
  Row("start to first frame", fmt::format("{:.3f} s", Median(firstFrame)),
      fmt::format("<= {:.3f} s (1.5 x floor)", 1.5 * floorTime), Median(firstFrame) <= 1.5 * floorTime);
  Row("start to a usable menu, local backend", fmt::format("{:.3f} s", Median(menu)), "<= 1 s", Median(menu) <= 1);
  const double p99 = play["frameMsP99"].AsDouble().value_or(0);
  const double slowest = play["frameMsMax"].AsDouble().value_or(0);
  Row(fmt::format("play, {} frames: update+layout+draw list p99", play["frames"].AsInt().value_or(0)),
      fmt::format("{:.2f} ms", p99), "<= 2 ms", p99 <= 2);
  Row("play: slowest frame (loads, panels included)", fmt::format("{:.2f} ms", slowest), "<= 16 ms", slowest <= 16);
  const double keyFrames = median("keys", 1);
  Row(fmt::format("a typed letter: frames until drawn (worst of {:.0f})", median("keys")),
      fmt::format("{:.0f}", keyFrames), "1 (the next frame)", keyFrames == 1);
  Line("a typed letter: until presented (worst)", fmt::format("{:.1f} ms", median("keys", 2)), "", "");

  // A screen that runs an animation for ever, as the game asks, is drawn whenever it moves; it is shown beside the
  // target, which holds for the screens where nothing runs.
  const auto still = [&median](const std::string& line, const std::string& what, const std::string& forever) {
    const double draws = median(line, 0);
    const double share = median(line, 2);
    const std::string frames = fmt::format("{:.0f}", draws);
    const std::string processor = fmt::format("{:.2f} %", share);
    if (!forever.empty()) {
      Line(fmt::format("{}: frames drawn in 3 s", what), frames, forever, "asked for");
      Line(fmt::format("{}: processor", what), processor, "", "");
      return;
    }
    Row(fmt::format("{}: frames drawn in 3 s", what), frames, "0", draws == 0);
    Row(fmt::format("{}: of them changing a pixel", what), fmt::format("{:.0f}", median(line, 1)), "0",
        median(line, 1) == 0);
    Line(fmt::format("{}: frames run in 3 s", what), fmt::format("{:.0f}", median(line, 4)), "", "");
    Row(fmt::format("{}: processor", what), processor, "< 2 % of a core", share < 2);
  };
  still("still-menu", "menu", "(Journey button breathes)");
  still("still-settings", "settings popup", "");
  still("still-board", "board", "(next cell's cursor pulses)");
  still("still-row", "board, row typed", "");
  const double aboveFloor = median("board") - floorMemory;
  Row("memory on the board, above the floor", fmt::format("{:+.2f} MB", aboveFloor), "<= +50 MB", aboveFloor <= 50);
  return 0;
}

}  // namespace
}  // namespace Brackenhold::Bench

int main(int argc, char** argv) try {
  using namespace Brackenhold;
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "--floor") return Bench::ShowBareFrame();
  if (mode == "--window" && argc == 4) return Bench::PlayInWindow(argv[2], argv[3]);
  // Other arguments are meant for the other benchmarks.
  return Bench::Measure(std::filesystem::read_symlink("/proc/self/exe").string());
} catch (const std::exception& error) {
  fmt::print(stderr, "whole_game_bench: {}\n", error.what());
  return EXIT_FAILURE;
}
