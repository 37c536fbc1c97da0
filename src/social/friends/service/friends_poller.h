// When to look for changes of the friends lists: often on a friends page, less in the menu, rarely in a round, never
// elsewhere; backing off after failures, spread at random, never before the server's Retry-After, and soon after the
// app comes back. The watcher drives the game's one poller from a kept node.
#pragma once

#include <functional>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/task.h"
#include "social/friends/friends_state.h"

namespace Brackenhold::Social::Friends {

enum class FriendsPollContext { Off = 0, Gameplay = 1, Menu = 2, FriendsPage = 3 };

class FriendsPoller {
 public:
  static constexpr double GameplaySeconds = 300;
  static constexpr double MenuSeconds = 120;
  static constexpr double FriendsPageSeconds = 30;
  static constexpr double MaxSeconds = 600;
  static constexpr double Jitter = 0.2;
  static constexpr double ResumeGapSeconds = 15;
  static constexpr double NotReadySeconds = 5;

  struct Hooks {
    std::function<double()> clock;
    std::function<double()> random;
    std::function<bool()> ready;
    /// Polling is off for good.
    std::function<bool()> stopped;
    std::function<Task<bool>()> check;
    /// The server's Retry-After after a failed check.
    std::function<std::optional<int>()> retryAfter;
    /// The next check may have come sooner: its driver looks again.
    std::function<void()> dueChanged;
  };

  explicit FriendsPoller(Hooks hooks);
  /// The game's: real time, the engine's randomness and the friends service.
  static FriendsPoller ForFriendsService(std::function<void()> dueChanged);

  static FriendsPollContext ContextFor(std::string_view sceneName, bool friendsPageOpen);
  static std::optional<double> IntervalFor(FriendsPollContext context);
  static std::optional<double> NextDelay(FriendsPollContext context, int failures, double random01,
                                         std::optional<double> retryAfterSeconds);
  static bool ShouldCheckOnResume(double now, std::optional<double> lastCheckAt,
                                  std::optional<double> retryAfterSeconds);
  static bool NeedsFriendsAndOutgoing(const FriendsState& state);
  /// The incoming list, then the friends and outgoing lists only when its counts show that they changed.
  static Task<bool> CheckFriendsService();

  void SetContext(FriendsPollContext context);
  void SetPaused(bool paused);
  /// Brings the next check forward to now, unless checks are failing or the last was too recent.
  void CheckSoon();
  /// The service became ready: a check that waited for it may run.
  void OnReady();
  /// True when it started a check.
  bool Tick();
  /// Until `Tick` has something to do; infinite while it waits for a check's answer, the app's return or a context.
  double SecondsUntilDue() const;
  Task<> Run();
  void Reschedule();

  FriendsPollContext Context() const { return _context; }
  bool Checking() const { return _checking; }
  int Failures() const { return _failures; }
  std::optional<double> LastCheckAt() const { return _lastCheckAt; }
  double DueAt() const { return _dueAt; }

 private:
  void BringForward();
  void TellDueChanged() const;
  /// Checking already, paused, with no context or off for good.
  bool IsHeldBack() const;

  Hooks _hooks;
  double _roll = 0;
  std::optional<double> _retryAfterSeconds;
  FriendsPollContext _context = FriendsPollContext::Off;
  bool _paused = false;
  bool _checking = false;
  int _failures = 0;
  std::optional<double> _lastCheckAt;
  double _dueAt = -std::numeric_limits<double>::infinity();
  bool _waitingForReady = false;
};

/// The game's poller on a kept node named "FriendsWatcher", told the scene and whether a friends page is open.
namespace FriendsWatcher {

inline constexpr std::string_view MenuScene = "Menu";
inline constexpr std::string_view GameplayScene = "Main";

FriendsPoller* Poller();
/// At load, once the first scene is there.
void OnAppLoaded();
/// Each friends page says so when it shows and when it hides.
void SetFriendsPageOpen(bool open);
void CheckSoon();
void UpdateContext();
void ResetStatics();

}  // namespace FriendsWatcher

}  // namespace Brackenhold::Social::Friends
