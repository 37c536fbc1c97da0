#include "backend/data/cloud_save/cloud_save_prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>
#include <string>
#include <utility>

#include "backend/core/user/user_prefs.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Pelm::CloudSave::CloudSavePrefs {
namespace {

/// Earlier versions kept one list for all players here.
constexpr std::string_view LegacySavesKey = "cloudsave_saves";

PerRun<bool> legacyCacheCleaned;

/// A player's list as it was last read or written, with the stored text that it was read from or written as. Each
/// answer of an upload adds to the list, and reading the whole list again from its text cost more than the rest of
/// taking the answer.
struct KnownList {
  std::string key;
  std::string text;
  std::vector<SaveModel> saves;
};
PerRun<std::optional<KnownList>> knownList;

void CleanLegacyCache() {
  if (!std::exchange(*legacyCacheCleaned, true)) Prefs::DeleteKey(LegacySavesKey);
}

}  // namespace

std::string UserID() { return Core::UserPrefs::UserInfoInstance().uuid; }

std::string SavesKey(std::string_view userID) {
  return fmt::format("{}cloudsave_{}_saves", Core::UserPrefs::GetKeysPrefix(), userID);
}

std::vector<SaveModel> GetSaves(std::string_view userID) {
  CleanLegacyCache();
  if (userID.empty()) return {};
  std::string key = SavesKey(userID);
  std::string text = Prefs::GetString(key, "[]");
  // What the store holds decides: it may have been written since.
  if (*knownList && (*knownList)->key == key && (*knownList)->text == text) return (*knownList)->saves;
  std::vector<SaveModel> saves = TryFromJsonText<std::vector<SaveModel>>(text).value_or(std::vector<SaveModel>());
  *knownList = KnownList{.key = std::move(key), .text = std::move(text), .saves = saves};
  return saves;
}

void SetSaves(std::string_view userID, const std::vector<SaveModel>& saves) {
  if (userID.empty()) return;
  std::string key = SavesKey(userID);
  const Json written = ToJson(saves);
  std::string text = written.Dump();
  Prefs::SetString(key, text);
  // As a read of the text would give it: without what is never stored, such as the revision.
  *knownList =
      KnownList{.key = std::move(key), .text = std::move(text), .saves = FromJson<std::vector<SaveModel>>(written)};
}

void Save(const SaveModel& save, std::string_view userID) {
  std::vector<SaveModel> saves = GetSaves(userID);
  const auto known = std::ranges::find(saves, save.key, &SaveModel::key);
  (known == saves.end() ? saves.emplace_back() : *known) = save;
  SetSaves(userID, saves);
}

std::vector<SaveModel> Saves() { return GetSaves(UserID()); }

void Save(std::string key, Json value) { Save({.key = std::move(key), .value = std::move(value)}, UserID()); }

std::optional<Json> Load(std::string_view key) {
  for (SaveModel& save : Saves()) {
    if (save.key == key) return std::move(save.value);
  }
  return std::nullopt;
}

}  // namespace Brackenhold::Pelm::CloudSave::CloudSavePrefs
