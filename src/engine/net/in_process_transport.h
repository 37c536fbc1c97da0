// Hands HTTP requests to a function and plays its answers back on the engine's clock, for tests and the driver.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http_transport.h"

namespace Brackenhold::inline Engine {

/// What the far side does with a request.
struct HttpReply {
  static HttpReply Failing(HttpFailure failure) { return {.status = 0, .failure = failure}; }
  static HttpReply Hanging() { return {.status = 0, .hangs = true}; }

  int status = 200;  ///< 0 sends nothing back.
  HttpHeaders headers;
  std::string body;
  double delaySeconds = 0;  ///< Even with none, the answer comes in the next frame.
  /// After whatever was sent back, the transfer fails or stays open instead of ending well.
  std::optional<HttpFailure> failure;
  bool hangs = false;
  /// An answer with nothing in it yet, such as an empty outbox, which a backend serving over the network holds for up
  /// to this many seconds, asking again, until it has something: the caller waits meanwhile without asking again and
  /// again. In the process it comes at once.
  double holdSeconds = 0;
};

class InProcessTransport final : public HttpTransport {
 public:
  using Server = std::function<HttpReply(const HttpRequest&)>;

  explicit InProcessTransport(Server server) : _server(std::move(server)) {}

  void Start(std::shared_ptr<HttpTransfer> transfer) override;
  void Poll() override;

 private:
  struct Underway {
    std::shared_ptr<HttpTransfer> transfer;
    HttpReply reply;
    double dueAt = 0;
  };

  Server _server;
  std::vector<Underway> _underway;
};

}  // namespace Brackenhold::inline Engine
