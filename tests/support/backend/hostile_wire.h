// The backend over TLS on loopback, spoiling its answers on the wire itself: a body that stops halfway and closes
// the connection, one that never ends, or no answer at all, the connection reset as the request arrives.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>

#include "engine/net/network_transport.h"
#include "local_backend/backend.h"
#include "temp_folder/temp_folder.h"

namespace httplib {
class SSLServer;
struct Request;
}  // namespace httplib

namespace Brackenhold::Testing {

class HostileWire {
 public:
  enum class Spoil {
    None,
    CutHalfway,
    Endless,
    /// A request on a connection that answered one before, as when the server closes an idle one just then.
    ResetKeptAlive,
    ResetAll,
  };

  explicit HostileWire(LocalBackend::Backend& backend);
  ~HostileWire();

  /// Where a `NetworkTransport` finds it, for any host.
  LoopbackServer Loopback() const;

  std::atomic<Spoil> spoil = Spoil::None;
  /// Of the bodies that never end, over all answers.
  std::atomic<std::uint64_t> endlessBytesSent = 0;
  /// By method, the requests that arrived, answered or not.
  int Arrived(const std::string& method) const;

 private:
  TempFolder _folder;
  std::string _certificatePem;
  std::unique_ptr<httplib::SSLServer> _server;
  std::thread _listener;
  int _port = 0;

  /// Each connection by the client's port, with what arrived.
  mutable std::mutex _mutex;
  std::set<int> _connections;
  std::map<std::string, int> _arrived;
  bool ArrivedKeptAlive(const httplib::Request& request);
};

}  // namespace Brackenhold::Testing
