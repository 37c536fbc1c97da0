// Carries HTTP requests over the real network, with libcurl.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/http_transport.h"

namespace Brackenhold::inline Engine {

/// A server on this machine that stands in for a host under the reserved ".test" domain.
struct LoopbackServer {
  int port = 0;
  std::string certificatePem;  ///< The only certificate trusted for that host, and trusted for no other.
};

/// Connects, shakes hands and moves the bytes on a thread of its own, so that none of it takes from a frame. What
/// comes back reaches each transfer on the main thread, in `Poll`, in the order it came.
class NetworkTransport final : public HttpTransport {
 public:
  /// Asked at every request to a ".test" host. Without an answer the host cannot be resolved.
  using FindLoopback = std::function<std::optional<LoopbackServer>(const std::string& host)>;

  explicit NetworkTransport(FindLoopback findLoopback = {});
  ~NetworkTransport() override;

  void Start(std::shared_ptr<HttpTransfer> transfer) override;
  void Poll() override;
  bool WakesForAnswers() const override { return true; }

 private:
  class Exchange;
  class NetworkThread;

  FindLoopback _findLoopback;
  /// The transfers handed to the network thread, by their exchange's number.
  std::map<int, std::shared_ptr<HttpTransfer>> _underway;
  int _lastNumber = 0;
  std::unique_ptr<NetworkThread> _thread;
};

}  // namespace Brackenhold::inline Engine
