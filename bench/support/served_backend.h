// The local backend as `./run` serves it beside the game, in a process of its own, so that what it holds is not
// counted with the game's memory.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Brackenhold::Bench {

class ServedBackend {
 public:
  /// `programs` is the folder of this benchmark's program; the backend serves `folder` until this goes.
  ServedBackend(const std::filesystem::path& programs, const std::filesystem::path& folder);
  ServedBackend(const ServedBackend&) = delete;
  ServedBackend& operator=(const ServedBackend&) = delete;
  ~ServedBackend();

 private:
  pid_t _pid = 0;
};

/// Runs one of the backend's operator commands on `folder` and waits for it, such as {"ads", "publish", DIR}.
void RunBackendCommand(const std::filesystem::path& programs, const std::filesystem::path& folder,
                       const std::vector<std::string>& arguments);

/// The folder of the running program.
std::filesystem::path ProgramFolder();

}  // namespace Brackenhold::Bench
