/*
 * Loads each section from its shipped file on first use, keeps it in memory, and merges overrides
 * into that copy, so later reads see them.
 */
#include "engine/storage/settings.h"

#include <map>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/storage/files.h"

namespace Brackenhold::inline Engine::Settings {
namespace {

PerRun<std::map<std::string, Json, std::less<>>> sections;

Json& Load(std::string_view name) {
  if (const auto found = sections->find(name); found != sections->end()) return found->second;
  const auto text = Files::TryRead(Files::Shipped(fmt::format("settings/{}.json", name)));
  // A section without a readable file is kept as null, so the disk is not asked again. References
  // into the map stay good while other sections load.
  return sections->emplace(name, text ? Json::Parse(*text) : Json()).first->second;
}

// Laying {"a": {"x": 5}} over {"a": {"x": 1, "y": 2}} gives {"a": {"x": 5, "y": 2}}. Arrays are
// replaced whole.
void Merge(Json& target, const Json& entries) {
  if (!target.IsObject() || !entries.IsObject()) {
    target = entries;
    return;
  }
  for (const auto& [name, value] : entries.Members()) {
    if (Json* held = target.Find(name)) {
      Merge(*held, value);
    } else {
      target.Set(name, value);
    }
  }
}

}  // namespace

const Json& Section(std::string_view name) { return Load(name); }

void Override(std::string_view section, const Json& entries) { Merge(Load(section), entries); }

void OverrideFromFile(const Path& file) {
  const auto text = Files::TryRead(file);
  if (!text) return;
  // Text that does not parse becomes null and so meets the same check as JSON of the wrong type.
  const Json overrides = Json::TryParse(*text).value_or(Json());
  if (!overrides.IsObject()) Log::Error("{} is not a JSON object and is ignored", file.string());
  for (const auto& [section, entries] : overrides.Members()) Override(section, entries);
}

}  // namespace Brackenhold::inline Engine::Settings
