// The players' records, which most routes need. A table that belongs to a player should say
// "REFERENCES players ON DELETE CASCADE".
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "local_backend/call.h"

namespace Brackenhold::LocalBackend::Players {

/// An outside service whose accounts can be linked.
struct Party {
  std::string_view id;
  std::string_view name;

  Json ToJson() const { return Json::Object({{"id", id}, {"party", name}}); }
};

inline constexpr std::array kParties = {Party{"party-google", "google"}, Party{"party-apple", "apple"}};

/// Returns the new player's uuid.
std::string Create(const Context& context);
bool Exists(const Context& context, const std::string& uuid);
/// The uuid of the player with that uuid or public id, for operator commands. Refuses with 404.
std::string Find(const Context& context, const std::string& id);

/// The whole record, as its owner sees it. Refuses with 404.
Json Record(const Context& context, const std::string& uuid);
/// Merges reported properties in: the client's own into "properties", all others into "custom_properties".
void MergeProperties(const Context& context, const std::string& uuid, const Json& reported);

}  // namespace Brackenhold::LocalBackend::Players
