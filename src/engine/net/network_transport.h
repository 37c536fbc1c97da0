// Carries HTTP requests over the real network, with libcurl.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/net/http_transport.h"

namespace Brackenhold::inline Engine {

/// A server on this machine that stands in for a host under the reserved ".test" domain.
struct LoopbackServer {
  int port = 0;
  std::string certificatePem;  ///< The only certificate trusted for that host, and trusted for no other.
};

class NetworkTransport final : public HttpTransport {
 public:
  /// Asked at every request to a ".test" host. Without an answer the host cannot be resolved.
  using FindLoopback = std::function<std::optional<LoopbackServer>(const std::string& host)>;

  explicit NetworkTransport(FindLoopback findLoopback = {});
  ~NetworkTransport() override;

  void Start(std::shared_ptr<HttpTransfer> transfer) override;
  void Poll() override;

 private:
  class Exchange;

  FindLoopback _findLoopback;
  void* _multi = nullptr;
  std::vector<std::unique_ptr<Exchange>> _exchanges;
};

}  // namespace Brackenhold::inline Engine
