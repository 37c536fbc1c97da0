#include "support/backend/hostile_wire.h"

#include <httplib.h>
#include <openssl/ssl.h>
#include <sys/socket.h>

#include "engine/storage/files.h"
#include "local_backend/serve/certificate.h"
#include "local_backend/serve/tls_server.h"

namespace Brackenhold::Testing {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} << 10;
/// What an endless body claims to be; it stops only when the client hangs up.
constexpr std::size_t kEndlessBytes = std::size_t{1} << 34;

/// The socket of the TLS record that this thread handled last: the one whose request its handler answers.
thread_local int socketAtHand = -1;

// OpenSSL calls this as it processes protocol messages, so the socket is noted while the request
// is being read, before the handler needs it.
void NoteSocket(int, int, int, const void*, std::size_t, SSL* ssl, void*) { socketAtHand = SSL_get_fd(ssl); }

/// Drops the connection with a reset and no answer. The socket stays the server's to close.
void Reset(int socket) {
  // Lingering for zero seconds discards unsent data and resets the connection instead of closing
  // it in order.
  const linger none{.l_onoff = 1, .l_linger = 0};
  setsockopt(socket, SOL_SOCKET, SO_LINGER, &none, sizeof(none));
  const sockaddr unspecified{.sa_family = AF_UNSPEC};
  // Connecting to an unspecified address dissolves the connection but leaves the descriptor open.
  // Closing it here would make the server close the same number a second time.
  connect(socket, &unspecified, sizeof(unspecified));
}

}  // namespace

HostileWire::HostileWire(LocalBackend::Backend& backend) {
  const LocalBackend::Certificate made = LocalBackend::Certificate::Make(backend.options.domains);
  _certificatePem = made.certificatePem;
  // The server takes file paths, so the PEM texts have to be on disk before it is built.
  Files::Write(_folder.Path() / "certificate.pem", made.certificatePem);
  Files::Write(_folder.Path() / "key.pem", made.keyPem);
  _server = std::make_unique<httplib::SSLServer>((_folder.Path() / "certificate.pem").c_str(),
                                                 (_folder.Path() / "key.pem").c_str());

  SSL_CTX_set_msg_callback(_server->ssl_context(), NoteSocket);

  const auto answer = [this, &backend](const httplib::Request& request, httplib::Response& response) {
    // Runs before the spoil check because it also counts the request and remembers its connection,
    // even when a reset follows.
    const bool keptAlive = ArrivedKeptAlive(request);
    // A reset comes before Handle, so the backend does not apply the request; the cut and endless
    // answers come after it.
    if (spoil == Spoil::ResetAll || (spoil == Spoil::ResetKeptAlive && keptAlive)) return Reset(socketAtHand);
    const HttpReply reply = backend.Handle(LocalBackend::RequestOf(request));
    response.status = reply.status;
    switch (spoil.load()) {
      case Spoil::None:
      case Spoil::ResetKeptAlive:
      case Spoil::ResetAll: response.set_content(reply.body, "application/json"); return;
      case Spoil::CutHalfway:
        // The full length is announced but only half is written, and returning false then ends the
        // transfer short.
        response.set_content_provider(reply.body.size(), "application/json",
                                      [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                        sink.write(body.data(), body.size() / 2);
                                        return false;
                                      });
        return;
      case Spoil::Endless:
        response.set_content_provider(
            kEndlessBytes, "application/json", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
              // The opening {"detail":" is 11 characters, so the first chunk is as long as the
              // others. The text it opens is not closed by any chunk.
              const std::string chunk =
                  offset == 0 ? "{\"detail\":\"" + std::string(kChunkBytes - 11, 'x') : std::string(kChunkBytes, 'x');
              if (!sink.write(chunk.data(), chunk.size())) return false;
              endlessBytesSent += chunk.size();
              return true;
            });
        return;
    }
  };
  _server->Get(".*", answer).Post(".*", answer);
  // Binding before the thread starts makes the port known here and lets a failure throw from the
  // constructor.
  _port = _server->bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("Cannot listen on 127.0.0.1");
  _listener = std::thread([this] { _server->listen_after_bind(); });
  while (!_server->is_running()) std::this_thread::yield();
}

HostileWire::~HostileWire() {
  // Stopping has to come first: the listener thread returns only when the server stops, and join
  // would wait for it.
  _server->stop();
  _listener.join();
}

bool HostileWire::ArrivedKeptAlive(const httplib::Request& request) {
  const std::scoped_lock lock(_mutex);
  ++_arrived[request.method];
  // The client's port stands for the connection: insert fails when the port was seen before, which
  // marks a second request on it.
  return !_connections.insert(request.remote_port).second;
}

int HostileWire::Arrived(const std::string& method) const {
  const std::scoped_lock lock(_mutex);
  const auto found = _arrived.find(method);
  return found == _arrived.end() ? 0 : found->second;
}

LoopbackServer HostileWire::Loopback() const { return {.port = _port, .certificatePem = _certificatePem}; }

}  // namespace Brackenhold::Testing
