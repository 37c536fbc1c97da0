/*
 * Holds the checks and calculations of content storage, apart from any request. Manifests pass
 * through ParsePack and Parse, which reject a whole manifest for one bad entry, and downloaded
 * bytes pass through Unpack. Failures come back as an empty optional, which the caller turns into
 * its own error.
 */
#include "backend/data/storage/storage_protocol.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

#include "engine/core/crypto.h"
#include "engine/core/gzip.h"
#include "engine/core/regex.h"
#include "engine/core/text.h"

namespace Brackenhold::Pelm::Storage::StorageProtocol {

bool IsPackName(std::string_view pack) {
  // The pattern has no slash, so a pack name stays a single path segment, and it cannot start with
  // a dot.
  static const Regex kPackName("[a-z0-9][a-z0-9_.-]{0,63}");
  return kPackName.Matches(pack);
}

bool IsSha256(std::string_view text) {
  static const Regex kSha256("[0-9a-f]{64}");
  return kSha256.Matches(text);
}

bool IsFileName(std::string_view name) {
  static const Regex kFileName("[A-Za-z0-9_-][A-Za-z0-9_./-]{0,199}");
  // The pattern alone would admit "a/../b" and "a//b"; splitting at the slashes exposes the ".."
  // and the empty part.
  const auto isNoStepDown = [](const std::string& part) { return part.empty() || part == "." || part == ".."; };
  return kFileName.Matches(name) && std::ranges::none_of(Text::Split(name, "/"), isNoStepDown);
}

std::string PackPath(std::string_view pack) { return fmt::format("storage/packs/{}/", pack); }

std::string FilePath(std::string_view pack, std::string_view sha256) {
  return fmt::format("{}files/{}/", PackPath(pack), sha256);
}

std::string ETag(std::int64_t version) { return fmt::format("\"{}\"", version); }

int FileTimeoutSeconds(int requestTimeout, std::int64_t gzipSize) {
  // Rounds up to whole seconds: 32768 bytes add 1, 32769 add 2. With a request timeout of 10, a
  // file of 100000 bytes gets 10 + 4 = 14 seconds. The sum stays 64 bits wide until it is capped,
  // so a huge size cannot overflow the int.
  const std::int64_t transfer = gzipSize < 1 ? 0 : (gzipSize - 1) / SlowestBytesPerSecond + 1;
  return static_cast<int>(std::min<std::int64_t>(std::max(requestTimeout, 1) + transfer, MaxFileTimeoutSeconds));
}

std::optional<StoragePack> Parse(std::string_view json) {
  std::optional<StoragePack> pack = TryFromJsonText<StoragePack>(json);
  if (!pack || !IsPackName(pack->pack) || pack->version <= 0 || pack->files.size() > MaxFiles) return std::nullopt;

  std::set<std::string> names;
  for (const StorageFile& file : pack->files) {
    // The content may be empty, but its gzip form may not, since even that has a header.
    const bool sound = IsFileName(file.name) && IsSha256(file.sha256) && file.size >= 0 && file.gzip_size > 0;
    // The insertion fails for a name that was already listed, so names are unique within a pack.
    if (!sound || !names.insert(file.name).second) return std::nullopt;
  }
  return pack;
}

std::optional<PackAnswer> ParsePack(int status, std::string_view body, std::string_view pack) {
  if (status == 304) return PackAnswer{.status = StoragePackStatus::NotModified};
  // A 404 with any other body, such as one for an unknown route, is no statement about the pack
  // and gives no answer.
  if (status == 404 && IsPackNotFound(body)) return PackAnswer{.status = StoragePackStatus::NotFound};
  if (status != 200) return std::nullopt;

  std::optional<StoragePack> manifest = Parse(body);
  if (!manifest || manifest->pack != pack) return std::nullopt;
  return PackAnswer{.status = StoragePackStatus::Found, .pack = std::move(manifest)};
}

bool IsPackNotFound(std::string_view body) {
  return Json::TryParse(body).value_or(Json())["detail"] == "Pack not found";
}

std::optional<std::string> Unpack(const StorageFile& file, std::string_view gzipped) {
  // A negative size must be stopped before the cast below, which would make it an enormous limit.
  if (!IsSha256(file.sha256) || file.size < 0) return std::nullopt;
  try {
    std::string content = Gunzip(gzipped, static_cast<std::size_t>(file.size));
    if (std::ssize(content) != file.size || Sha256Hex(content) != file.sha256) return std::nullopt;
    return content;
  } catch (const GzipError&) {
    return std::nullopt;
  }
}

}  // namespace Brackenhold::Pelm::Storage::StorageProtocol
