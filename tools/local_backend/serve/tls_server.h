// Serves a backend over TLS on a free port of 127.0.0.1.
#pragma once

#include <atomic>
#include <memory>
#include <thread>

#include "local_backend/backend.h"

namespace httplib {
class SSLServer;
struct Request;
}  // namespace httplib

namespace Brackenhold::LocalBackend {

/// A request as the backend takes it.
HttpRequest RequestOf(const httplib::Request& received);

/// While it lives, the files "port" and "certificate.pem" in the backend's folder tell the game where it is.
class TlsServer {
 public:
  /// Makes the certificate at the first start. Throws when it cannot listen.
  explicit TlsServer(Backend& backend);
  ~TlsServer();

  int Port() const { return _port; }

 private:
  std::filesystem::path _portFile;
  std::unique_ptr<httplib::SSLServer> _server;
  std::thread _listener;
  /// Ends the hangs of the fault switches, which hold the server's threads.
  std::atomic<bool> _stopping = false;
  int _port = 0;
};

}  // namespace Brackenhold::LocalBackend
