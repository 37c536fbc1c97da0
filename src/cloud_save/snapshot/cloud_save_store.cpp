/*
 * Reads and writes records in the preference store, or holds the writes in memory over another
 * store. A staged read looks at the writes first and asks the device only for untouched keys, so a
 * restore sees what it has already written. `CopyInto` replays the staged writes into a target; a
 * write made after it stays in memory until the next call.
 */
#include "cloud_save/snapshot/cloud_save_store.h"

#include "engine/storage/prefs.h"

namespace Brackenhold::CloudSave {

std::string PrefsCloudSaveStore::GetString(std::string_view key) { return Prefs::GetString(key); }
int PrefsCloudSaveStore::GetInt(std::string_view key) { return Prefs::GetInt(key, -1); }
void PrefsCloudSaveStore::SetString(std::string_view key, std::string_view value) { Prefs::SetString(key, value); }
void PrefsCloudSaveStore::SetInt(std::string_view key, int value) { Prefs::SetInt(key, value); }
void PrefsCloudSaveStore::DeleteKey(std::string_view key) { Prefs::DeleteKey(key); }
void PrefsCloudSaveStore::Save() { Prefs::Flush(); }

// Null means the key was not touched; a deleted key has an entry, holding `std::monostate`.
const StagedCloudSaveStore::Entry* StagedCloudSaveStore::Staged(std::string_view key) const {
  const auto found = _writes.find(key);
  return found == _writes.end() ? nullptr : &found->second;
}

std::string StagedCloudSaveStore::GetString(std::string_view key) {
  const Entry* entry = Staged(key);
  if (!entry) return _device.GetString(key);
  const auto* text = std::get_if<std::string>(entry);
  // A key staged as deleted or as an int reads as missing, without falling back to the device's
  // old text.
  return text ? *text : std::string();
}

int StagedCloudSaveStore::GetInt(std::string_view key) {
  const Entry* entry = Staged(key);
  if (!entry) return _device.GetInt(key);
  const auto* number = std::get_if<int>(entry);
  return number ? *number : -1;
}

void StagedCloudSaveStore::SetString(std::string_view key, std::string_view value) {
  _writes.insert_or_assign(std::string(key), std::string(value));
}

void StagedCloudSaveStore::SetInt(std::string_view key, int value) {
  _writes.insert_or_assign(std::string(key), value);
}

void StagedCloudSaveStore::DeleteKey(std::string_view key) {
  _writes.insert_or_assign(std::string(key), std::monostate());
}

// Keys go out in map order, each with its last staged value.
void StagedCloudSaveStore::CopyInto(ICloudSaveStore& target) const {
  for (const auto& [key, entry] : _writes) {
    if (const auto* text = std::get_if<std::string>(&entry)) {
      target.SetString(key, *text);
    } else if (const auto* number = std::get_if<int>(&entry)) {
      target.SetInt(key, *number);
    } else {
      target.DeleteKey(key);
    }
  }
  if (_saved) target.Save();
}

}  // namespace Brackenhold::CloudSave
