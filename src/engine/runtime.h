// One run of the app: its start, its frames and its end. The launcher, the driver and the tests each make one.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::inline Engine {

class Stage;

/// What runs once per run, in this order, around the first scene's load.
struct StartupPlan {
  std::vector<Callback> reset;
  std::vector<Callback> beforeFirstScene;
  std::string firstScene;
  std::vector<Callback> afterFirstScene;
};

/// Only one exists at a time. Provide services between making it and `Start`.
class Runtime {
 public:
  struct Options {
    std::filesystem::path dataFolder;
    std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    /// With a seed the run is repeatable: the same random numbers, and no worker threads.
    std::optional<std::uint64_t> seed;
    Vec2 windowSize{468, 1013};
  };

  explicit Runtime(const Options& options);
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;
  /// Quits: the scene goes down, then the kept nodes, then all per-run state.
  ~Runtime();

  /// Starts making on threads of their own what the first frame needs and a process makes only once: the shipped
  /// fonts and terms, and the tables that ICU builds at its first pattern, some milliseconds each. A window's start
  /// calls it before it makes the window, the driver before its first run. Only the main thread may call it.
  static void ReadAhead();

  void Start(const StartupPlan& plan);
  void RunFrame();

  /// How long the platform may wait for input after a frame: 0 while anything draws, moves, loads or waits on the
  /// network; else until the first delay, tween, call's time limit or component's ticks are due, infinite when none
  /// is. While a component ticks in every frame or a condition waits, never longer than `kLongestIdleWait`, because
  /// those tell only by being asked. While the only motion is a decorative loop, frames come at
  /// `kDecorativeFrameRate`.
  double IdleSeconds() const;
  static constexpr double kLongestIdleWait = 0.1;
  /// The loop's pace, which the desktop's loop keeps and a driver that waits as it does. The next frame starts no
  /// sooner than `ShortestFrameSeconds` after this one began, and then once `LoopWaitSeconds` from the end of this
  /// one have passed or input, posted work, a link or the window ends the wait. A frame whose scene readies unseen
  /// shows nothing, so the next need not wait for the screen's rate.
  double ShortestFrameSeconds() const;
  /// `IdleSeconds`, and no end while the game is paused: what ends a pause, or the game, comes as an event. The loop
  /// asks before it sleeps, and the next frame moves the scaled clock by all of the wait, which a stall moves a third
  /// of a second at most: a screen that waits for a timer of the scaled clock sleeps until the timer is due.
  double LoopWaitSeconds();
  /// A paused game runs no frames but the one after the events that paused it, to save and send what its hooks wrote.
  static bool RunsAFrame(bool pausedBeforeEvents);
  /// A scene loaded by a frame is being made in steps, unseen, while the window shows the scene before it.
  bool IsReadyingAScene() const;
  /// A slow swing that goes nowhere (a button's breath, a cursor's pulse) looks as smooth at this rate as at the
  /// screen's, for a fraction of the frames. Any other motion brings the full rate back with its first frame, and
  /// input ends the wait at once.
  static constexpr double kDecorativeFrameRate = 1 / Tweens::kDecorativeStepSeconds;

 private:
  void TakeSceneStep(Stage& stage);

  /// Input, a tick or a wait changed the picture in the last frame. What moves by them tells only by moving, so the
  /// next frame comes at the full rate.
  bool _changedByTicks = false;
  /// Where a scene loaded by a frame stands, from its build until what came back while it readied is taken.
  enum class SceneStep { None, Built, Woken, LaidOut, Started, Painting, TakingWork, TakingAnswers };
  SceneStep _step = SceneStep::None;
  /// The wait that `LoopWaitSeconds` last gave, for the next frame; 0 for a wait for input alone, after which nothing
  /// of the scaled clock is due, and for a frame that the loop did not ask about.
  double _chosenSleep = 0;
};

}  // namespace Brackenhold::inline Engine
