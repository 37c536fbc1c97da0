#include "platform/desktop/journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <span>
#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"

namespace Brackenhold::Platform::Desktop::Journal {
namespace {

constexpr std::uintmax_t kLargeBytes = 8 << 20;

Path File() { return Files::DataFolder() / "journal.jsonl"; }

/// Not through the log, whose lines may themselves end up here.
void Complain(const char* what) {
  std::fputs(what, stderr);
  std::fputc('\n', stderr);
}

/// The journal stays open for the run: the stand-ins of the analytics services each record every event, a dozen
/// lines in some frames, and opening the file for each line cost the frame more than writing it.
class OpenJournal {
 public:
  OpenJournal() = default;
  OpenJournal(const OpenJournal&) = delete;
  OpenJournal& operator=(const OpenJournal&) = delete;
  ~OpenJournal() { Close(); }

  /// One write, at the file's end, as a whole line. A line that fails is lost, and the next one opens the file again.
  void Append(std::string_view line) {
    if (_descriptor < 0) Open();
    if (_descriptor < 0) return;
    while (!line.empty()) {
      const ssize_t count = write(_descriptor, line.data(), line.size());
      if (count > 0) line.remove_prefix(count);
      if (count < 0 && errno != EINTR) {
        Complain(std::strerror(errno));
        return Close();
      }
    }
  }

  void Close() {
    if (_descriptor >= 0) close(std::exchange(_descriptor, -1));
  }

 private:
  void Open() {
    try {
      Files::Append(File(), {});  // Makes the folder and a file that its owner alone may read.
    } catch (const std::filesystem::filesystem_error& error) {
      return Complain(error.what());
    }
    _descriptor = open(File().c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (_descriptor < 0) Complain(std::strerror(errno));
  }

  int _descriptor = -1;
};

PerRun<OpenJournal> journal;

/// The line is written member by member: the stand-ins write several in some frames, and a tree of its own would
/// first copy every detail. A detail that names one of the line's own members takes its place, as in a tree.
void Write(std::string_view service, std::string_view action, std::span<const JsonMember> details) {
  Json head = Json::Object({{"time", DateTime::UtcNow().ToString()}, {"service", service}, {"action", action}});
  const auto isHeadMember = [&head](const JsonMember& member) { return head.Has(member.name); };
  if (std::ranges::any_of(details, isHeadMember)) {
    for (const auto& [name, value] : details) head.Set(name, value);
    return journal->Append(head.Dump() + "\n");
  }
  std::string line = head.Dump();
  line.pop_back();  // The closing brace, which comes after the details.
  for (const auto& [name, value] : details) line.append(",").append(Json(name).Dump()).append(":").append(value.Dump());
  journal->Append(line.append("}\n"));
}

}  // namespace

void Record(std::string_view service, std::string_view action, const Json& details) {
  Write(service, action, details.Members());
}

void Record(std::string_view service, std::string_view action, std::initializer_list<JsonMember> details) {
  Write(service, action, std::span(details.begin(), details.end()));
}

std::vector<Json> Read(std::string_view service, std::string_view action) {
  std::vector<Json> lines;
  for (const std::string& text : Text::Split(Files::TryRead(File()).value_or(""), "\n", {.skipEmpty = true})) {
    Json line = Json::TryParse(text).value_or(Json());
    if (line["service"] == service && (action.empty() || line["action"] == action)) lines.push_back(std::move(line));
  }
  return lines;
}

void Trim() {
  journal->Close();
  std::error_code error;
  if (std::filesystem::file_size(File(), error) > kLargeBytes && !error) {
    std::filesystem::rename(File(), Files::DataFolder() / "journal.old.jsonl", error);
  }
}

}  // namespace Brackenhold::Platform::Desktop::Journal
