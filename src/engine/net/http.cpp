/*
 * Keeps the open calls of a run in a list and moves them along once a frame. Making an `HttpCall`
 * only adds it to the list; `SendRequests` hands it to the transport, and `ReceiveAnswers` removes
 * it once done and resumes those who wait. The caller and the list share one `HttpTransfer`, which
 * holds the request, the answer and the failure. Failures from any side end up there, so they
 * reach the caller on the same path as an answer.
 */
#include "engine/net/http.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/core/service.h"
#include "engine/core/time.h"
#include "engine/net/http_transport.h"
#include "engine/net/url.h"

namespace Brackenhold::inline Engine {
namespace {

struct OpenCall {
  std::shared_ptr<HttpTransfer> transfer;
  TaskSource<> done;
  double deadline = std::numeric_limits<double>::infinity();
  bool sent = false;
};

struct Client {
  std::vector<OpenCall> calls;
  bool online = true;
};

PerRun<Client> client;

bool IsWebRequest(const HttpRequest& request) {
  const std::optional<Url> url = Url::Parse(request.url);
  // The method must be capital letters only: "GET" passes, while "get" or one with a space or line
  // break is refused before it reaches the transport.
  return url && url->IsWeb() && !request.method.empty() &&
         request.method.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") == std::string::npos;
}

void Start(const std::shared_ptr<HttpTransfer>& transfer) {
  if (!IsWebRequest(transfer->Request())) return transfer->Fail(HttpFailure::BadRequest);
  if (!Http::IsReachable()) return transfer->Fail(HttpFailure::CannotResolve);
  Service<HttpTransport>().Start(transfer);
}

}  // namespace

HttpCall::HttpCall(HttpRequest request) : _transfer(std::make_shared<HttpTransfer>(std::move(request))) {
  OpenCall call{.transfer = _transfer};
  if (const double limit = _transfer->Request().timeoutSeconds; limit > 0) {
    // Counted from the making of the call, so the wait for the frame's end is part of the limit.
    // With no limit the deadline stays infinite.
    call.deadline = Time::MonotonicSeconds() + limit;
  }
  _done = call.done.GetTask();
  client->calls.push_back(std::move(call));
}

const HttpResponse& HttpCall::Response() const { return _transfer->Response(); }
bool HttpCall::IsDone() const { return _transfer->IsDone(); }
void HttpCall::Abort() const { _transfer->Fail(HttpFailure::Aborted); }

Task<HttpResponse> Http::Send(HttpRequest request, CancellationToken token) {
  const HttpCall call(std::move(request));
  // Declared after `call`, so it is destroyed first: the handler registered with it refers to
  // `call`.
  const Object whileWaiting;
  token.OnCanceled({&whileWaiting, [&call] { call.Abort(); }});
  co_await call.Done();
  co_return call.Response();
}

bool Http::IsReachable() { return client->online && FindService<HttpTransport>(); }

void Http::SetOnline(bool online) {
  client->online = online;
  if (online) return;
  for (const OpenCall& call : client->calls) {
    // A call not yet sent is left alone. `Start` fails it at the frame's end if the device is
    // still offline then.
    if (call.sent) call.transfer->Fail(HttpFailure::Interrupted);
  }
}

bool Http::ReceiveAnswers() {
  if (auto* transport = FindService<HttpTransport>()) transport->Poll();

  // Set apart first, since those who wait may make new calls.
  std::vector<TaskSource<>> ended;
  std::erase_if(client->calls, [&, now = Time::MonotonicSeconds()](const OpenCall& call) {
    // Comes after the poll, so an answer that arrived whole beats a deadline passed in the same
    // frame. Failing before the check below lets a timed-out call end in this very pass.
    if (now >= call.deadline) call.transfer->Fail(HttpFailure::TimedOut);
    if (call.transfer->IsDone()) ended.push_back(call.done);
    return call.transfer->IsDone();
  });
  for (const TaskSource<>& done : ended) done.SetResult();
  return !ended.empty();
}

bool Http::HasOpenCalls() {
  const auto* transport = FindService<HttpTransport>();
  const bool answersWake = transport && transport->WakesForAnswers();
  // A call not yet sent, or ended here and not yet told, needs the next frame whatever carries it.
  return std::ranges::any_of(client->calls, [answersWake](const OpenCall& call) {
    return !answersWake || !call.sent || call.transfer->IsDone();
  });
}

bool Http::HasCallsUnderWay() { return !client->calls.empty(); }

double Http::SecondsUntilATimeLimit() {
  double nearest = std::numeric_limits<double>::infinity();
  for (const OpenCall& call : client->calls) nearest = std::min(nearest, call.deadline);
  // A deadline already passed gives 0, not a negative wait.
  return std::max(nearest - Time::MonotonicSeconds(), 0.0);
}

void Http::SendRequests() {
  for (OpenCall& call : client->calls) {
    // Marks the call as sent even when it was aborted before the frame's end; such a call never
    // reaches the transport, and no call starts twice.
    if (!std::exchange(call.sent, true) && !call.transfer->IsDone()) Start(call.transfer);
  }
}

}  // namespace Brackenhold::inline Engine
