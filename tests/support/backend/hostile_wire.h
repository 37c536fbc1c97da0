// The backend over TLS on loopback, spoiling its answers on the wire itself: a body that stops halfway and closes
// the connection, or one that never ends.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <thread>

#include "engine/net/network_transport.h"
#include "local_backend/backend.h"
#include "temp_folder/temp_folder.h"

namespace httplib {
class SSLServer;
}

namespace Brackenhold::Testing {

class HostileWire {
 public:
  enum class Spoil { None, CutHalfway, Endless };

  explicit HostileWire(LocalBackend::Backend& backend);
  ~HostileWire();

  /// Where a `NetworkTransport` finds it, for any host.
  LoopbackServer Loopback() const;

  std::atomic<Spoil> spoil = Spoil::None;
  /// Of the bodies that never end, over all answers.
  std::atomic<std::uint64_t> endlessBytesSent = 0;

 private:
  TempFolder _folder;
  std::string _certificatePem;
  std::unique_ptr<httplib::SSLServer> _server;
  std::thread _listener;
  int _port = 0;
};

}  // namespace Brackenhold::Testing
