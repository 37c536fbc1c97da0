#include "engine/net/in_process_transport.h"

#include "engine/core/time.h"

namespace Brackenhold::inline Engine {
namespace {

void Deliver(const HttpReply& reply, HttpTransfer& transfer) {
  if (reply.status != 0) {
    transfer.ReceiveStatus(reply.status);
    for (const auto& [name, value] : reply.headers) transfer.ReceiveHeader(name, value);
    transfer.ReceiveBody(reply.body);
  }
  if (reply.failure) {
    transfer.Fail(*reply.failure);
  } else if (!reply.hangs) {
    transfer.Finish();
  }
}

}  // namespace

void InProcessTransport::Start(std::shared_ptr<HttpTransfer> transfer) {
  HttpReply reply = _server(transfer->Request());
  const double dueAt = Time::MonotonicSeconds() + reply.delaySeconds;
  _underway.push_back({.transfer = std::move(transfer), .reply = std::move(reply), .dueAt = dueAt});
}

void InProcessTransport::Poll() {
  const double now = Time::MonotonicSeconds();
  for (const Underway& underway : _underway) {
    if (underway.dueAt <= now) Deliver(underway.reply, *underway.transfer);
  }
  std::erase_if(_underway, [now](const Underway& underway) { return underway.dueAt <= now; });
}

}  // namespace Brackenhold::inline Engine
