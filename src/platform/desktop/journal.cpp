#include "platform/desktop/journal.h"

#include <cstdio>

#include "engine/core/date_time.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"

namespace Brackenhold::Platform::Desktop::Journal {
namespace {

constexpr std::uintmax_t kLargeBytes = 8 << 20;

Path File() { return Files::DataFolder() / "journal.jsonl"; }

}  // namespace

void Record(std::string_view service, std::string_view action, const Json& details) {
  Json line = Json::Object({{"time", DateTime::UtcNow().ToString()}, {"service", service}, {"action", action}});
  for (const auto& [name, value] : details.Members()) line.Set(name, value);
  try {
    Files::Append(File(), line.Dump() + "\n");
  } catch (const std::filesystem::filesystem_error& error) {
    std::fputs(error.what(), stderr);  // Not through the log, whose lines may themselves end up here.
    std::fputc('\n', stderr);
  }
}

void Record(std::string_view service, std::string_view action, std::initializer_list<JsonMember> details) {
  Record(service, action, Json::Object(details));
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
  std::error_code error;
  if (std::filesystem::file_size(File(), error) > kLargeBytes && !error) {
    std::filesystem::rename(File(), Files::DataFolder() / "journal.old.jsonl", error);
  }
}

}  // namespace Brackenhold::Platform::Desktop::Journal
