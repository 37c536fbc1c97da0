/*
 * Registers the game's HTTP transport with a lookup that reads a local server's port and
 * certificate afresh from the backend folder at each call, so a server started later can still be
 * found.
 */
#include "platform/desktop/network.h"

#include <cstdlib>

#include "engine/core/service.h"
#include "engine/net/network_transport.h"
#include "engine/storage/files.h"

namespace Brackenhold::Platform::Desktop {
namespace {

std::optional<LoopbackServer> FindLocalBackend(const Path& folder) {
  const auto port = Files::TryRead(folder / "port");
  const auto certificate = Files::TryRead(folder / "certificate.pem");
  // One file without the other counts as no server.
  if (!port || !certificate) return std::nullopt;
  return LoopbackServer{.port = static_cast<int>(std::strtol(port->c_str(), nullptr, 10)),
                        .certificatePem = *certificate};
}

}  // namespace

void ConnectToNetwork(const Path& backendFolder) {
  Provide<HttpTransport>(std::make_shared<NetworkTransport>(
      [backendFolder](const std::string&) { return FindLocalBackend(backendFolder); }));
}

}  // namespace Brackenhold::Platform::Desktop
