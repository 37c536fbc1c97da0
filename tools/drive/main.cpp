// Plays the game without a window: a command a line on standard input, a line of JSON for each on standard output.
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "drive/commands.h"
#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "samples/sample_scenes.h"

namespace Brackenhold::Drive {
namespace {

void SetNow(Device::Options& options, const std::string& text) {
  const auto now = DateTime::Parse(text, TimeKind::Utc);
  // Thrown while the arguments are parsed, so CLI11_PARSE reports it as a usage error before
  // main's own catch would.
  if (!now) throw CLI::ValidationError("--now", "expected a time such as 2026-10-05T12:00:00Z");
  options.nowTicks = now->Ticks();
}

void SetSize(Device::Options& options, const std::string& text) {
  constexpr int kLongestSide = 8192;
  const auto sides = Text::Split(text, "x");
  for (int axis = 0; axis < 2; ++axis) {
    // A wrong number of parts and a part that is no number both become 0, which the range check
    // refuses: "468x1013" gives 468 and then 1013, while "468" alone fails on the first axis.
    const int pixels = sides.size() == 2 ? Text::ParseInt(sides[axis]).value_or(0) : 0;
    if (pixels < 1 || pixels > kLongestSide) throw CLI::ValidationError("--size", "expected a size such as 468x1013");
    options.windowSize[axis] = static_cast<float>(pixels);
  }
}

/// The sample scenes instead of the game: the scene to open at, or none for the game.
using SamplesChoice = std::optional<std::string>;

// Runs until the input ends. A command that fails does not stop the ones after it; it only makes
// the result false, which main turns into the exit code.
bool AnswerCommands(const Device::Options& options, const SamplesChoice& samples) {
  Driver driver(options);
  // Set before any command is read, since a command may start the device.
  if (samples) driver.device.otherPlan = Samples::SamplesStartupPlan(*samples);
  Commands commands(driver, options.seed);
  bool allWereOk = true;
  for (std::string line; std::getline(std::cin, line);) {
    if (Text::IsBlank(line)) continue;
    const Json answer = commands.Run(line);
    allWereOk = allWereOk && answer["ok"] == true;
    // The flush of std::endl matters: a program that drives this through a pipe may wait for the
    // answer before it sends its next command.
    std::cout << answer.Dump() << std::endl;
  }
  return allWereOk;
}

}  // namespace
}  // namespace Brackenhold::Drive

// The try spans the whole body, so a standard exception from the set-up or from a command that
// lets one through ends as a line on standard error and a failure code.
int main(int argc, char** argv) try {
  using namespace Brackenhold::Drive;
  // A run differs from the last unless --seed overwrites this value, which also reaches Commands
  // through the options.
  Device::Options options{.seed = std::random_device()()};
  bool samples = false;
  std::string scene(Brackenhold::Samples::kShellScene);
  CLI::App app("Plays Lurbin without a window, on a virtual clock; see docs/lurbin-drive.md");
  app.add_option("--data", options.dataFolder, "The device's folder")->required()->type_name("DIR");
  app.add_option("--backend", options.backendFolder, "The local backend's folder; offline without it")
      ->type_name("DIR");
  app.add_option_function<std::string>(
      "--now", [&](const auto& text) { SetNow(options, text); }, "The time to start at");
  app.add_option("--zone", options.zoneId, "The time zone, such as Asia/Tehran");
  app.add_option_function<std::string>(
      "--size", [&](const auto& text) { SetSize(options, text); }, "The window, in pixels");
  app.add_option("--seed", options.seed, "Makes the run repeatable");
  app.add_option("--phone-language", options.phoneLanguage,
                 "The phone's own language by its English name, such as Persian; English by default")
      ->type_name("NAME");
  app.add_flag_callback(
      "--allow-notifications", [&] { options.showsPermissionSheet = false; },
      "The phone allows the game's notifications when asked, without its question in front of the game");
  app.add_flag("--waits", options.waitsAsTheWindow,
               "Runs a frame only when the window's loop would, which sleeps while nothing moves or is due");
  app.add_flag("--samples", samples, "Plays the sample scenes of the backend client instead of the game");
  // Has an effect only together with --samples; alone, the name is checked and then left unused.
  app.add_option("--scene", scene, "The sample scene to open at")
      ->type_name("NAME")
      ->check([](const std::string& name) {
        return Brackenhold::Samples::IsSampleScene(name) ? "" : "no sample scene has that name";
      });
  CLI11_PARSE(app, argc, argv);
  return AnswerCommands(options, samples ? SamplesChoice(scene) : std::nullopt) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
  std::cerr << "lurbin-drive: " << error.what() << "\n";
  return EXIT_FAILURE;
}
