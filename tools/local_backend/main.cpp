// pelm-local: serves the local backend, and runs its operator commands.

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "engine/storage/settings.h"
#include "local_backend/route_group.h"
#include "local_backend/serve/tls_server.h"

namespace Brackenhold::LocalBackend {
namespace {

/// The lock lasts until the process ends, however it ends.
bool LockFolder(const std::filesystem::path& folder) {
  // The descriptor is left open on purpose, because closing it would release the lock. O_CLOEXEC
  // keeps a program started from here from inheriting it, and LOCK_NB makes a second server fail
  // at once instead of waiting.
  const int file = open((folder / "serve.lock").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  return file >= 0 && flock(file, LOCK_EX | LOCK_NB) == 0;
}

// Returns early, with a message, when no domain ends in \".test\" or another process holds the
// folder.
void Serve(const Options& options) {
  if (std::ranges::none_of(options.domains, [](const std::string& domain) { return domain.ends_with(".test"); })) {
    return fmt::print("The settings name a real backend; there is nothing to serve.\n");
  }
  Backend backend(options);
  if (!LockFolder(options.folder)) return fmt::print("{} is being served already.\n", options.folder.string());

  // Blocked before any thread starts, so that they all leave these signals to the wait below.
  sigset_t ending;
  sigemptyset(&ending);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&ending, signal);
  // New threads inherit the mask of the thread that starts them, so this must come before
  // TlsServer. sigwait also needs the signals blocked, or their default action would end the
  // process.
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);

  const TlsServer server(backend);
  fmt::print("Serving {} on 127.0.0.1:{}\n", options.folder.string(), server.Port());
  // Output to a pipe is buffered in full, so without the flush a script waiting for the port would
  // see nothing while the server runs.
  std::fflush(stdout);
  int received = 0;
  // Sleeps until one of the three signals comes; then the server is destroyed before the backend
  // it refers to.
  sigwait(&ending, &received);
}

// Turns each route group's commands into subcommands, so a new command needs no change here.
void AddCommands(CLI::App& app) {
  for (const RouteGroup& group : RouteGroups()) {
    for (const Command& command : group.commands) {
      CLI::App* subcommand = app.add_subcommand(std::string(command.name), std::string(command.description));
      for (const std::string_view name : command.argumentNames) {
        CLI::Option* option = subcommand->add_option(std::string(Command::NameOf(name)));
        if (!Command::IsOptional(name)) option->required();
      }
    }
  }
}

// Keeps the positional options that were given, in the order they were added. An omitted optional
// one shortens the list, which is why SetFault checks the size before reading its third argument.
std::vector<std::string> ArgumentsOf(const CLI::App& subcommand) {
  std::vector<std::string> arguments;
  for (const CLI::Option* option : subcommand.get_options()) {
    if (option->get_positional() && option->count() > 0) arguments.push_back(option->as<std::string>());
  }
  return arguments;
}

int Main(int argc, char** argv) {
  CLI::App app("A stand-in for the Pelm backend on this machine.", "pelm-local");
  std::string folder;
  std::string settings;
  app.add_option("--data", folder, "The backend's folder")->required();
  app.add_option("--settings", settings, "A game's settings.json, laid over the shipped settings");
  const CLI::App* serve = app.add_subcommand("serve", "Answer the game over TLS on 127.0.0.1 until stopped");
  AddCommands(app);
  app.require_subcommand(1);
  // The macro returns from Main itself on a parse error or a request for help.
  CLI11_PARSE(app, argc, argv);

  // Must come before FromSettings, which builds the options from the settings.
  Settings::OverrideFromFile(settings);
  Options options = Options::FromSettings(folder);
  const CLI::App* chosen = app.get_subcommands().front();
  if (chosen == serve) {
    Serve(options);
  } else {
    // Set before the Backend is built, since its constructor takes the options by value.
    options.clockMovesTheTime = false;
    fmt::print("{}", Backend(options).Run(chosen->get_name(), ArgumentsOf(*chosen)));
  }
  return 0;
}

}  // namespace
}  // namespace Brackenhold::LocalBackend

int main(int argc, char** argv) {
  // A command's Refusal is a runtime_error, so its detail ends up on stderr with exit code 1.
  try {
    return Brackenhold::LocalBackend::Main(argc, argv);
  } catch (const std::exception& error) {
    fmt::print(stderr, "pelm-local: {}\n", error.what());
    return 1;
  }
}
