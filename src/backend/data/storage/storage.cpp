/*
 * Fetches pack manifests and pack files from the backend and reports each failure with the
 * operation it belongs to. The public calls check their names, then go through Send, which checks
 * readiness and converts exceptions, and judge the status of the response themselves. The rules
 * for names, paths and verification come from StorageProtocol. GetFileContent builds on GetFile
 * and adds the unpacking.
 */
#include "backend/data/storage/storage.h"

#include <fmt/format.h>

#include "backend/core/data_utils.h"
#include "backend/core/errors/error_body.h"
#include "backend/core/pelm_services.h"
#include "backend/core/user/user_prefs.h"
#include "backend/data/storage/storage_protocol.h"
#include "engine/core/workers.h"

namespace Brackenhold::Pelm::Storage {
namespace {

using enum Core::PelmExceptionErrorCode;

void EnsureReady(StorageOperation operation) {
  if (!Core::PelmServices::Ready()) {
    throw StorageException("PelmServices is not initialized. Cannot use storage.", NotReady, operation);
  }
}

Task<HttpResponse> Send(Core::ApiRequest request, StorageOperation operation) {
  // Outside the try block, so that its exception is not caught and wrapped a second time.
  EnsureReady(operation);
  try {
    co_return Core::RequireWholeAnswer(co_await Core::DataUtils::Send(std::move(request)));
  } catch (const Core::PelmException& error) {
    // Keeps the message and the code, and adds only the operation.
    throw StorageException(error.what(), error.ErrorCode, operation);
  } catch (const std::exception& error) {
    throw StorageException(fmt::format("Unexpected error while calling storage: {}", error.what()), TransportError,
                           operation);
  }
}

/// For a whole answer that the operation cannot use.
StorageException Failure(const HttpResponse& response, StorageOperation operation) {
  return {fmt::format("Storage request failed ({}): {}", response.status, Core::ErrorBody::ForMessage(response.body)),
          Core::StandardErrorCode(response.status, /*mapsNotFound=*/true), operation};
}

}  // namespace

bool Ready() { return Core::PelmServices::Ready(); }

Task<PackAnswer> GetPack(std::string pack, std::int64_t knownVersion) {
  constexpr auto kOperation = StorageOperation::GetPack;
  // Checked before the name becomes part of the route, so a bad one never reaches the network.
  if (!StorageProtocol::IsPackName(pack))
    throw StorageException("Not a pack name: " + pack, InvalidRequest, kOperation);

  Core::ApiRequest request{.route = "/" + StorageProtocol::PackPath(pack)};
  // Version 7 is sent as "7" with its quotes, and a 304 then means that the caller's copy is
  // current. With 0 there is no header, so the request is unconditional.
  if (knownVersion > 0) request.headers.Set("If-None-Match", StorageProtocol::ETag(knownVersion));
  const HttpResponse response = co_await Send(std::move(request), kOperation);

  std::optional<PackAnswer> answer = StorageProtocol::ParsePack(response.status, response.body, pack);
  // No answer means either an unusable status or a 200 whose manifest is unsound, so the message
  // may well name status 200.
  if (!answer) throw Failure(response, kOperation);
  co_return std::move(*answer);
}

Task<std::string> GetFile(std::string pack, std::string sha256, std::int64_t gzipSize) {
  constexpr auto kOperation = StorageOperation::GetFile;
  if (!StorageProtocol::IsPackName(pack) || !StorageProtocol::IsSha256(sha256)) {
    throw StorageException(fmt::format("Not a pack file: {}/{}", pack, sha256), InvalidRequest, kOperation);
  }

  const int timeout = StorageProtocol::FileTimeoutSeconds(Core::UserPrefs::RequestTimeout(), gzipSize);
  HttpResponse response = co_await Send({.route = "/" + StorageProtocol::FilePath(pack, sha256),
                                         .headers = {{"Accept", "*/*"}},
                                         .timeoutSeconds = timeout,
                                         // A file is held to its declared size and digest once it is whole.
                                         .maxAnswerBytes = HttpRequest::kMaxBodyInMemory},
                                        kOperation);
  // Other success codes are refused too: a 204 or 206 would not bring the whole file.
  if (response.status != 200) throw Failure(response, kOperation);
  co_return std::move(response.body);
}

Task<std::string> GetFileContent(std::string pack, StorageFile file) {
  // `pack` and `file` are copied, not moved, because the worker and the error message below still
  // need them.
  std::string bytes = co_await GetFile(pack, file.sha256, file.gzip_size);
  std::optional<std::string> content =
      co_await RunOnWorker([file, gzipped = std::move(bytes)] { return StorageProtocol::Unpack(file, gzipped); });
  // Damaged gzip data, a wrong size and a wrong digest all end here alike.
  if (!content) {
    throw StorageException(fmt::format("{}/{} does not match its size and sha256", pack, file.name), InvalidResponse,
                           StorageOperation::GetFile);
  }
  co_return std::move(*content);
}

}  // namespace Brackenhold::Pelm::Storage
