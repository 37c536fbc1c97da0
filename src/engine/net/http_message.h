// What an HTTP request and its answer hold.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Brackenhold::inline Engine {

/// Names compare without regard to case.
class HttpHeaders {
 public:
  using Header = std::pair<std::string, std::string>;

  HttpHeaders() = default;
  HttpHeaders(std::initializer_list<Header> headers);

  /// False for a name or value that could break out of its line.
  static bool IsValid(std::string_view name, std::string_view value);

  /// Replaces a header of the same name. Throws `std::invalid_argument` for one that is not valid.
  void Set(std::string_view name, std::string_view value);
  std::optional<std::string> Find(std::string_view name) const;

  auto begin() const { return _headers.begin(); }
  auto end() const { return _headers.end(); }

 private:
  std::vector<Header> _headers;
};

struct HttpRequest {
  static constexpr std::size_t kMaxBodyInMemory = std::size_t{64} << 20;

  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::string body;
  /// Real seconds for the whole exchange; 0 is no limit.
  double timeoutSeconds = 0;
  /// The most of an answer's body that is kept in memory; more fails the call as one that could not be kept.
  std::size_t maxBodyBytes = kMaxBodyInMemory;
  /// When set, the answer's body goes into this file instead of memory. The file is closed when the call is done,
  /// and keeps what arrived when the call fails or is aborted.
  std::filesystem::path downloadTo;
  bool appendToFile = false;
  /// With `appendToFile`, for a resumed download: only a body of partial content (206) is appended, and any other
  /// answer's body is counted but not written, so that the file never holds the whole resource after its first part.
  bool appendOnlyPartialContent = false;
};

enum class HttpResult {
  InProgress,
  Success,
  ConnectionError,      ///< No whole answer came; also after an abort or a time-out.
  ProtocolError,        ///< A whole answer with a status of 400 or more.
  DataProcessingError,  ///< The body could not be kept.
};

struct HttpResponse {
  /// A whole answer with a status from 200 to 299.
  bool IsOk() const { return result == HttpResult::Success && status >= 200 && status <= 299; }

  HttpResult result = HttpResult::InProgress;
  int status = 0;  ///< 0 until an answer begins.
  HttpHeaders headers;
  std::string body;  ///< As it was sent: gzip is not unpacked.
  std::uint64_t downloadedBytes = 0;
  std::string error;
};

}  // namespace Brackenhold::inline Engine
