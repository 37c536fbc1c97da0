// A phone without a screen: the real game on a virtual clock, and perhaps the local backend in the same process.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/net/in_process_transport.h"
#include "engine/runtime.h"
#include "engine/storage/files.h"

namespace Brackenhold::LocalBackend {
class Backend;
}

namespace Brackenhold::Drive {

/// What was asked for could not be done; the game runs on.
class DriveError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// From its making on there is a run, so the preference store can be prepared; the game starts with the first frame.
class Device : public Object {
 public:
  static constexpr double kFrameSeconds = 1.0 / 60;

  struct Options {
    Path dataFolder;
    /// Empty for a device that is offline.
    Path backendFolder;
    std::int64_t nowTicks = VirtualClock::kDefaultStart;
    std::string zoneId = "UTC";
    Vec2 windowSize{468, 1013};
    std::uint64_t seed = 1;
    bool echoLog = true;
    /// The phone asks for the notification permission on its sheet; without it the permission is allowed at once.
    bool showsPermissionSheet = true;
    /// The phone's own language, by its English name, which its screens and the ads' networks speak.
    std::string phoneLanguage = "English";
    /// Frames come only when the window's loop would run them: after a frame, the calls of `RunFrame` within the wait
    /// that the loop would sleep only move the clock on, until the wait is over or input, posted work, a link, a set
    /// clock, a pause or its end, or a restart ends it. What moves only in frames that run and forgets to ask for the
    /// next then stands still here as it does in the window.
    bool waitsAsTheWindow = false;
  };

  /// What no run of the game should ever show, over all runs so far.
  struct Faults {
    int exceptions = 0;
    std::set<std::string> missingTerms;
    std::set<std::string> overflowingLabels;
  };

  explicit Device(Options options);
  ~Device() override;

  /// Starts the game unless it runs. Throws once the game has quit, until `Restart`.
  void EnsureStarted();
  void RunFrame();
  /// Quits the game, if it runs; it starts again with the next frame.
  void Restart();
  bool HasQuit() const { return _hasQuit; }
  bool IsRunning() const { return _hasStarted && !_hasQuit; }
  bool WaitsAsTheWindow() const { return _options.waitsAsTheWindow; }
  /// How long the desktop's loop would wait for input after the last frame.
  double IdleSeconds() const { return IsRunning() ? _runtime->IdleSeconds() : 0; }

  void SetOnline(bool online);
  /// Hands the link to the running game, or starts the game with it.
  void OpenLink(const std::string& url);
  /// The phone takes the pushes that wait for it into its tray, as it does while the game is not in front.
  void CollectPushes();

  VirtualClock& Clock() const { return *_clock; }
  /// Moves the device's wall clock. The backend's time moves as far, for every device on its folder, when the clock
  /// goes forward and `backendToo`; otherwise it stays.
  void MoveClock(double seconds, bool backendToo);
  /// Lets time pass without frames, as for a phone in a pocket: the monotonic clock moves with the wall clock, and
  /// the backend's time moves as far.
  void PassTime(double seconds);
  /// Throws when the device has none.
  LocalBackend::Backend& Backend() const;

  /// Also looks at the labels on the screen now.
  const Faults& CollectFaults();
  /// The processor time of each frame since the last call, in milliseconds, without the backend's share and the work
  /// that a phone would do on a worker thread.
  std::vector<double> TakeFrameTimes() { return std::exchange(_frameTimes, {}); }

  /// Raised just before each start of the game: the moment to override a setting or to script a stand-in.
  Event<> starting;
  /// Raised after each frame, once its saves are on disk.
  Event<> frameRan;
  Event<LogSeverity, std::string> logged;
  /// Answers the game's requests. It begins as the backend; a test may put something in between.
  InProcessTransport::Server server;
  /// What starts in place of the game, for showing a screen by itself.
  std::optional<StartupPlan> otherPlan;

 private:
  void BeginRun();
  /// Whether the window's loop would have ended its wait by now, and then whether it would run a frame.
  bool WouldLoopRun() const;
  bool WouldRunAFrame() const;
  /// Remembers when the loop would run again: no sooner than the screen's rate allows after the frame's start, and
  /// once the wait that the runtime asks after it is over.
  void AfterLoopRan(double frameStart);
  /// How far the wall clock stands ahead of the passing time.
  double WallClockLead() const;
  HttpReply Serve(const HttpRequest& request);
  /// Runs what the game does off its main thread, timed apart from the frame.
  void RunElsewhere(const std::function<void()>& work);
  void OnLogged(LogSeverity severity, const std::string& line);

  Options _options;
  std::shared_ptr<VirtualClock> _clock = std::make_shared<VirtualClock>();
  std::unique_ptr<LocalBackend::Backend> _backend;
  std::unique_ptr<Runtime> _runtime;
  int _runCount = 0;
  bool _hasStarted = false;
  bool _hasQuit = false;
  bool _isOnline;

  /// What the window's loop saw when it last ran: none before the run's first frame.
  struct LoopLook {
    double nextFrameAt;
    bool paused;
    bool focused;
    double wallClockLead;
  };
  std::optional<LoopLook> _lastLook;
  /// A link handed on ends the loop's wait, as the window's inbox does.
  bool _linkArrived = false;

  Faults _faults;
  std::vector<double> _frameTimes;
  /// Of the frame that runs: what the backend, the workers and the preference store's syncs took, which a phone
  /// spends off its main thread.
  double _elsewhereMilliseconds = 0;
};

}  // namespace Brackenhold::Drive
