/*
 * Drives a lurbin-drive child process over two pipes: a line of text goes to its standard input,
 * and a line of JSON comes back from its standard output. Start opens the pipes and the process,
 * Run makes the exchange that the other queries rest on, and Stop undoes Start. Run blocks until
 * its answer comes, so commands and answers stay paired.
 */
#include "journeys/second_phone.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <utility>

#include "engine/core/text.h"

extern char** environ;

namespace Brackenhold::Testing {
namespace {

// `what` completes the sentence: "open pipes" gives "The second phone could not open pipes".
void CheckSystemCall(bool succeeded, std::string_view what) {
  if (!succeeded) throw std::runtime_error(fmt::format("The second phone could not {}", what));
}

}  // namespace

bool PhonesWaitAsTheWindow() {
  const char* waits = std::getenv("LURBIN_DRIVE_WAITS");
  return waits && std::string_view(waits) == "1";
}

SecondPhone::SecondPhone(const Options& options)
    : _options(options), _dataFolder(options.dataFolder), _logFile(options.dataFolder / "drive.log") {
  // The folder must exist before Start, as O_CREAT makes the log file but not its directory.
  std::filesystem::create_directories(options.dataFolder);
  Start();
}

void SecondPhone::Start() {
  const Options& options = _options;
  std::array<int, 2> toPhone{};
  std::array<int, 2> fromPhone{};
  // Close-on-exec keeps the pipes' original ends out of the child, while the dup2 copies below
  // survive. A child that inherited the write end of its own input would never see that input end,
  // and Stop would wait forever.
  CheckSystemCall(pipe2(toPhone.data(), O_CLOEXEC) == 0 && pipe2(fromPhone.data(), O_CLOEXEC) == 0, "open pipes");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toPhone[0], STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, fromPhone[1], STDOUT_FILENO);
  // Each run's log follows the last one's, as a phone's log outlives the app.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, _logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  std::vector<std::string> arguments = {LURBIN_DRIVE_PROGRAM,
                                        "--data",
                                        options.dataFolder.string(),
                                        "--backend",
                                        options.backendFolder.string(),
                                        "--zone",
                                        options.zoneId,
                                        "--seed",
                                        std::to_string(options.seed),
                                        "--allow-notifications"};
  if (options.waitsAsTheWindow) arguments.emplace_back("--waits");
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  std::vector<char*> argv;
  // These pointers reach into `arguments`, which must stay unchanged until the spawn.
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  const int spawned = posix_spawn(&_process, LURBIN_DRIVE_PROGRAM, &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The child's ends are closed here, even when the spawn failed. With this copy of its output's
  // write end open, getline would hang after the process died instead of meeting the end of the
  // file.
  close(toPhone[0]);
  close(fromPhone[1]);
  CheckSystemCall(spawned == 0, "start lurbin-drive");
  _commands = fdopen(toPhone[1], "w");
  _answers = fdopen(fromPhone[0], "r");
  CheckSystemCall(_commands && _answers, "talk to lurbin-drive");
}

SecondPhone::~SecondPhone() { Stop(); }

void SecondPhone::Stop() {
  // The input closes before the wait, or the two processes would wait for each other. Each
  // exchange leaves null or -1 behind, so a second Stop does nothing.
  if (_commands) std::fclose(std::exchange(_commands, nullptr));  // The end of its input ends the driver.
  if (_process > 0) waitpid(std::exchange(_process, -1), nullptr, 0);
  if (_answers) std::fclose(std::exchange(_answers, nullptr));
}

void SecondPhone::KillAndStartAgain() {
  // The next run starts on the clock of the killed one, as a phone's clock goes on without the app.
  const std::string now = Run("clock 0")["now"].ToString();
  // The kill precedes Stop, whose closing of the input would let the driver end in its own way;
  // Stop then reaps the killed process.
  if (_process > 0) kill(_process, SIGKILL);
  Stop();
  std::vector<std::string>& arguments = _options.arguments;
  // An earlier "--now" goes with its value, so repeated restarts pass just one. The min keeps the
  // erase in range when "--now" is the last argument.
  if (const auto given = std::ranges::find(arguments, "--now"); given != arguments.end()) {
    arguments.erase(given, given + std::min<std::ptrdiff_t>(2, arguments.end() - given));
  }
  arguments.insert(arguments.end(), {"--now", now});
  Start();
}

Json SecondPhone::Run(std::string_view command) {
  const std::string line = fmt::format("{}\n", command);
  // Without the flush the command could sit in the stream's buffer while getline below waits for
  // its answer. A newline inside `command` would send two lines but read one answer.
  CheckSystemCall(std::fputs(line.c_str(), _commands) >= 0 && std::fflush(_commands) == 0, "take a command");
  char* answer = nullptr;
  std::size_t capacity = 0;
  const ssize_t length = getline(&answer, &capacity, _answers);
  // getline gives -1 when the output has ended, which must not be cast to a size.
  const std::string text = length > 0 ? std::string(answer, static_cast<std::size_t>(length)) : "";
  std::free(answer);  // NOLINT(cppcoreguidelines-no-malloc): getline's buffer
  const std::optional<Json> parsed = Json::TryParse(text);
  if (!parsed || (*parsed)["ok"] != true) {
    throw std::runtime_error(fmt::format("The second phone failed \"{}\": {}\nThe end of its log:\n{}", command,
                                         parsed ? (*parsed)["error"].ToString() : "it ended", LogTail()));
  }
  return *parsed;
}

void SecondPhone::Prepare(const std::vector<std::pair<std::string, std::string>>& preferences) {
  for (const auto& [key, value] : preferences) Run(fmt::format("set {} {}", key, value));
}

std::vector<std::string> SecondPhone::Faults() {
  const Json stats = Run("stats");
  std::vector<std::string> faults;
  // Exceptions make one entry with their count, while the lists below give one entry per item.
  if (stats["exceptions"] != 0) faults.push_back(fmt::format("{} contained exceptions", stats["exceptions"].Dump()));
  for (const char* list : {"missingTermNames", "overflowingLabelTexts"}) {
    for (const Json& item : stats[list].Items()) faults.push_back(item.ToString());
  }
  return faults;
}

std::string SecondPhone::LogTail(std::size_t lines) const {
  const std::vector<std::string> all = Text::Split(Files::TryRead(_logFile).value_or(""), "\n");
  // With 100 lines in the log and 40 wanted, `first` is 60; a shorter log is given whole, without
  // the unsigned subtraction wrapping.
  const std::size_t first = all.size() > lines ? all.size() - lines : 0;
  return Text::Join(std::vector(all.begin() + static_cast<std::ptrdiff_t>(first), all.end()), "\n");
}

bool ShowsOn(SecondPhone& phone, std::string_view text) {
  const Json texts = phone.Run("screen")["texts"];
  return std::ranges::any_of(texts.Items(), [&](const Json& shown) { return Text::Contains(shown.ToString(), text); });
}

// Matches the whole name, unlike ShowsOn, which accepts a part of a text: "Button" does not find
// "ShareButton".
bool Lists(const Json& names, std::string_view name) {
  return std::ranges::any_of(names.Items(), [&](const Json& item) { return item.AsString() == name; });
}

}  // namespace Brackenhold::Testing
