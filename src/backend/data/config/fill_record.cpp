#include "backend/data/config/fill_record.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <utility>

#include "engine/core/crypto.h"
#include "engine/storage/prefs.h"
#include "foundation/build_data/build_data.h"
#include "platform/device.h"

namespace Brackenhold::Pelm::Config {
namespace {

/// A model's defaults change with the build, and the shop's catalogue with the store it ships for.
std::string Maker() {
  return fmt::format("{}+{}@{}/{}", Platform::Device().appVersion, BuildDataUtils::GetUserBuildNumber(),
                     BuildDataUtils::Settings().LastBuildTime, static_cast<int>(Utils::GetStore()));
}

/// Empty when there is no stored copy to trust.
std::optional<std::string> DigestOfStoredCopy(const ConfigKey& key, std::string_view entry) {
  const Prefs::Value* stored = Prefs::Find(PrefsKey(key.name));
  const std::string* copy = stored ? std::get_if<std::string>(stored) : nullptr;
  if (!copy) return std::nullopt;
  return FillRecord::DigestOf(entry, *copy);
}

}  // namespace

std::string FillRecord::DigestOf(std::string_view entry, std::string_view copy) {
  // The entry's text never holds a raw NUL, so the three parts cannot run into each other.
  std::string made = Maker();
  made.append(1, '\0').append(entry).append(1, '\0').append(copy);
  return Sha256Hex(made);
}

FillRecord FillRecord::Load() {
  FillRecord record;
  Json stored = Json::TryParse(Prefs::GetString(kFillRecordKey)).value_or(Json());
  if (stored.IsObject()) record._digests = std::move(stored);
  return record;
}

bool FillRecord::Holds(const ConfigKey& key, std::string_view entry) const {
  const Json* noted = _digests.Find(key.name);
  const std::optional<std::string> digest = DigestOfStoredCopy(key, entry);
  return noted && digest && *noted == *digest;
}

void FillRecord::Note(const ConfigKey& key, std::string digest) {
  _digests.Set(key.name, std::move(digest));
  _changed = true;
}

void FillRecord::Store() const {
  if (_changed) Prefs::SetString(kFillRecordKey, _digests.Dump());
}

}  // namespace Brackenhold::Pelm::Config
