// A stand-in for the Pelm service, so that the game's online code has a peer.
#pragma once

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "local_backend/call.h"
#include "local_backend/fault_switches.h"

namespace Brackenhold::LocalBackend {

class Backend {
 public:
  static constexpr std::size_t kMaxBodyBytes = 1 << 20;

  explicit Backend(Options given);

  /// Never throws, and may be called from any thread.
  HttpReply Handle(const HttpRequest& request);
  /// Runs an operator command and returns its output. Throws `Refusal`.
  std::string Run(std::string_view command, const std::vector<std::string>& arguments = {});

  /// The folder's time in Unix seconds: the later of the last time served and the caller's clock plus the folder's
  /// stored offset, so that it never runs back and every process on the folder agrees. A caller whose clock does not
  /// move it gets the last time served, or its own clock on a folder whose time has not begun.
  std::int64_t Now();
  /// The caller's clock was moved by hand. With `backendToo` and forward, the folder's time moves as far, for every
  /// process on it; otherwise it stays where it was.
  void CallerClockMoved(std::int64_t seconds, bool backendToo);

  bool Serves(std::string_view host) const;
  /// What a device in this process gets for a request: the answer or, for a host that is not ours, a failure.
  HttpReply Reach(const HttpRequest& request);

  Database& Db() { return _db; }

  /// Change them only while no request is being handled.
  Options options;

 private:
  /// `fault` is set to the switch of the route that took the request, if it has one.
  HttpReply Answer(const HttpRequest& request, std::optional<FaultSwitch>& fault);
  HttpReply Dispatch(const HttpRequest& request, std::optional<FaultSwitch>& fault);
  Context ContextNow();
  struct StoredTime {
    std::int64_t lastServed = 0;
    std::int64_t offset = 0;
  };
  std::optional<StoredTime> StoredTimeIfBegun();
  /// Begins the folder's time at `caller` if it has not begun. `caller` is the caller's clock as it stood before any
  /// move being handled.
  StoredTime ReadTime(std::int64_t caller);
  /// The skew that the folder keeps for the caller's device from its earlier runs. The folder's moves so far were
  /// made on other clocks than that of a device new to it, and its last time served holds them already: its skew is
  /// the whole `offset`, so that its clock is not moved by them a second time. A caller with no device, such as a
  /// served backend on the machine's clock, keeps every move: 0.
  std::int64_t StoredSkew(std::int64_t offset);
  void KeepSkew(std::int64_t seconds);
  std::int64_t NowLocked();
  std::int64_t CallerSeconds() const;

  std::mutex _mutex;
  Database _db;
  /// How far this process's caller clock was moved by hand without the folder's time, so that it does not count.
  std::int64_t _skewSeconds = 0;
  /// The first reading takes the skew that the device's earlier runs left, unless the caller's clock is behind the
  /// folder's time with it: then the skew makes the caller move on from the folder's time.
  bool _hasReadTime = false;
};

}  // namespace Brackenhold::LocalBackend
