#include "backend/data/cloud_save/cloud_save_prefs.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

#include "backend/core/user/user_prefs.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Pelm::CloudSave::CloudSavePrefs {
namespace {

/// Earlier versions kept one list for all players here.
constexpr std::string_view LegacySavesKey = "cloudsave_saves";

PerRun<bool> legacyCacheCleaned;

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
  return TryFromJsonText<std::vector<SaveModel>>(Prefs::GetString(SavesKey(userID), "[]"))
      .value_or(std::vector<SaveModel>());
}

void SetSaves(std::string_view userID, const std::vector<SaveModel>& saves) {
  if (!userID.empty()) Prefs::SetString(SavesKey(userID), ToJsonText(saves));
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
