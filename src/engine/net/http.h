// The HTTP client. A request leaves at the end of the frame that made it, after that frame's saves.
#pragma once

#include <memory>

#include "engine/core/task.h"
#include "engine/net/http_message.h"

namespace Brackenhold::inline Engine {

class HttpTransfer;

/// A request under way, for callers that watch its progress or abort it. Copies share it, and it goes on when all
/// are dropped.
class HttpCall {
 public:
  explicit HttpCall(HttpRequest request);

  /// As much of the answer as has come.
  const HttpResponse& Response() const;
  bool IsDone() const;
  /// Ends when the call does, in whatever way; never fails.
  Task<> Done() const { return _done; }

  /// The call is done at once, unless it was already; those who wait for it go on in the next frame.
  void Abort() const;

 private:
  std::shared_ptr<HttpTransfer> _transfer;
  Task<> _done;
};

/// Requests go through the run's `HttpTransport` service. Without one the device is offline.
namespace Http {

/// Never throws: a failure, also the abort that `token` causes, is in the response.
Task<HttpResponse> Send(HttpRequest request, CancellationToken token = {});

bool IsReachable();
/// Going offline also breaks the calls under way.
void SetOnline(bool online);

/// For the runtime: at a frame's start, and at its very end. Whether a call ended.
bool ReceiveAnswers();
void SendRequests();
/// Whether a call needs frames to go on: its answer comes only by polling the transport, unless the transport
/// wakes the platform's wait for it.
bool HasOpenCalls();
/// Whether a call is under way: sent or not, until its caller has its answer.
bool HasCallsUnderWay();
/// Real seconds until the nearest time limit of a call ends it: infinite when no call has one.
double SecondsUntilATimeLimit();

}  // namespace Http
}  // namespace Brackenhold::inline Engine
