// The local backend inside a test: it records what it is asked and misbehaves on request.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "local_backend/backend.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Testing {

/// Answers a request in the backend's place.
using Fault = std::function<HttpReply(const HttpRequest& request, LocalBackend::Backend& backend)>;

namespace Faults {

// The request is not applied.
Fault Refuse();
Fault Hang();
Fault Answer(int status, std::string body, HttpHeaders headers = {{"Content-Type", "application/json"}});

// The request is applied.
Fault DropAnswer();
Fault AnswerLate(double seconds);

}  // namespace Faults

/// Wherever a `match` is asked for, it is any piece of "METHOD url", such as "/register/" or "POST".
class TestBackend {
 public:
  static constexpr int kAlways = std::numeric_limits<int>::max();

  struct Exchange {
    HttpRequest request;
    HttpReply reply;
    double at = 0;  ///< Monotonic seconds.
  };

  /// A player on some other device.
  struct Player {
    std::string uuid;
    std::string publicId;
    std::string accessToken;
    std::string refreshToken;
  };

  explicit TestBackend(std::shared_ptr<IClock> clock);

  /// Makes this the running app's network. Call it in every run.
  void Connect();
  void Inject(std::string match, Fault fault, int times = 1);
  void ClearFaults() { _faults.clear(); }

  /// What the app sent, over all runs.
  std::vector<Exchange> Seen(std::string_view match = {}) const;
  int Count(std::string_view match = {}) const { return static_cast<int>(Seen(match).size()); }

  /// These go straight to the backend, unrecorded. `route` follows "/api".
  Player RegisterPlayer();
  /// A new access token for a player whose last one may have expired.
  void Renew(Player& player);
  HttpReply Ask(const Player& player, std::string method, std::string_view route, const Json& body = Json());

  LocalBackend::Backend& Server() { return _server; }

 private:
  struct Injected {
    std::string match;
    Fault fault;
    int timesLeft = 0;
  };

  HttpReply Serve(const HttpRequest& request);

  TempFolder _folder;
  LocalBackend::Backend _server;
  std::vector<Injected> _faults;
  std::vector<Exchange> _seen;
};

}  // namespace Brackenhold::Testing
