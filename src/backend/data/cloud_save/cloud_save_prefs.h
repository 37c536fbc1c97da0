// The device's copy of every cloud save that a player wrote or read of their own.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backend/data/cloud_save/save_model.h"

namespace Brackenhold::Pelm::CloudSave::CloudSavePrefs {

/// The current player; empty when there is none. Nothing is kept for the empty id.
std::string UserID();
std::string SavesKey(std::string_view userID);

/// One for each key, in the order the keys first came. An unreadable list counts as empty.
std::vector<SaveModel> GetSaves(std::string_view userID);
void SetSaves(std::string_view userID, const std::vector<SaveModel>& saves);
void Save(const SaveModel& save, std::string_view userID);

// The same for the current player.
std::vector<SaveModel> Saves();
void Save(std::string key, Json value);
std::optional<Json> Load(std::string_view key);

}  // namespace Brackenhold::Pelm::CloudSave::CloudSavePrefs
