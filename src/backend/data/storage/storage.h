// The client of the backend's content storage. Every call fails with a `StorageException` only.
#pragma once

#include <cstdint>
#include <string>

#include "backend/core/errors/pelm_exception.h"
#include "backend/data/storage/storage_pack.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Storage {

enum class StorageOperation { Unknown, GetPack, GetFile };

class StorageException : public Core::PelmException {
 public:
  StorageException(const std::string& message, Core::PelmExceptionErrorCode code, StorageOperation operation)
      : PelmException(message, code), Operation(operation) {}

  StorageOperation Operation;
};

bool Ready();

/// `knownVersion` is the version that the caller holds, 0 for none. An unchanged pack costs no body.
Task<PackAnswer> GetPack(std::string pack, std::int64_t knownVersion);
/// The bytes as they came: still compressed, and not verified. A larger file is given more time.
Task<std::string> GetFile(std::string pack, std::string sha256, std::int64_t gzipSize);
/// The content, unpacked and verified on a worker.
Task<std::string> GetFileContent(std::string pack, StorageFile file);

}  // namespace Brackenhold::Pelm::Storage
