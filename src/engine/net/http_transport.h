// What carries HTTP requests: the network, or a function in this process.
#pragma once

#include <fstream>
#include <memory>
#include <string_view>

#include "engine/net/http_message.h"

namespace Brackenhold::inline Engine {

enum class HttpFailure {
  // These three promise that nothing was sent, and callers resend on the strength of their wording.
  CannotResolve,
  CannotConnect,
  Handshake,

  BadRequest,
  Interrupted,
  TimedOut,
  Aborted,
  CannotStore,
};

/// One request and as much of its answer as has come. A transport fills it in; once it is done, nothing changes it.
class HttpTransfer {
 public:
  explicit HttpTransfer(HttpRequest request);

  const HttpRequest& Request() const { return _request; }
  const HttpResponse& Response() const { return _response; }
  bool IsDone() const { return _response.result != HttpResult::InProgress; }

  /// Begins the answer, or begins it anew after a redirect.
  void ReceiveStatus(int status);
  void ReceiveHeader(std::string_view name, std::string_view value);
  void ReceiveBody(std::string_view bytes);
  void Finish();
  void Fail(HttpFailure failure);

 private:
  HttpRequest _request;
  HttpResponse _response;
  std::ofstream _file;
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;

  virtual void Start(std::shared_ptr<HttpTransfer> transfer) = 0;
  /// Moves every transfer on without blocking, and lets go of those that are done, whoever ended them.
  virtual void Poll() = 0;
  /// Whether what comes for a transfer ends the platform's wait for input by itself, so that no frame need run
  /// only to look for it.
  virtual bool WakesForAnswers() const { return false; }
};

}  // namespace Brackenhold::inline Engine
