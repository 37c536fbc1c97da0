/*
 * Creates, finds and updates player rows in the database. Lookups that need the whole row go
 * through `RowOf`, which accepts either kind of id and refuses an unknown one with 404. Properties
 * are stored as JSON text in two columns, which `MergeProperties` rewrites together and `Record`
 * parses back into objects. The language is kept in a table of its own, reduced to a code before
 * it is written.
 */
#include "local_backend/players.h"

#include <fmt/format.h>

#include "engine/core/crypto.h"
#include "engine/core/date_time.h"
#include "engine/core/encoding.h"

namespace Brackenhold::LocalBackend::Players {
namespace {

constexpr std::string_view kCodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::size_t kPublicIdLength = 8;
constexpr std::size_t kMaxPropertyBytes = 64 << 10;

// Fifteen random bytes give 30 hex digits; the fixed "4" and "a" fill the version and variant
// places to make 32.
std::string NewUuid() {
  const std::string hex = ToHex(SecureRandomBytes(15));
  return fmt::format("{}-{}-4{}-a{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 3), hex.substr(15, 3),
                     hex.substr(18));
}

std::string NewPublicId(const Context& context) {
  for (;;) {
    std::string id = SecureRandomBytes(kPublicIdLength);
    // The alphabet has 32 characters, which divides 256 evenly, so each is equally likely. The
    // cast matters because a plain `char` may be negative, which would spoil the index.
    for (char& letter : id) letter = kCodeAlphabet[static_cast<unsigned char>(letter) % kCodeAlphabet.size()];
    // Draws again until no player has the id.
    if (context.db.Row("SELECT 1 FROM players WHERE public_id = ?", {id}).IsNull()) return id;
  }
}

Json RowOf(const Context& context, const std::string& id) {
  Json row = context.db.Row("SELECT * FROM players WHERE uuid = ?1 OR public_id = ?1", {id});
  if (row.IsNull()) throw Refusal(404, "NOT_FOUND", "No such player");
  return row;
}

/// The fetch names the language, a push registration gives its code.
std::string LanguageCode(std::string_view reported) {
  if (reported == "English" || reported == "en") return "en";
  if (reported == "Persian" || reported == "fa") return "fa";
  return "";
}

}  // namespace

std::string Create(const Context& context) {
  std::string uuid = NewUuid();
  const std::string publicId = NewPublicId(context);
  // The username carries the full uuid and so differs for each player, while the display name has
  // just four characters of the public id and may repeat.
  context.db.Execute("INSERT INTO players (uuid, public_id, username, name, created_at) VALUES (?, ?, ?, ?, ?)",
                     {uuid, publicId, "player-" + uuid, "Player " + publicId.substr(0, 4),
                      DateTime::FromUnixSeconds(context.now).ToString()});
  return uuid;
}

bool Exists(const Context& context, const std::string& uuid) {
  return !context.db.Row("SELECT 1 FROM players WHERE uuid = ?", {uuid}).IsNull();
}

std::string Find(const Context& context, const std::string& id) { return RowOf(context, id)["uuid"].ToString(); }

Json Record(const Context& context, const std::string& uuid) {
  Json record = RowOf(context, uuid);
  Json properties = Json::Parse(record["properties"].ToString());
  // Set on the parsed copy and not written back; it takes the place of any country that the client
  // reported under this name.
  properties.Set("brackenhold_country_realtime", context.options.country);

  Json parties;
  for (const Party& party : kParties) parties.Push(party.ToJson());

  record.Set("bundle", properties["brackenhold_package"]);
  record.Set("current_build", properties["brackenhold_build"]);
  record.Set("country", context.options.country);
  record.Set("properties", properties);
  record.Set("custom_properties", Json::Parse(record["custom_properties"].ToString()));
  record.Set("linkable_parties", parties);
  return record;
}

void MergeProperties(const Context& context, const std::string& uuid, const Json& reported) {
  if (reported.IsNull()) return;
  if (!reported.IsObject()) throw Refusal(400, "INVALID", "\"properties\" must be an object");

  const Json row = RowOf(context, uuid);
  Json own = Json::Parse(row["properties"].ToString());
  Json custom = Json::Parse(row["custom_properties"].ToString());
  // Names are merged one by one, so stored properties missing from the report stay as they were.
  for (const auto& [name, value] : reported.Members())
    (name.starts_with("brackenhold_") ? own : custom).Set(name, value);
  // Measured on the merged result, not the report, so many small reports cannot grow past the
  // limit together. The check comes before the update, so a refusal leaves the row unchanged.
  if (own.Dump().size() + custom.Dump().size() > kMaxPropertyBytes) {
    throw Refusal(400, "INVALID", "The player's properties would be too large");
  }
  context.db.Execute("UPDATE players SET properties = ?, custom_properties = ? WHERE uuid = ?", {own, custom, uuid});
}

void NoteLanguage(const Context& context, const std::string& uuid, std::string_view reported) {
  context.db.Execute("INSERT OR REPLACE INTO player_languages VALUES (?, ?)", {uuid, LanguageCode(reported)});
}

std::string LanguageOf(const Context& context, const std::string& uuid) {
  const Json row = context.db.Row("SELECT language FROM player_languages WHERE uuid = ?", {uuid});
  return row["language"].AsString().value_or("");
}

}  // namespace Brackenhold::LocalBackend::Players
