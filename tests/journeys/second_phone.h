// Another player's phone on the same backend: a lurbin-drive process of its own, driven line by line. Its player
// allows the game's notifications when the phone asks, as the journeys' own phone does.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json_tree.h"
#include "engine/storage/files.h"

namespace Brackenhold::Testing {

/// Whether the journeys' phones run frames only as the window's loop would (`Device::Options::waitsAsTheWindow`):
/// with LURBIN_DRIVE_WAITS=1 in the environment, in which CI plays every journey a second time.
bool PhonesWaitAsTheWindow();

class SecondPhone {
 public:
  struct Options {
    Path dataFolder;
    Path backendFolder;
    std::string zoneId = "UTC";
    std::uint64_t seed = 2;
    bool waitsAsTheWindow = PhonesWaitAsTheWindow();
    /// More of lurbin-drive's options, such as "--samples".
    std::vector<std::string> arguments;
  };

  /// Starts the process; its game starts at the first command that needs a frame.
  explicit SecondPhone(const Options& options);
  SecondPhone(const SecondPhone&) = delete;
  SecondPhone& operator=(const SecondPhone&) = delete;
  /// Quits its game and waits for the process to end.
  ~SecondPhone();

  /// Ends the process with SIGKILL at once, as the phone's system kills an app, and starts another on the same folders
  /// (and options); its game starts at the next command that needs a frame.
  void KillAndStartAgain();

  /// Runs one driver command (docs/lurbin-drive.md) and gives its answer; throws with the command's error and the end
  /// of the phone's log when it fails.
  Json Run(std::string_view command);
  /// `set` for each, before the first frame.
  void Prepare(const std::vector<std::pair<std::string, std::string>>& preferences);
  /// What the game would show: the missing terms, overflowing labels and contained exceptions of all its runs.
  std::vector<std::string> Faults();
  std::string LogTail(std::size_t lines = 40) const;
  /// The phone's own folder, where its game saves and its stand-ins write down what they were asked.
  const Path& DataFolder() const { return _dataFolder; }

 private:
  void Start();
  /// Closes its input, which ends the driver, and waits for the process.
  void Stop();

  Options _options;
  Path _dataFolder;
  Path _logFile;
  pid_t _process = -1;
  std::FILE* _commands = nullptr;
  std::FILE* _answers = nullptr;
};

/// Whether a text on that phone's screen holds `text`.
bool ShowsOn(SecondPhone& phone, std::string_view text);
/// Whether a list of names that the driver's `screen` gives (its buttons or panels) holds that one.
bool Lists(const Json& names, std::string_view name);

}  // namespace Brackenhold::Testing
