// The copy of a config model that the device keeps, so that the game has its tunables before any fetch.
//
//   int price = Pelm::Config::EconomyPrefs::CurrentInstance().HeartRechargePrice;
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/json.h"
#include "engine/core/per_run.h"

namespace Brackenhold::Pelm::Config {

/// Where a model comes from and how it is read.
struct ConfigKey {
  /// Its entry in the remote configs.
  std::string_view name;
  /// What the log calls it.
  std::string_view label;
  /// How the remote entry is read, and how the stored copy is.
  JsonOptions fill;
  JsonOptions stored;
  /// What the log calls an unreadable stored copy, where that differs from `label`.
  std::string_view storedLabel;

  std::string_view StoredLabel() const { return storedLabel.empty() ? label : storedLabel; }
};

/// The preference key of a stored copy.
std::string PrefsKey(std::string_view name);

namespace Detail {

/// Empty when nothing is stored.
std::string ReadStoredCopy(const ConfigKey& key);
void WriteStoredCopy(const ConfigKey& key, const std::string& text);
void ReportUnreadableCopy(const ConfigKey& key, const JsonError& error);

/// Reads a model from its entry or its stored copy. A model whose defaults are costly to make may read itself, with
/// `static Model Read(const Json&, const JsonOptions&)`, to the same result.
template <class Model>
Model ReadModel(const Json& json, const JsonOptions& options) {
  if constexpr (requires { Model::Read(json, options); }) {
    return Model::Read(json, options);
  } else {
    return FromJson<Model>(json, options);
  }
}

}  // namespace Detail

template <class Model, const ConfigKey& Key>
class ConfigCache {
 public:
  static constexpr const ConfigKey& kKey = Key;

  /// The stored copy, or the defaults when there is none that can be read. Only the first call of a run parses.
  /// The next fill changes the model in place: keep no pointer into its lists across frames.
  static const Model& CurrentInstance() {
    if (!*_instance) *_instance = Load();
    return **_instance;
  }

  static void Save(Model model) {
    const std::string text = ToJsonText(model);
    Save(std::move(model), text);
  }
  /// With the model's text made already.
  static void Save(Model model, const std::string& text) {
    Detail::WriteStoredCopy(Key, text);
    *_instance = std::move(model);
  }

  /// Makes the next read go back to the stored copy.
  static void Reset() { _instance->reset(); }

 private:
  static Model Load() {
    try {
      const std::string text = Detail::ReadStoredCopy(Key);
      if (!text.empty()) return Detail::ReadModel<Model>(Json::Parse(text), Key.stored);
    } catch (const JsonError& error) {
      Detail::ReportUnreadableCopy(Key, error);
    }
    return {};
  }

  static inline PerRun<std::optional<Model>> _instance;
};

}  // namespace Brackenhold::Pelm::Config
