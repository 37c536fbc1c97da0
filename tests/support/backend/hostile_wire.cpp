#include "support/backend/hostile_wire.h"

#include <httplib.h>

#include "engine/storage/files.h"
#include "local_backend/serve/certificate.h"
#include "local_backend/serve/tls_server.h"

namespace Brackenhold::Testing {
namespace {

constexpr std::size_t kChunkBytes = std::size_t{64} << 10;
/// What an endless body claims to be; it stops only when the client hangs up.
constexpr std::size_t kEndlessBytes = std::size_t{1} << 34;

}  // namespace

HostileWire::HostileWire(LocalBackend::Backend& backend) {
  const LocalBackend::Certificate made = LocalBackend::Certificate::Make(backend.options.domains);
  _certificatePem = made.certificatePem;
  Files::Write(_folder.Path() / "certificate.pem", made.certificatePem);
  Files::Write(_folder.Path() / "key.pem", made.keyPem);
  _server = std::make_unique<httplib::SSLServer>((_folder.Path() / "certificate.pem").c_str(),
                                                 (_folder.Path() / "key.pem").c_str());

  const auto answer = [this, &backend](const httplib::Request& request, httplib::Response& response) {
    const HttpReply reply = backend.Handle(LocalBackend::RequestOf(request));
    response.status = reply.status;
    switch (spoil.load()) {
      case Spoil::None: response.set_content(reply.body, "application/json"); return;
      case Spoil::CutHalfway:
        response.set_content_provider(reply.body.size(), "application/json",
                                      [body = reply.body](std::size_t, std::size_t, httplib::DataSink& sink) {
                                        sink.write(body.data(), body.size() / 2);
                                        return false;
                                      });
        return;
      case Spoil::Endless:
        response.set_content_provider(
            kEndlessBytes, "application/json", [this](std::size_t offset, std::size_t, httplib::DataSink& sink) {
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
  _port = _server->bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("Cannot listen on 127.0.0.1");
  _listener = std::thread([this] { _server->listen_after_bind(); });
  while (!_server->is_running()) std::this_thread::yield();
}

HostileWire::~HostileWire() {
  _server->stop();
  _listener.join();
}

LoopbackServer HostileWire::Loopback() const { return {.port = _port, .certificatePem = _certificatePem}; }

}  // namespace Brackenhold::Testing
