// A versioned pack of files in the backend's content storage.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"

namespace Brackenhold::Pelm::Storage {

struct StorageFile {
  std::string name;
  /// The digest and the size of the content, uncompressed.
  std::string sha256;
  std::int64_t size = 0;
  std::int64_t gzip_size = 0;

  LURBIN_JSON(name, sha256, size, gzip_size)
};

struct StoragePack {
  std::string pack;
  std::int64_t version = 0;
  /// For the caller; nothing here looks at it.
  Json meta;
  std::vector<StorageFile> files;

  void MapJson(JsonMapper& json) {
    json.Fields("pack, version, meta", pack, version, meta);
    json.Field("files", files, {.required = true});
  }
};

enum class StoragePackStatus { Found, NotModified, NotFound };

struct PackAnswer {
  StoragePackStatus status = StoragePackStatus::NotFound;
  /// Only with `Found`.
  std::optional<StoragePack> pack;
};

}  // namespace Brackenhold::Pelm::Storage
