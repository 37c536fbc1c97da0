#include "platform/desktop/phone_tray.h"

#include <algorithm>
#include <utility>

#include "engine/core/date_time.h"
#include "engine/core/json_tree.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/waits.h"
#include "engine/storage/file_on_worker.h"
#include "engine/storage/files.h"
#include "platform/desktop/desktop_phone_notifications.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {
namespace {

constexpr const char* kService = "notifications";

struct TrayFile {
  int nextId = 1;
  std::vector<TrayEntry> scheduled;
  std::vector<TrayEntry> shown;

  LURBIN_JSON(nextId, scheduled, shown)
};

Path FilePath() { return Files::DataFolder() / "notifications.json"; }

/// A damaged file is set aside, as a phone that lost its notifications starts with none.
TrayFile Load() {
  const std::optional<std::string> text = Files::TryRead(FilePath());
  if (!text) return {};
  if (auto file = TryFromJsonText<TrayFile>(*text)) return *file;
  Log::Warning("The phone's notifications could not be read; starting with none");
  Files::Write(Files::DataFolder() / "notifications.damaged.json", *text);
  return {};
}

/// The file as this run last read or changed it. A change is written at the end of its frame, so that the reminders
/// the game schedules together in one frame cost one write, and a game killed after a frame finds on its phone what
/// that frame left there. The write itself runs on a worker; a run that ends writes what is left before it goes.
class TrayStore {
 public:
  TrayStore() = default;
  TrayStore(const TrayStore&) = delete;
  TrayStore& operator=(const TrayStore&) = delete;
  ~TrayStore() {
    // A change whose frame did not end is newer than any text the writer was given.
    if (_dirty) _writer.WriteHere(_path, ToJsonText(*_file));
  }

  TrayFile& File() {
    if (!_file || _path != FilePath()) {
      _file = Load();
      _path = FilePath();
    }
    return *_file;
  }

  void Changed();
  void WriteIfChanged();

 private:
  std::optional<TrayFile> _file;
  Path _path;
  bool _dirty = false;
  bool _waitingForTheFrameEnd = false;
  FileOnWorker _writer{"The phone's notifications"};

  friend Task<> WriteAtTheEndOfTheFrame();
};

PerRun<TrayStore> store;

Task<> WriteAtTheEndOfTheFrame() {
  co_await EndOfFrame();
  store->_waitingForTheFrameEnd = false;
  store->WriteIfChanged();
}

void TrayStore::Changed() {
  _dirty = true;
  if (_waitingForTheFrameEnd) return;
  _waitingForTheFrameEnd = true;
  WriteAtTheEndOfTheFrame().Forget();
}

void TrayStore::WriteIfChanged() {
  if (!_dirty) return;
  _dirty = false;
  _writer.Write(_path, [file = *_file] { return ToJsonText(file); });
}

/// An entry whose time has come goes to the tray, unless the phone keeps the app's notifications out: then it is
/// dropped, as a phone that was refused the permission never shows it, not even once the permission comes later.
void Deliver(TrayFile& file, TrayEntry entry) {
  const bool allowed = DesktopPhoneNotifications::Enabled();
  const char* action = !allowed ? "drop" : entry.IsPush() ? "show" : "deliver";
  Journal::Record(kService, action, {{"id", entry.id}, {"title", entry.title}});
  if (allowed) file.shown.push_back(std::move(entry));
}

/// Entries whose time has come are delivered.
TrayFile& LoadDelivered() {
  TrayFile& file = store->File();
  const std::int64_t now = DateTime::UtcNow().ToUnixSeconds();
  const auto due =
      std::ranges::stable_partition(file.scheduled, [now](const TrayEntry& entry) { return entry.time > now; });
  if (due.empty()) return file;
  std::vector<TrayEntry> fired(due.begin(), due.end());
  file.scheduled.erase(due.begin(), due.end());
  std::ranges::stable_sort(fired, {}, &TrayEntry::time);
  for (TrayEntry& entry : fired) Deliver(file, std::move(entry));
  store->Changed();
  return file;
}

PerRun<std::optional<TrayEntry>> launch;
PerRun<std::optional<TrayEntry>> resume;

}  // namespace

MessagingMessage TrayEntry::ToMessage(bool opened) const {
  MessagingMessage message{.title = title, .body = text, .openedFromNotification = opened};
  const auto fields = Json::TryParse(data);
  if (fields && fields->IsObject()) {
    for (const auto& [name, value] : fields->Members()) message.data[name] = value.ToString();
  }
  return message;
}

namespace PhoneTray {

std::vector<TrayEntry> Scheduled() {
  std::vector<TrayEntry> scheduled = LoadDelivered().scheduled;
  std::ranges::stable_sort(scheduled, {}, &TrayEntry::time);
  return scheduled;
}

std::vector<TrayEntry> Shown() { return LoadDelivered().shown; }

int Schedule(TrayEntry entry) {
  TrayFile& file = LoadDelivered();
  entry.id = file.nextId++;
  file.scheduled.push_back(std::move(entry));
  store->Changed();
  return file.nextId - 1;
}

void CancelScheduled() {
  TrayFile& file = LoadDelivered();
  file.scheduled.clear();
  store->Changed();
}

void ClearShown() {
  TrayFile& file = LoadDelivered();
  file.shown.clear();
  store->Changed();
}

void Show(const MessagingMessage& push) {
  TrayFile& file = LoadDelivered();
  Json data = Json::Object();
  for (const auto& [name, value] : push.data) data.Set(name, value);
  Deliver(file, {.id = file.nextId++,
                 .source = TrayEntry::kPush,
                 .title = push.title.value_or(""),
                 .text = push.body.value_or(""),
                 .time = DateTime::UtcNow().ToUnixSeconds(),
                 .data = data.Dump()});
  store->Changed();
}

std::optional<TrayEntry> Take(int id) {
  TrayFile& file = LoadDelivered();
  const auto found = std::ranges::find(file.shown, id, &TrayEntry::id);
  if (found == file.shown.end()) return std::nullopt;
  TrayEntry entry = *found;
  file.shown.erase(found);
  store->Changed();
  Journal::Record(kService, "open", {{"id", id}, {"title", entry.title}});
  return entry;
}

void SetLaunch(TrayEntry entry) { *launch = std::move(entry); }
const std::optional<TrayEntry>& Launch() { return *launch; }

void SetResume(TrayEntry entry) { *resume = std::move(entry); }
std::optional<TrayEntry> TakeResume() { return std::exchange(*resume, std::nullopt); }

}  // namespace PhoneTray
}  // namespace Brackenhold::Platform::Desktop
