#include "local_backend/serve/tls_server.h"

#include <httplib.h>

#include "engine/storage/files.h"
#include "local_backend/serve/certificate.h"

namespace Brackenhold::LocalBackend {
namespace {

/// An idle connection holds a thread, and delays the end by as much.
constexpr int kKeepAliveSeconds = 1;

std::unique_ptr<httplib::SSLServer> MakeServer(const Options& options) {
  const Path certificateFile = options.folder / "certificate.pem";
  const Path keyFile = options.folder / "key.pem";
  if (!std::filesystem::exists(certificateFile) || !std::filesystem::exists(keyFile)) {
    const Certificate made = Certificate::Make(options.domains);
    Files::Write(keyFile, made.keyPem);
    Files::Write(certificateFile, made.certificatePem);
  }
  auto server = std::make_unique<httplib::SSLServer>(certificateFile.c_str(), keyFile.c_str());
  if (!server->is_valid()) throw std::runtime_error("Cannot use " + certificateFile.string());
  return server;
}

void Fill(httplib::Response& response, HttpReply reply) {
  response.status = reply.status;
  for (const auto& [name, value] : reply.headers) response.set_header(name, value);
  response.body = std::move(reply.body);
}

/// How often a held answer is asked for again: the pushes that it waits for may come from another process on the
/// folder, which tells this one nothing.
constexpr auto kHoldStep = std::chrono::milliseconds(200);

/// How long a hang holds its connection (and a thread of the server) at most.
constexpr auto kLongestHang = std::chrono::minutes(5);

/// A reply that fails or hangs (a fault switch's) cannot be sent as an answer: the connection is cut instead, after
/// the headers of an answer that promises a body, or, for a hang, held open without a byte until the server stops.
void Cut(httplib::Response& response, const HttpReply& reply, const std::atomic<bool>& stopping) {
  response.status = 200;
  const auto until = std::chrono::steady_clock::now() + (reply.hangs ? kLongestHang : std::chrono::minutes(0));
  response.set_content_provider(1, "application/json",
                                [until, &stopping](std::size_t, std::size_t, httplib::DataSink&) {
                                  while (!stopping && std::chrono::steady_clock::now() < until)
                                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                                  return false;
                                });
}

/// What the HTTP layer refuses by itself gets the usual error body too.
void ExplainError(const httplib::Request&, httplib::Response& response) {
  if (response.body.empty())
    Fill(response, Refusal(response.status, "BAD_REQUEST", "The request cannot be read").reply);
}

}  // namespace

HttpRequest RequestOf(const httplib::Request& received) {
  HttpRequest request{.method = received.method,
                      .url = "https://" + received.get_header_value("Host") + received.target,
                      .body = received.body};
  for (const auto& [name, value] : received.headers) {
    if (HttpHeaders::IsValid(name, value)) request.headers.Set(name, value);
  }
  return request;
}

TlsServer::TlsServer(Backend& backend)
    : _portFile(backend.options.folder / "port"), _server(MakeServer(backend.options)) {
  const auto answer = [&backend, this](const httplib::Request& request, httplib::Response& response) {
    const HttpRequest asked = RequestOf(request);
    HttpReply reply = backend.Handle(asked);
    const auto heldUntil = std::chrono::steady_clock::now() + std::chrono::duration<double>(reply.holdSeconds);
    while (reply.holdSeconds > 0 && !_stopping && std::chrono::steady_clock::now() < heldUntil) {
      std::this_thread::sleep_for(kHoldStep);
      reply = backend.Handle(asked);
    }
    reply.failure || reply.hangs ? Cut(response, reply, _stopping) : Fill(response, std::move(reply));
  };
  _server->Get(".*", answer).Post(".*", answer).Put(".*", answer).Patch(".*", answer).Delete(".*", answer);
  _server->set_error_handler(httplib::Server::Handler(ExplainError));
  _server->set_payload_max_length(Backend::kMaxBodyBytes);
  _server->set_keep_alive_timeout(kKeepAliveSeconds);
  _server->set_tcp_nodelay(true);

  _port = _server->bind_to_any_port("127.0.0.1");
  if (_port <= 0) throw std::runtime_error("Cannot listen on 127.0.0.1");
  Files::Write(_portFile, std::to_string(_port));
  _listener = std::thread([this] { _server->listen_after_bind(); });
  while (!_server->is_running()) std::this_thread::yield();  // A stop before this would be lost.
}

TlsServer::~TlsServer() {
  std::error_code ignored;
  std::filesystem::remove(_portFile, ignored);
  _stopping = true;
  _server->stop();
  _listener.join();
}

}  // namespace Brackenhold::LocalBackend
