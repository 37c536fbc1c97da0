/*
 * Checks the friends service again and again, at a pace set by the scene and by whether a friends
 * page is open, and slows down after failures. FriendsPoller holds the timing and reaches the
 * world only through its hooks. FriendsWatcher owns one poller and a Runner component, which ticks
 * it and then sleeps for SecondsUntilDue. Whatever moves the due time calls dueChanged, which
 * wakes the Runner to work out its sleep anew.
 */
#include "social/friends/service/friends_poller.h"

#include <algorithm>
#include <cmath>

#include "backend/core/pelm_services.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/scene/component.h"
#include "engine/scene/scenes.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold::Social::Friends {

// Only retryAfter and dueChanged may be left empty; the other hooks are called without a test.
FriendsPoller::FriendsPoller(Hooks hooks) : _hooks(std::move(hooks)) {
  if (!_hooks.retryAfter) _hooks.retryAfter = [] { return std::optional<int>(); };
  _roll = _hooks.random();
}

FriendsPoller FriendsPoller::ForFriendsService(std::function<void()> dueChanged) {
  return FriendsPoller({.clock = &Time::RealtimeSinceStartup,
                        .random = &Random::Fraction,
                        .ready = &FriendsService::Ready,
                        .stopped = &FriendsService::Unavailable,
                        .check = &CheckFriendsService,
                        .retryAfter = &FriendsService::RetryAfterSeconds,
                        .dueChanged = std::move(dueChanged)});
}

// An open friends page counts only in the menu and gameplay scenes; elsewhere polling is off even
// with a page open.
FriendsPollContext FriendsPoller::ContextFor(std::string_view sceneName, bool friendsPageOpen) {
  if (sceneName == FriendsWatcher::MenuScene) {
    return friendsPageOpen ? FriendsPollContext::FriendsPage : FriendsPollContext::Menu;
  }
  if (sceneName == FriendsWatcher::GameplayScene) {
    return friendsPageOpen ? FriendsPollContext::FriendsPage : FriendsPollContext::Gameplay;
  }
  return FriendsPollContext::Off;
}

std::optional<double> FriendsPoller::IntervalFor(FriendsPollContext context) {
  switch (context) {
    case FriendsPollContext::Gameplay: return GameplaySeconds;
    case FriendsPollContext::Menu: return MenuSeconds;
    case FriendsPollContext::FriendsPage: return FriendsPageSeconds;
    default: return std::nullopt;
  }
}

std::optional<double> FriendsPoller::NextDelay(FriendsPollContext context, int failures, double random01,
                                               std::optional<double> retryAfterSeconds) {
  const std::optional<double> interval = IntervalFor(context);
  if (!interval) return std::nullopt;
  // Bounds the exponent, so that a long run of failures cannot blow up the power.
  constexpr int kMostDoublings = 16;
  // An interval of 10 seconds after 3 failures gives 10 * 2^3 = 80, or MaxSeconds if that is less.
  const double base =
      failures > 0 ? std::min(MaxSeconds, *interval * std::pow(2.0, std::min(failures, kMostDoublings))) : *interval;
  // A roll of 0 gives 1 - Jitter, 0.5 gives exactly 1 and 1 gives 1 + Jitter; rolls outside that
  // range count as its ends.
  const double spread = random01 < 0 ? 1 - Jitter : 1 + Jitter * (2 * std::min(random01, 1.0) - 1);
  double delay = base * spread;
  // The spread may have lifted the delay over the limit again.
  if (failures > 0) delay = std::min(delay, MaxSeconds);
  // Applied last, so a longer wait asked for by the server wins even over MaxSeconds.
  if (retryAfterSeconds && *retryAfterSeconds > 0) delay = std::max(delay, *retryAfterSeconds);
  return delay;
}

bool FriendsPoller::ShouldCheckOnResume(double now, std::optional<double> lastCheckAt,
                                        std::optional<double> retryAfterSeconds) {
  if (!lastCheckAt) return true;
  const double elapsed = now - *lastCheckAt;
  // Both waits must be over: the usual gap, and the one the server asked for, if any.
  return elapsed >= ResumeGapSeconds && elapsed >= retryAfterSeconds.value_or(0);
}

bool FriendsPoller::NeedsFriendsAndOutgoing(const FriendsState& state) {
  return state.IsOutdated(FriendListKind::Friends) || state.IsOutdated(FriendListKind::Outgoing);
}

Task<bool> FriendsPoller::CheckFriendsService() {
  // If this first refresh fails, the other two lists are not asked for, and the whole check counts
  // as failed.
  if (!co_await FriendsService::Refresh(false, {FriendListKind::Incoming})) co_return false;
  const FriendsState& state = FriendsService::State();
  if (!NeedsFriendsAndOutgoing(state)) co_return true;
  // An outdated list that is loaded must pass the refresh floor.
  const bool force = state.HasList(FriendListKind::Friends) && state.HasList(FriendListKind::Outgoing);
  co_return co_await FriendsService::Refresh(force, {FriendListKind::Friends, FriendListKind::Outgoing});
}

void FriendsPoller::SetContext(FriendsPollContext context) {
  if (context == _context) return;
  _context = context;
  // Counted from the last check with the same roll: a check at 100 and a new delay of 20 make it
  // due at 120, which is at once if it is already 130. Before the first check the due time stays
  // as it is.
  if (_lastCheckAt) Reschedule();
  TellDueChanged();
}

void FriendsPoller::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  // A short pause does not bring a check forward; the planned one simply stands.
  if (!paused && ShouldCheckOnResume(_hooks.clock(), _lastCheckAt, _retryAfterSeconds)) BringForward();
  TellDueChanged();
}

void FriendsPoller::CheckSoon() {
  // Ignored after a failure, so that calls from screens cannot cut the growing delays short.
  if (_failures == 0 && ShouldCheckOnResume(_hooks.clock(), _lastCheckAt, _retryAfterSeconds)) BringForward();
}

void FriendsPoller::OnReady() {
  // Matters only when a due check found the service not ready; otherwise the plan is left alone.
  if (_waitingForReady) BringForward();
}

void FriendsPoller::BringForward() {
  // The minimum only ever moves the check earlier, never later.
  _dueAt = std::min(_dueAt, _hooks.clock());
  TellDueChanged();
}

void FriendsPoller::TellDueChanged() const {
  if (_hooks.dueChanged) _hooks.dueChanged();
}

bool FriendsPoller::IsHeldBack() const {
  // _checking keeps a second check from starting while one is awaited.
  return _checking || _paused || _context == FriendsPollContext::Off || _hooks.stopped();
}

double FriendsPoller::SecondsUntilDue() const {
  // Infinity means that no time will make it due; a change of context, a resume or the end of the
  // check has to wake the Runner.
  if (IsHeldBack()) return std::numeric_limits<double>::infinity();
  return std::max(_dueAt - _hooks.clock(), 0.0);
}

bool FriendsPoller::Tick() {
  if (IsHeldBack()) return false;
  const double now = _hooks.clock();
  if (now < _dueAt) return false;
  if (_hooks.ready()) {
    _waitingForReady = false;
    Run().Forget();
    return true;
  }
  // Not being ready is no failure: the delays do not grow, and OnReady may end this wait early.
  _waitingForReady = true;
  _dueAt = now + NotReadySeconds;
  return false;
}

Task<> FriendsPoller::Run() {
  _checking = true;
  bool succeeded = false;
  try {
    succeeded = co_await _hooks.check();
  } catch (const std::exception& error) {
    Log::Warning("[Friends] Checking for changes failed: {}", error.what());
  }
  _checking = false;
  // Taken after the answer, so the next delay runs from the end of a slow check and not from its
  // start.
  _lastCheckAt = _hooks.clock();
  if (succeeded) {
    _failures = 0;
    _retryAfterSeconds.reset();
  } else {
    ++_failures;
    const std::optional<int> retryAfter = _hooks.retryAfter();
    // Kept beyond this schedule, because resuming and CheckSoon respect it too.
    _retryAfterSeconds = retryAfter ? std::optional<double>(*retryAfter) : std::nullopt;
  }
  // A new roll for each check, drawn before the due time is worked out from it.
  _roll = _hooks.random();
  Reschedule();
  TellDueChanged();
}

void FriendsPoller::Reschedule() {
  const std::optional<double> delay = NextDelay(_context, _failures, _roll, _retryAfterSeconds);
  // With polling off there is no delay, and the old due time stays until another context replaces
  // it.
  if (delay && _lastCheckAt) _dueAt = *_lastCheckAt + *delay;
}

namespace FriendsWatcher {
namespace {

/// Drives the poller at its next check, and tells it of the app's pauses.
class Runner final : public Component {
 protected:
  void OnActivated() override { Pelm::Core::PelmServices::OnServicesReady->Add({this, &Runner::OnServicesReady}); }
  void OnDeactivated() override { Pelm::Core::PelmServices::OnServicesReady->Remove({this, &Runner::OnServicesReady}); }
  void Tick() override;
  void OnAppPaused(bool isPaused) override;

 private:
  void OnServicesReady();
};

struct WatcherState {
  std::unique_ptr<FriendsPoller> poller;
  Handle<Runner> runner;
  // A count, not a flag: when one of two open pages closes, the other still keeps the faster pace.
  int openPages = 0;
};

PerRun<WatcherState> watcher;

void Runner::Tick() {
  if (!watcher->poller) return SetTicking(false);
  watcher->poller->Tick();
  // Asked after the tick, which may have started a check or moved the due time.
  TickAgainIn(watcher->poller->SecondsUntilDue());
}

void Runner::OnAppPaused(bool isPaused) {
  if (watcher->poller) watcher->poller->SetPaused(isPaused);
}

void Runner::OnServicesReady() {
  if (watcher->poller) watcher->poller->OnReady();
}

void OnActiveSceneChanged(const Scene&) { UpdateContext(); }

}  // namespace

FriendsPoller* Poller() { return watcher->poller.get(); }

void OnAppLoaded() {
  if (watcher->runner) return;
  if (!watcher->poller) {
    watcher->poller = std::make_unique<FriendsPoller>(FriendsPoller::ForFriendsService([] {
      // Looks the runner up at each call, since the poller is made first and the node may be gone
      // later.
      if (Runner* runner = watcher->runner.Get()) runner->SetTicking(true);
    }));
  }
  watcher->runner = Scenes::AddKeptNode("FriendsWatcher").Add<Runner>();
  Scenes::Loaded().Remove(&OnActiveSceneChanged);
  Scenes::Loaded().Add(&OnActiveSceneChanged);
  UpdateContext();
}

void UpdateContext() {
  if (watcher->poller) {
    watcher->poller->SetContext(FriendsPoller::ContextFor(Scenes::Active().name, watcher->openPages > 0));
  }
}

void SetFriendsPageOpen(bool open) {
  // Never below zero, or a surplus close would swallow the next open.
  watcher->openPages = std::max(0, watcher->openPages + (open ? 1 : -1));
  UpdateContext();
}

void CheckSoon() {
  if (watcher->poller) watcher->poller->CheckSoon();
}

void ResetStatics() {
  Scenes::Loaded().Remove(&OnActiveSceneChanged);
  *watcher = WatcherState();
}

}  // namespace FriendsWatcher

}  // namespace Brackenhold::Social::Friends
