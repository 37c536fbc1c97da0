/*
 * Runs the local backend as a child process, either serving for an object's lifetime or carrying
 * out one command to its end. Both ways spawn through one helper and get a process id, which they
 * must wait on, or the ended child stays a zombie. A failed spawn or command throws.
 */
#include "support/served_backend.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>

extern char** environ;

namespace Brackenhold::Bench {

namespace {

/// The backend's program on `folder` with those arguments, its output thrown away.
pid_t StartBackend(const std::filesystem::path& programs, const std::filesystem::path& folder,
                   std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), {(programs / "../bin/pelm-local").string(), "--data", folder.string()});
  std::vector<char*> argv;
  // These pointers lead into `arguments`, which must not change before the spawn.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Standard output only: what the backend writes to stderr still shows.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = 0;
  const int failure = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failure != 0) throw std::runtime_error("Cannot start the local backend");
  return pid;
}

}  // namespace

ServedBackend::ServedBackend(const std::filesystem::path& programs, const std::filesystem::path& folder) {
  // A port file left by an earlier run would end the wait below at once.
  std::filesystem::remove(folder / "port");
  _pid = StartBackend(programs, folder, {"serve"});
  while (!std::filesystem::exists(folder / "port")) std::this_thread::sleep_for(std::chrono::milliseconds(10));
}

void RunBackendCommand(const std::filesystem::path& programs, const std::filesystem::path& folder,
                       const std::vector<std::string>& arguments) {
  int status = 0;
  waitpid(StartBackend(programs, folder, arguments), &status, 0);
  // A child ended by a signal has no exit code and counts as refused too.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error("The backend refused the command");
}

ServedBackend::~ServedBackend() {
  kill(_pid, SIGTERM);
  waitpid(_pid, nullptr, 0);
}

std::filesystem::path ProgramFolder() { return std::filesystem::read_symlink("/proc/self/exe").parent_path(); }

}  // namespace Brackenhold::Bench
