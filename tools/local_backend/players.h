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

/// Keeps the language that the player's game reported last, by its name ("Persian", as the remote configuration's
/// fetch says it) or its code ("fa", as a push registration does). Anything else is kept as no language.
void NoteLanguage(const Context& context, const std::string& uuid, std::string_view reported);
/// The code of the player's language, "en" or "fa"; empty before the game reported one.
std::string LanguageOf(const Context& context, const std::string& uuid);

}  // namespace Brackenhold::LocalBackend::Players
