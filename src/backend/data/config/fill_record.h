// What each stored config model was made from, so that a fill leaves alone a model whose entry in the answer, the
// build that read it and the stored copy it made are all as they were.
#pragma once

#include <string>
#include <string_view>

#include "backend/data/config/config_cache.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::Pelm::Config {

/// The record's preference key, apart from the stored copies' own.
inline constexpr std::string_view kFillRecordKey = "BH_ConfigFill_MadeFrom";

/// By model: a digest of the build, the entry's text and the stored copy's text.
class FillRecord {
 public:
  /// The stored record. One that cannot be read holds nothing, and every model is then made again.
  static FillRecord Load();

  /// Whether this build made the stored copy of `key`, as it stands, from `entry`: the entry's text, or empty for
  /// an answer without remote configs.
  bool Holds(const ConfigKey& key, std::string_view entry) const;
  /// What `Note` keeps for a stored copy with the text `copy`, made from `entry`.
  static std::string DigestOf(std::string_view entry, std::string_view copy);
  /// After the stored copy of `key` was made, with the digest of its entry and its text.
  void Note(const ConfigKey& key, std::string digest);
  /// Writes the record, if a model was made.
  void Store() const;

 private:
  Json _digests = Json::Object();
  bool _changed = false;
};

}  // namespace Brackenhold::Pelm::Config
