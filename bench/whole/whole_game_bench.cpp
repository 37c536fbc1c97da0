// The whole game against its targets: start, play, a still screen and memory, beside a bare window measured in the
// same run. The window needs a display; `./run bench` brings a virtual one where there is none.
#include <fcntl.h>
#include <fmt/format.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "bot_duel.h"
#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/on_screen.h"
#include "drive/profiles.h"
#include "engine/core/clock.h"
#include "engine/storage/prefs.h"
#include "floor.h"
#include "meta/mosaic/screens/views/mosaic_fill_panel_opener.h"
#include "support/mosaic_player.h"
#include "support/returning_player.h"
#include "support/served_backend.h"
#include "support/virtual_run.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"
#include "windowed_game.h"

extern char** environ;

namespace Brackenhold::Bench {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kStarts = 5;
constexpr int kJourneyRounds = 4;
constexpr int kFirstLevel = 30;
/// The tabs of the home, the home itself last.
constexpr std::array kTabs{"ShopTab", "QuestsTab", "LeaderboardTab", "MosaicTab", "HomeTab"};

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

/// A returning English player without ads breaking into the rounds, who owns every picture of the mosaic and has
/// shards of every colour for them.
void PrepareSweepPlayer(std::int64_t nowTicks) {
  PrepareReturningPlayer(nowTicks);
  Prefs::SetInt("IsAdPurchased", 1);
  // Far enough into the Journey that every area is open, each met at its level already, so that no unlock toast
  // comes and goes under the counts.
  Prefs::SetString("PlayerLevelInfo_English", fmt::format(R"({{"CurrentJourneyLevel":{}}})", kFirstLevel));
  Prefs::SetString("Unlocked_Content",
                   R"({"UnlockingContentName":[],"UnlockedContentName":[1,2,3,4,5,6,7,8,9,10,11,12]})");
  // Named already, so that the duels start without asking.
  Prefs::SetInt("Profile.NameChosen", 1);
  OwnEveryPictureWithShards();
}

/// A player who has finished no level yet, past the lessons: below the levels at which the little wheel opens (its
/// idle turn) and the starter offer comes (the offer's attention cycle), and before the day's reward opens (its
/// countdown), so that the menu's only motion is the Journey button's breath. Leaves the profile saved.
void PrepareBreathingMenuPlayer(const Path& deviceFolder, const Path& backendFolder) {
  Drive::Driver player({.dataFolder = deviceFolder,
                        .backendFolder = backendFolder,
                        .nowTicks = SystemClock().UtcTicks(),
                        .echoLog = false,
                        .showsPermissionSheet = false});
  Drive::Profiles::EnglishPastTheLessons();
  player.Until("Menu");
  player.Wait(1);
  player.device.Restart();
}

bool TakesTap(std::string_view button) {
  const std::vector<std::string> buttons = Drive::OnScreen::Buttons();
  return std::ranges::find(buttons, button) != buttons.end();
}

/// Closes the special offer that may come in front of the board, as a player who is not buying does.
void WaitForBoard(Drive::Driver& player) {
  constexpr std::string_view kOffer = "SpecialOfferPopup";
  player.Until([&] { return TakesTap("SubmitButton") || Drive::OnScreen::IsShown(kOffer); }, "the board");
  if (!Drive::OnScreen::IsShown(kOffer)) return;
  player.TapWhenReady("CloseButton");
  player.Until([&] { return !Drive::OnScreen::IsShown(kOffer); }, "the offer closed");
  WaitForBoard(player);
}

/// The frames of one part of the play, as the driver's "stats" gives them.
struct Section {
  std::string name;
  Json stats;
};

/// Plays one part and keeps its frames; the frames before it are counted in the part before.
class Sweep {
 public:
  explicit Sweep(Drive::Commands& commands) : _commands(commands) { _commands.Run("stats"); }

  void Section(std::string name, const std::function<void()>& play) {
    play();
    sections.push_back({std::move(name), _commands.Run("stats")});
  }

  std::vector<Bench::Section> sections;

 private:
  Drive::Commands& _commands;
};

/// Journey rounds, the settings and pause panels, the board's ask-a-friend share, the home's tabs, the wheel, tiles
/// in flight on the mosaic's largest picture and a duel against a bot, through real taps where a player taps. Leaves
/// the profile saved for the windowed runs, which start moments later by the machine's clock: played on the virtual
/// clock's own date, months back, the windowed game would open on a week's prize and the day's reward instead.
std::vector<Section> PlaySweep(const Path& folder) {
  const std::int64_t now = SystemClock().UtcTicks();
  Drive::Driver player({.dataFolder = folder / "device",
                        .backendFolder = folder / "backend",
                        .nowTicks = now,
                        .echoLog = false,
                        .showsPermissionSheet = false});
  Drive::Commands commands(player, 1);
  PrepareSweepPlayer(now);
  SwitchDuelsOn(player);
  // The first frame, in which the game makes what outlives its scenes, is the start's own line.
  player.device.RunFrame();
  Sweep sweep(commands);

  // Its own row, so that the frames that build the menu are told apart from those of the rounds.
  sweep.Section("the start after its first frame, to the menu settled", [&] {
    player.Until("Menu");
    player.Wait(1);
  });
  sweep.Section("Journey rounds, settings, pause", [&] {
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
  });
  for (const char* time : {"first", "again"}) {
    sweep.Section(fmt::format("the board's ask-a-friend share, {}", time), [&] {
      player.TapWhenReady("AskFriendButton");
      player.Wait(2);
      WaitForBoard(player);
    });
  }
  sweep.Section("home and its tabs", [&] {
    player.TapWhenReady("PauseButton");
    player.TapWhenReady("HomeButton");
    player.Until("Menu");
    player.Wait(1);
    for (const char* tab : kTabs) {
      player.TapWhenReady(tab);
      player.Wait(1.5);
    }
  });
  sweep.Section("the wheel, a spin", [&] {
    player.TapWhenReady("SpinnerHomeButton");
    player.Until("SpinnerView");
    player.Wait(1);
    player.TapWhenReady("FreeSpinButton");
    player.Wait(8);
    if (Drive::OnScreen::IsShown("ClaimRewardView")) player.TapWhenReady("ClaimButton");
    player.Wait(2);
    if (Drive::OnScreen::IsShown("SpinnerView")) player.TapWhenReady("CloseButton");
    player.Wait(1);
  });
  // Through a tap on its card, so that the frame that opens the board is one of the section's.
  sweep.Section("the mosaic's board opened", [&] {
    player.TapWhenReady("MosaicTab");
    player.Wait(1);
    player.TapWhenReady("MosaicCard_" + FirstPicture().PatternId());
    player.Until(Ui::LurbinPanelIds::MOSAICFILLPANEL, 10);
    player.Wait(1);
    Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MOSAICFILLPANEL});
    player.Wait(1);
  });
  sweep.Section("the mosaic's largest picture, tiles in flight", [&] {
    const Meta::Mosaic::TilePatternSO& largest = LargestPicture();
    Meta::Mosaic::requestSelectMosaicPattern->Raise(&largest);
    player.Until(Ui::LurbinPanelIds::MOSAICFILLPANEL, 10);
    player.Wait(1);
    player.Hold(FirstShardButton(largest), 1.8);
    player.Wait(2);
    Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::MOSAICFILLPANEL});
    player.Wait(1);
    player.TapWhenReady("HomeTab");
    player.Wait(1);
  });
  for (const Frames& frames : PlayABotDuel(player)) {
    sweep.sections.push_back({frames.name, Json::Object({{"frames", frames.milliseconds.size()},
                                                         {"frameMsP99", frames.P99()},
                                                         {"frameMsMax", frames.Slowest()}})});
  }
  player.device.Restart();
  return std::move(sweep.sections);
}

int Measure(const std::string& self) {
  const double loadBefore = LoadAverage();
  const Path folder = std::filesystem::temp_directory_path() / fmt::format("lurbin-whole-bench-{}", getpid());
  std::filesystem::create_directories(folder);

  const std::vector<Section> play = PlaySweep(folder);
  PrepareBreathingMenuPlayer(folder / "new-player", folder / "backend");

  // Each start of the game follows a start of the bare window, so that both meet the machine's load of the moment.
  std::vector<double> floorSeconds;
  std::vector<double> floorMegabytes;
  std::vector<double> firstFrame;
  std::vector<double> menu;
  std::vector<Lines> starts;
  std::vector<Lines> breathingMenus;
  {
    const ServedBackend backend(Path(self).parent_path(), folder / "backend");
    for (int start = 0; start < kStarts; ++start) {
      const Lines floor = RunTimed({self, "--floor"});
      floorSeconds.push_back(floor.Seconds("frame"));
      floorMegabytes.push_back(floor.Figure("frame"));
      starts.push_back(RunTimed({self, "--window", (folder / "device").string(), (folder / "backend").string()}));
      firstFrame.push_back(starts.back().Seconds("first"));
      menu.push_back(starts.back().Seconds("menu"));
      breathingMenus.push_back(
          RunTimed({self, "--window-menu", (folder / "new-player").string(), (folder / "backend").string()}));
    }
  }
  std::filesystem::remove_all(folder);
  // Of all starts, the median of one figure.
  const auto medianOf = [](const std::vector<Lines>& runs, const std::string& line, std::size_t index) {
    std::vector<double> figures;
    for (const Lines& lines : runs) figures.push_back(lines.Figure(line, index));
    return Median(figures);
  };
  const auto median = [&](const std::string& line, std::size_t index = 0) { return medianOf(starts, line, index); };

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
  // In the real window, with the backend's answers over the loopback's TLS, and the window's own drawing.
  const std::string startFrames =
      fmt::format("the window's start after its first frame, {:.0f} frames", median("start-frames", 2));
  Row(fmt::format("{}: p99", startFrames), fmt::format("{:.2f} ms", median("start-frames", 0)),
      "<= 2 ms (update+layout+draw list)", median("start-frames", 0) <= 2);
  Row(fmt::format("{}: slowest frame", startFrames), fmt::format("{:.2f} ms", median("start-frames", 1)),
      "<= 16 ms (with drawing)", median("start-frames", 1) <= 16);
  for (const Section& section : play) {
    const double p99 = section.stats["frameMsP99"].AsDouble().value_or(0);
    const double slowest = section.stats["frameMsMax"].AsDouble().value_or(0);
    Row(fmt::format("{}, {} frames: p99", section.name, section.stats["frames"].AsInt().value_or(0)),
        fmt::format("{:.2f} ms", p99), "<= 2 ms (update+layout+draw list)", p99 <= 2);
    Row(fmt::format("{}: slowest frame", section.name), fmt::format("{:.2f} ms", slowest), "<= 16 ms", slowest <= 16);
  }
  const double keyFrames = median("keys", 1);
  Row(fmt::format("a typed letter: frames until drawn (worst of {:.0f})", median("keys")),
      fmt::format("{:.0f}", keyFrames), "1 (the next frame)", keyFrames == 1);
  Line("a typed letter: until presented (worst)", fmt::format("{:.1f} ms", median("keys", 2)), "", "");

  // A screen whose one motion runs for ever, as the game asks, draws whenever it moves, only the part that moved; a
  // screen where nothing moves draws nothing, and its loop waits for input. Behind the settings popup the home's two
  // countdowns (the day's reward and the wheel's free spin) show through the dim and tick once a second, which a
  // player sees: there each may draw in every second that the look touches, and nothing else may.
  const auto breathing = [](const std::string& what, const std::string& motion, double draws, double share,
                            bool hasTarget) {
    Line(fmt::format("{}: frames drawn in {:.0f} s", what, kStillSeconds), fmt::format("{:.0f}", draws), motion, "");
    const std::string processor = fmt::format("{:.2f} %", share);
    if (hasTarget) {
      Row(fmt::format("{}: processor", what), processor, "<= 5 % of a core", share <= 5);
    } else {
      Line(fmt::format("{}: processor", what), processor, "", "");
    }
  };
  // The menu whose only motion is the breath is a new player's (the wheel not open yet, no offer up, the day's
  // reward not open yet); the returning player's menu, where the bench's other lines are measured, has the little
  // wheel's idle turn and the special offer's attention cycle as well, fast motions at the screen's rate.
  breathing("menu, a new player's", "(Journey button breathes)", medianOf(breathingMenus, "still-menu", 0),
            medianOf(breathingMenus, "still-menu", 2), true);
  breathing("menu, a returning player's", "(and the wheel, the offer)", median("still-menu", 0),
            median("still-menu", 2), false);
  const auto still = [&median, &breathing](const std::string& line, const std::string& what, const std::string& motion,
                                           int drawsAllowed) {
    const double draws = median(line, 0);
    const double share = median(line, 2);
    if (!motion.empty()) return breathing(what, motion, draws, share, true);
    const std::string frames = fmt::format("{:.0f}", draws);
    const std::string processor = fmt::format("{:.2f} %", share);
    const std::string allowed = drawsAllowed == 0 ? "0" : fmt::format("<= {} (the countdowns' seconds)", drawsAllowed);
    Row(fmt::format("{}: frames drawn in {:.0f} s", what, kStillSeconds), frames, allowed, draws <= drawsAllowed);
    Row(fmt::format("{}: of them changing a pixel", what), fmt::format("{:.0f}", median(line, 1)), allowed,
        median(line, 1) <= drawsAllowed);
    Line(fmt::format("{}: frames run in {:.0f} s", what, kStillSeconds), fmt::format("{:.0f}", median(line, 4)), "",
         "");
    Row(fmt::format("{}: processor", what), processor, "< 1 % of a core", share < 1);
  };
  constexpr int kCountdownsBehindSettings = 2;
  // The look lasts from one frame to another, so it may touch one second more than it lasts.
  constexpr int kSecondsTouched = static_cast<int>(kStillSeconds) + 1;
  still("still-settings", "settings popup", "", kCountdownsBehindSettings * kSecondsTouched);
  still("still-board", "board", "(next cell's cursor pulses)", 0);
  still("still-row", "board, row typed", "", 0);
  // The main thread's processor time of each frame, as the window runs it; the picture's encoding and writing are
  // a worker's, and the pixels are read in the window's own drawing.
  for (const char* time : {"first", "again"}) {
    const std::string line = fmt::format("share-{}", time);
    const std::string what = fmt::format("the window's ask-a-friend share, {}, {:.0f} frames", time, median(line, 2));
    Row(fmt::format("{}: p99", what), fmt::format("{:.2f} ms", median(line, 0)), "<= 2 ms (update+layout+draw list)",
        median(line, 0) <= 2);
    Row(fmt::format("{}: slowest frame", what), fmt::format("{:.2f} ms", median(line, 1)), "<= 16 ms (with drawing)",
        median(line, 1) <= 16);
  }
  const double aboveFloor = median("board") - floorMemory;
  Row("memory on the board, above the floor", fmt::format("{:+.2f} MB", aboveFloor), "<= +50 MB", aboveFloor <= 50);
  const double afterAll = median("menu-after-all") - floorMemory;
  Row("memory on the menu after every tab and the largest picture", fmt::format("{:+.2f} MB", afterAll), "<= +80 MB",
      afterAll <= 80);
  return 0;
}

}  // namespace
}  // namespace Brackenhold::Bench

int main(int argc, char** argv) try {
  using namespace Brackenhold;
  const std::string_view mode = argc > 1 ? argv[1] : "";
  if (mode == "--floor") return Bench::ShowBareFrame();
  if (mode == "--window" && argc == 4) return Bench::PlayInWindow(argv[2], argv[3]);
  if (mode == "--window-menu" && argc == 4) return Bench::PlayInWindow(argv[2], argv[3], true);
  // The sweep alone, its profile left in the folder for windowed starts (tools/start_functions.py).
  if (mode == "--sweep" && argc == 3) {
    Bench::PlaySweep(argv[2]);
    return 0;
  }
  // The new player's profile alone, whose menu only breathes, for `--window-menu DIR/new-player DIR/backend`.
  if (mode == "--new-player" && argc == 3) {
    const std::filesystem::path folder = argv[2];
    Bench::PrepareBreathingMenuPlayer(folder / "new-player", folder / "backend");
    return 0;
  }
  // Other arguments are meant for the other benchmarks.
  return Bench::Measure(std::filesystem::read_symlink("/proc/self/exe").string());
} catch (const std::exception& error) {
  fmt::print(stderr, "whole_game_bench: {}\n", error.what());
  return EXIT_FAILURE;
}
