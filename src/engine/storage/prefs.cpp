/*
 * Keeps the preferences in a map in memory, which answers the reads, and gathers writes as pending
 * changes beside it. A commit hands those changes to the file in one transaction, then asks for
 * the sync if one is wanted. The free functions pass their work to one shared store. Before a file
 * is opened, a commit drops the pending changes, while the values stay readable.
 */
#include "engine/storage/prefs.h"

#include <fmt/format.h>

#include <map>
#include <optional>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/storage/preference_file.h"

namespace Brackenhold::inline Engine::Prefs {
namespace {

struct Entry {
  Value value;
  std::uint64_t revision = 0;
};

class Store {
 public:
  ~Store() { Commit(); }

  void Open(const std::filesystem::path& path, bool syncsApart) {
    PreferenceFile::Entries stored;
    _file.emplace(path, stored, syncsApart);
    _entries.clear();
    _changes.clear();
    // Loaded keys get fresh numbers too, so a revision that a reader kept from before cannot match
    // by chance.
    for (auto& [key, value] : stored) _entries[key] = {std::move(value), ++_lastRevision};
  }

  const auto& Entries() const { return _entries; }
  bool IsSyncing() const { return _file && _file->IsSyncing(); }
  void WaitForSync() {
    if (_file) _file->WaitForSync();
  }

  const Entry* Find(std::string_view key) const {
    const auto found = _entries.find(key);
    return found == _entries.end() ? nullptr : &found->second;
  }

  template <class T>
  const T* FindAs(std::string_view key) const {
    const Entry* entry = Find(key);
    return entry ? std::get_if<T>(&entry->value) : nullptr;
  }

  template <class T, class Given>
  void Set(std::string_view key, Given value) {
    // An equal value of the same type leaves the revision and the file alone. A NaN equals
    // nothing, itself included, so setting one counts as a change each time.
    if (const T* held = FindAs<T>(key); held && *held == value) return;
    const Value stored = T(value);
    _changes[std::string(key)] = stored;
    _entries[std::string(key)] = {stored, ++_lastRevision};
  }

  void Delete(const std::string& key) {
    // The empty value left in the changes tells the file to delete the row. The revision counter
    // does not step back: a key at 7 answers 0 once deleted and, if it is the next one set, 8.
    if (_entries.erase(key) > 0) _changes[key].reset();
  }

  void AskForSync() { _syncWanted = true; }
  void SetInlineSyncRunner(PreferenceFile::SyncRunner run) {
    // Without an open file the runner is dropped, and each `Open` starts with none, so it has to
    // be set after opening.
    if (_file) _file->SetInlineSyncRunner(std::move(run));
  }

  void Commit() {
    try {
      if (_file && !_changes.empty()) _file->Write(_changes);
      _changes.clear();
      // A sync on the file's own thread can fail after its commit has returned, so a later commit
      // finds out. The changes are written by now; only the sync is asked for again.
      if (_file && _file->TakeSyncFailure()) {
        _syncWanted = true;
        throw std::runtime_error("The preference store's log could not be synced");
      }
      if (_file && _syncWanted) _file->Sync();
      _syncWanted = _failing = false;
    } catch (const std::exception& error) {
      // Logs the first failure of a row, not one per frame; a commit that succeeds arms it again.
      if (!std::exchange(_failing, true)) Log::Error("Preferences could not be saved: {}", error.what());
    }
  }

 private:
  std::map<std::string, Entry, std::less<>> _entries;
  PreferenceFile::Changes _changes;
  std::optional<PreferenceFile> _file;
  std::uint64_t _lastRevision = 0;
  bool _syncWanted = false;
  bool _failing = false;
};

PerRun<Store> store;

}  // namespace

int GetInt(std::string_view key, int fallback) {
  const int* held = store->FindAs<int>(key);
  return held ? *held : fallback;
}

float GetFloat(std::string_view key, float fallback) {
  const float* held = store->FindAs<float>(key);
  return held ? *held : fallback;
}

std::string GetString(std::string_view key, std::string_view fallback) {
  const std::string* held = store->FindAs<std::string>(key);
  return held ? *held : std::string(fallback);
}

void SetInt(std::string_view key, int value) { store->Set<int>(key, value); }
void SetFloat(std::string_view key, float value) { store->Set<float>(key, value); }
void SetString(std::string_view key, std::string_view value) { store->Set<std::string>(key, value); }

bool HasKey(std::string_view key) { return store->Find(key) != nullptr; }
void DeleteKey(std::string_view key) { store->Delete(std::string(key)); }

void DeleteAll() {
  // `Keys` returns a copy, so erasing entries does not disturb the loop.
  for (const std::string& key : Keys()) store->Delete(key);
}

void Flush() { store->AskForSync(); }

std::uint64_t Revision(std::string_view key) {
  const Entry* entry = store->Find(key);
  return entry ? entry->revision : 0;
}

const Value* Find(std::string_view key) {
  const Entry* entry = store->Find(key);
  return entry ? &entry->value : nullptr;
}

std::vector<std::string> Keys() {
  std::vector<std::string> keys;
  for (const auto& [key, entry] : store->Entries()) keys.push_back(key);
  return keys;
}

void Open(const std::filesystem::path& file, bool syncsApart) { store->Open(file, syncsApart); }
void Commit() { store->Commit(); }
bool IsSyncing() { return store->IsSyncing(); }
void WaitForSync() { store->WaitForSync(); }
void SetInlineSyncRunner(std::function<void(const std::function<void()>&)> run) {
  store->SetInlineSyncRunner(std::move(run));
}

}  // namespace Brackenhold::inline Engine::Prefs
