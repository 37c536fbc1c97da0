// What the engine gives the engine-free matches client: a transport on the backend client's request path (base
// address, bearer token, token refresh, time-out, host failover), and a fee store in the preference store, one entry
// per player.
#pragma once

#include <exception>
#include <optional>
#include <string>

#include "backend/matches/logic/matches_client.h"
#include "engine/net/http_message.h"

namespace Brackenhold::Pelm::Matches {

class EngineMatchesTransport final : public Logic::IMatchesTransport {
 public:
  Task<Logic::MatchesHttpResponse> SendAsync(Logic::MatchesHttpRequest request,
                                             CancellationToken cancellation) override;

  static HttpRequest Build(const Logic::MatchesHttpRequest& request);
  /// A refresh that the backend refused for the player's sake, as against one that did not get through.
  static bool IsSignInRefusal(const std::exception_ptr& error);
};

/// Keeps the fee memory under the backend client's prefix, "matches_fees_" and the player's uuid.
class PrefsFeeStore final : public Logic::IMatchesFeeStore {
 public:
  std::optional<std::string> Load() override;
  void Save(const std::string& text) override;

  /// None without a signed-in player.
  static std::optional<std::string> Key();
};

}  // namespace Brackenhold::Pelm::Matches
