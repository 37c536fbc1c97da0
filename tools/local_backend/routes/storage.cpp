// Versioned packs of files, each stored compressed under the digest of its content.

#include <fmt/format.h>

#include <set>

#include "engine/core/crypto.h"
#include "engine/core/gzip.h"
#include "engine/core/text.h"
#include "engine/storage/files.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {
namespace {

constexpr std::size_t kMaxFiles = 64;

constexpr const char* kSchema = R"(
  CREATE TABLE IF NOT EXISTS packs (name TEXT PRIMARY KEY, version INTEGER NOT NULL, manifest TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS pack_files (
    pack TEXT NOT NULL,
    sha256 TEXT NOT NULL,
    gzipped TEXT NOT NULL,
    PRIMARY KEY (pack, sha256));
)";

HttpReply GetPack(const Call& call) {
  call.Player();
  const Json pack = call.db.Row("SELECT version, manifest FROM packs WHERE name = ?", {call.parameters.at("pack")});
  if (pack.IsNull()) throw Refusal(404, "NOT_FOUND", "Pack not found");

  const std::string tag = fmt::format("\"{}\"", pack["version"].ToString());
  const bool unchanged = call.request.headers.Find("If-None-Match") == tag;
  HttpReply reply = unchanged ? HttpReply{.status = 304} : JsonReply(Json::Parse(pack["manifest"].ToString()));
  reply.headers.Set("ETag", tag);
  return reply;
}

HttpReply GetFile(const Call& call) {
  call.Player();
  const Json file = call.db.Row("SELECT gzipped FROM pack_files WHERE pack = ? AND sha256 = ?",
                                {call.parameters.at("pack"), call.parameters.at("sha256")});
  if (file.IsNull()) throw Refusal(404, "NOT_FOUND", "File not found");
  return {.headers = {{"Content-Type", "application/gzip"}}, .body = file["gzipped"].ToString()};
}

/// The names, relative to `folder`, of the language's dictionaries and meanings.
std::set<std::string> WordFilesIn(const Path& folder, const std::string& language) {
  std::set<std::string> names;
  for (const char* part : {"words_by_language_length", "word_meanings"}) {
    std::error_code noFolder;
    for (const Path& file : std::filesystem::directory_iterator(folder / part, noFolder)) {
      const std::string name = file.filename().string();
      if (name.starts_with(language) && name.ends_with(".txt")) names.insert(fmt::format("{}/{}", part, name));
    }
  }
  return names;
}

/// Returns the file's entry for the manifest. Files of earlier versions stay, for downloads that are under way.
Json StoreFile(const Context& context, const std::string& pack, const std::string& name, const std::string& content) {
  const std::string digest = Sha256Hex(content);
  const std::string gzipped = Gzip(content);
  context.db.Execute("INSERT OR REPLACE INTO pack_files VALUES (?, ?, ?)", {pack, digest, gzipped});
  return Json::Object({{"name", name}, {"sha256", digest}, {"size", content.size()}, {"gzip_size", gzipped.size()}});
}

std::string PublishWordPack(const Context& context, const std::vector<std::string>& arguments) {
  const std::string& language = arguments[0];
  if (language != "English" && language != "Persian")
    throw Refusal(400, "INVALID", "The language is English or Persian");
  const std::string pack = "words." + Text::ToLower(language);

  const std::int64_t version = Text::ParseInt64(arguments[1]).value_or(0);
  const std::int64_t published =
      context.db.Row("SELECT version FROM packs WHERE name = ?", {pack})["version"].AsInt64().value_or(0);
  if (version <= published) throw Refusal(400, "INVALID", fmt::format("The version must be above {}", published));

  const Path folder = arguments[2];
  const std::set<std::string> names = WordFilesIn(folder, language);
  if (names.empty() || names.size() > kMaxFiles) {
    throw Refusal(400, "INVALID", fmt::format("The folder must hold 1 to {} {} word files", kMaxFiles, language));
  }

  Json files;
  for (const std::string& name : names) files.Push(StoreFile(context, pack, name, Files::Read(folder / name)));
  const Json meta = Json::Object({{"format", 1}, {"kind", "words"}, {"language", language}});
  const Json manifest = Json::Object({{"pack", pack}, {"version", version}, {"meta", meta}, {"files", files}});
  context.db.Execute("INSERT OR REPLACE INTO packs VALUES (?, ?, ?)", {pack, version, manifest});
  return fmt::format("Published {} version {} with {} files\n", pack, version, names.size());
}

}  // namespace

RouteGroup StorageRoutes() {
  return {.schema = kSchema,
          .routes = {{"GET", "/api/storage/packs/{pack}/", GetPack},
                     {"GET", "/api/storage/packs/{pack}/files/{sha256}/", GetFile}},
          .commands = {{"publish-word-pack",
                        "Publish a language's files from a folder's words_by_language_length/ and word_meanings/",
                        {"language", "version", "folder"},
                        PublishWordPack}}};
}

}  // namespace Brackenhold::LocalBackend
