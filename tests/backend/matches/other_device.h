// A second device on the in-process local backend: a bare matches transport with its own player's token.
#pragma once

#include <vector>

#include "backend/matches/logic/matches_results.h"
#include "support/backend/test_backend.h"

namespace Brackenhold::Testing {

using Pelm::Matches::Logic::IMatchesTransport;
using Pelm::Matches::Logic::MatchesHttpRequest;
using Pelm::Matches::Logic::MatchesHttpResponse;

/// Speaks to the backend in the same frame, as the player.
class OtherDevice final : public IMatchesTransport {
 public:
  // The backend is held by reference and must outlive this object, while the player is the
  // device's own copy: a token changed later in the caller's Player does not reach requests sent
  // from here.
  OtherDevice(TestBackend& backend, TestBackend::Player player) : _backend(backend), _player(std::move(player)) {}

  Task<MatchesHttpResponse> SendAsync(MatchesHttpRequest request, CancellationToken cancellation) override {
    cancellation.ThrowIfCanceled();
    HttpHeaders headers{{"Accept", "application/json"}, {"Authorization", "Bearer " + _player.accessToken}};
    if (request.Body) headers.Set("Content-Type", "application/json");
    if (request.IfNoneMatch) headers.Set("If-None-Match", *request.IfNoneMatch);
    // Entries with an empty value are skipped, so a request that carries an empty Authorization
    // still goes out with the player's token. The loop runs after the defaults so that it has the
    // last word on a header.
    for (const auto& [name, value] : request.Headers) {
      if (!value.empty()) headers.Set(name, value);
    }
    // Recorded before the backend handles the request, so that a refused one is listed too.
    sent.push_back(headers);
    const HttpReply reply = _backend.Server().Handle({.method = request.Method,
                                                      .url = "https://elsewhere.test/api/" + request.Path,
                                                      .headers = headers,
                                                      .body = request.Body.value_or("")});
    co_return MatchesHttpResponse{.Status = reply.status,
                                  .Body = reply.body,
                                  .RetryAfter = reply.headers.Find("Retry-After"),
                                  .ETag = reply.headers.Find("ETag"),
                                  .OpponentPresence = reply.headers.Find("X-Opponent-Presence"),
                                  .SeatPresence = reply.headers.Find("X-Seat-Presence")};
  }

  // One entry for each request that passed the cancellation check, in sending order; paths and
  // bodies are not kept.
  std::vector<HttpHeaders> sent;

 private:
  TestBackend& _backend;
  TestBackend::Player _player;
};

}  // namespace Brackenhold::Testing
