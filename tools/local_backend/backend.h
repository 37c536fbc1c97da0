// A stand-in for the Pelm service, so that the game's online code has a peer.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "local_backend/call.h"

namespace Brackenhold::LocalBackend {

class Backend {
 public:
  static constexpr std::size_t kMaxBodyBytes = 1 << 20;

  explicit Backend(Options given);

  /// Never throws, and may be called from any thread.
  HttpReply Handle(const HttpRequest& request);
  /// Runs an operator command and returns its output. Throws `Refusal`.
  std::string Run(std::string_view command, const std::vector<std::string>& arguments = {});

  bool Serves(std::string_view host) const;
  /// What a device in this process gets for a request: the answer or, for a host that is not ours, a failure.
  HttpReply Reach(const HttpRequest& request);

  Database& Db() { return _db; }

  /// Change them only while no request is being handled.
  Options options;

 private:
  HttpReply Dispatch(const HttpRequest& request);
  Context ContextNow();

  std::mutex _mutex;
  Database _db;
};

}  // namespace Brackenhold::LocalBackend
