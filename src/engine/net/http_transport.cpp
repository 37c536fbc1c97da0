#include "engine/net/http_transport.h"

#include <fmt/format.h>

namespace Brackenhold::inline Engine {
namespace {

const char* Describe(HttpFailure failure) {
  switch (failure) {
    case HttpFailure::CannotResolve: return "Cannot resolve the host";
    case HttpFailure::CannotConnect: return "Cannot connect to the host";
    case HttpFailure::Handshake: return "SSL handshake failed";
    case HttpFailure::BadRequest: return "Not a valid web request";
    case HttpFailure::Interrupted: return "The transfer was interrupted";
    case HttpFailure::TimedOut: return "Request timeout";
    case HttpFailure::Aborted: return "Request aborted";
    case HttpFailure::CannotStore: return "The answer could not be stored";
  }
  return "";
}

}  // namespace

HttpTransfer::HttpTransfer(HttpRequest request) : _request(std::move(request)) {
  if (_request.downloadTo.empty()) return;
  _file.open(_request.downloadTo, std::ios::binary | (_request.appendToFile ? std::ios::app : std::ios::trunc));
  if (!_file) Fail(HttpFailure::CannotStore);
}

void HttpTransfer::ReceiveStatus(int status) {
  if (IsDone()) return;
  _response.status = status;
  _response.headers = {};
}

void HttpTransfer::ReceiveHeader(std::string_view name, std::string_view value) {
  if (!IsDone() && HttpHeaders::IsValid(name, value)) _response.headers.Set(name, value);
}

void HttpTransfer::ReceiveBody(std::string_view bytes) {
  if (IsDone()) return;
  if (_file.is_open()) {
    const bool kept = !_request.appendOnlyPartialContent || _response.status == 206;
    if (kept && !_file.write(bytes.data(), std::ssize(bytes)).flush()) return Fail(HttpFailure::CannotStore);
  } else {
    if (_response.body.size() + bytes.size() > _request.maxBodyBytes) return Fail(HttpFailure::CannotStore);
    _response.body += bytes;
  }
  _response.downloadedBytes += bytes.size();
}

void HttpTransfer::Finish() {
  if (IsDone()) return;
  _file.close();
  const bool refused = _response.status >= 400;
  _response.result = refused ? HttpResult::ProtocolError : HttpResult::Success;
  if (refused) _response.error = fmt::format("HTTP {}", _response.status);
}

void HttpTransfer::Fail(HttpFailure failure) {
  if (IsDone()) return;
  _file.close();
  _response.result =
      failure == HttpFailure::CannotStore ? HttpResult::DataProcessingError : HttpResult::ConnectionError;
  _response.error = Describe(failure);
}

}  // namespace Brackenhold::inline Engine
