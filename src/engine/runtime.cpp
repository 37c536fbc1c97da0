#include "engine/runtime.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>
#include <utility>

#include "engine/audio/recording_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/regex.h"
#include "engine/core/room.h"
#include "engine/core/service.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/localization/localization.h"
#include "engine/net/http.h"
#include "engine/render/text/font_lookup.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/scene/stage.h"
#include "engine/storage/files.h"
#include "engine/storage/prefs.h"
#include "engine/storage/settings.h"
#include "engine/tween/tweens.h"
#include "engine/ui/input.h"
#include "engine/ui/layout.h"
#include "engine/ui/renderer.h"

namespace Brackenhold::inline Engine {
namespace {

void RunPhase(const std::vector<Callback>& steps) {
  for (const Callback& step : steps) Contain(step);
}

/// What reaches the game from outside: finished work, network answers, touches. A frame that takes work or answers
/// has no room for work that can wait (see `NextFrameWithRoom`).
void Receive(bool takesWork, bool takesAnswers) {
  const bool tookWork = takesWork && Workers::RunPostedWork();
  if ((takesAnswers && Http::ReceiveAnswers()) || tookWork) NoRoomInThisFrame();
  Input::Dispatch();
}

/// True when the frame's own work so far, input, the ticks and the waits among it, changed the picture: a request
/// left by the last frame's drawing is not theirs.
bool Update(Stage& stage, std::uint64_t redrawRequestsBefore) {
  stage.Tick();
  StepWaits();
  const bool changedByTicks = Screen::RedrawRequests() != redrawRequestsBefore;
  Tweens::Step();
  stage.LateTick();
  return changedByTicks;
}

/// When a frame's picture may be shown. A scene that readies unseen is not shown in the frame that starts and lays
/// it out, nor until the textures of its first picture are painted, and the window goes on showing the scene before.
enum class Showing { Now, WhenPainted, NotYet };

/// Layout, then the picture. False when it is not shown yet.
bool Present(Stage& stage, Showing showing) {
  stage.StartNewComponents();
  Layout::RebuildPending();
  if (showing == Showing::NotYet || (showing == Showing::WhenPainted && !Renderer::PaintAhead())) return false;
  Contain(Renderer::DrawIfRequested);
  Scenes::FrameDrawn();
  StepEndOfFrameWaits();
  Layout::RebuildPending();
  return true;
}

/// How a frame leaves what was destroyed: a step of it freed, all of it, or all kept for a later frame.
enum class Destroyed { FreedAStep, Freed, Kept };

/// What the frame leaves behind: freed nodes, then its saves, and only then its requests, which wait for the frames
/// after it while a flushed save is being made safe against a power cut; the end of a run waits for that instead.
void Settle(Stage& stage, Destroyed destroyed, bool isLast = false) {
  switch (destroyed) {
    case Destroyed::FreedAStep: stage.ReleaseDestroyedStep(); break;
    case Destroyed::Freed: stage.ReleaseDestroyed(); break;
    case Destroyed::Kept: stage.KeepDestroyed(); break;
  }
  Prefs::Commit();
  if (isLast) Prefs::WaitForSync();
  if (!Prefs::IsSyncing()) Contain(Http::SendRequests);
}

/// ICU makes the sets of characters that patterns use at the first pattern of a process, some milliseconds: any
/// thread's pattern after that finds them made.
void PreparePatterns() { Regex("."); }

bool IsBusy() {
  const Stage& stage = Stage::Get();
  return InputFeed::HasWaiting() || Screen::IsRedrawRequested() || Scenes::IsLoading() || stage.HasNewComponents() ||
         stage.HasDestroyedToFree() || Workers::HasPostedWork() || Http::HasOpenCalls();
}

}  // namespace

void Runtime::ReadAhead() {
  Fonts::ReadAhead();
  Localization::ReadAhead();
  static std::future<void> patterns;
  if (!patterns.valid()) patterns = std::async(std::launch::async, PreparePatterns);
}

Runtime::Runtime(const Options& options) {
  PerRunSlot::ClearAll();
  Time::UseClock(options.clock);
  Files::SetDataFolder(options.dataFolder);
  // A repeatable run has no threads of its own, and makes each flushed save safe in its own frame.
  Prefs::Open(Files::DataFolder() / "prefs.db", !options.seed);
  Settings::OverrideFromFile(Files::DataFolder() / "settings.json");
  Workers::UseThreads(!options.seed);
  if (options.seed) Random::Seed(*options.seed);
  Screen::Resize(options.windowSize);
  Provide<AudioDevice>(std::make_shared<RecordingAudioDevice>());  // Silent, until the launcher provides speakers.
}

Runtime::~Runtime() {
  Lifecycle::AnnounceQuit();
  Scenes::UnloadAll();
  Workers::Stop();
  AbandonAllTasks();
  Settle(Stage::Get(), Destroyed::Freed, true);
  PerRunSlot::ClearAll();
}

void Runtime::Start(const StartupPlan& plan) {
  RunPhase(plan.reset);
  RunPhase(plan.beforeFirstScene);
  Scenes::Load(plan.firstScene);
  // Built and woken before the first frame.
  Scenes::LoadPending();
  Scenes::LoadPending();
  RunPhase(plan.afterFirstScene);
}

bool Runtime::IsReadyingAScene() const {
  return _step == SceneStep::Built || _step == SceneStep::Woken || _step == SceneStep::LaidOut ||
         _step == SceneStep::Started || _step == SceneStep::Painting;
}

// From now. The tweens' times and the rates count from the frame's start, the timers' from now: a wait for a timer
// cut by the time that the frame has taken since it began ended before the timer, and its frame came too early for it.
double Runtime::IdleSeconds() const {
  if (IsReadyingAScene() || IsBusy()) return 0;
  const double decorativeWait = _changedByTicks ? 0 : 1 / kDecorativeFrameRate;
  const double intoFrame = Time::SecondsIntoFrame();
  Stage& stage = Stage::Get();
  double soonest = std::min({Tweens::SecondsUntilAnyActs(decorativeWait) - intoFrame, SecondsUntilADelayEnds(),
                             Http::SecondsUntilATimeLimit(), stage.SecondsUntilTicksResume(),
                             Renderer::SecondsUntilAnimatedMoves()});
  if (Screen::IsUnhurriedRedrawRequested()) soonest = std::min(soonest, decorativeWait - intoFrame);
  // What only asking tells is asked now and then; with nothing of that kind the loop waits for input or its timers.
  if (stage.HasTicksInEveryFrame() || HasConditionsWaiting()) soonest = std::min(soonest, kLongestIdleWait - intoFrame);
  return std::max(soonest, 0.0);
}

double Runtime::ShortestFrameSeconds() const { return IsReadyingAScene() ? 0 : 1.0 / Screen::TargetFrameRate(); }

double Runtime::LoopWaitSeconds() {
  const double wait = Lifecycle::IsPaused() ? std::numeric_limits<double>::infinity() : IdleSeconds();
  _chosenSleep = std::isfinite(wait) ? wait : 0;
  return wait;
}

bool Runtime::RunsAFrame(bool pausedBeforeEvents) { return !pausedBeforeEvents || !Lifecycle::IsPaused(); }

void Runtime::RunFrame() {
  Stage& stage = Stage::Get();
  const std::uint64_t redrawRequests = Screen::RedrawRequests();
  Time::BeginFrame(std::exchange(_chosenSleep, 0));
  if (Time::WallClockWasSet()) stage.EndTimedTickWaits();
  // A scene built by the last frame wakes in this one, and is laid out in the next, before anything of it starts.
  stage.HoldStarts(_step == SceneStep::Woken || _step == SceneStep::LaidOut);
  stage.StartNewComponents();
  const int sceneBefore = Scenes::Active().id;
  Scenes::LoadPending();
  const bool built = Scenes::Active().id != sceneBefore;
  if (built) _step = SceneStep::Built;
  // Work that may wait for a frame with room waits until the new scene is shown and what came back is taken.
  if (_step != SceneStep::None) PassOverThisFrame();
  const bool buildsOrWakes = _step == SceneStep::Built || _step == SceneStep::Woken;
  if (built) stage.HoldStarts(true);
  Receive(_step == SceneStep::None || _step == SceneStep::TakingWork,
          _step == SceneStep::None || _step == SceneStep::TakingAnswers);
  // The frames that wake and lay out a new scene do nothing else: what its activation began, a wait for the next frame
  // or a tween, goes on in the frame that starts it, after its starts, as though these frames had not come between.
  _changedByTicks = _step != SceneStep::Woken && _step != SceneStep::LaidOut && Update(stage, redrawRequests);
  TakeSceneStep(stage);
  stage.HoldStarts(false);
  // The frames that build and wake a scene have enough to do: the scene before it, destroyed as the new one wakes, is
  // freed from the frame after, a step a frame, before the new one's first picture is painted, which can then take the
  // memory that it leaves.
  Settle(stage, buildsOrWakes ? Destroyed::Kept : Destroyed::FreedAStep);
  Contain(Renderer::UseSpareTime);
}

// A scene loaded by a frame is made in steps, each in a frame of its own: built, then woken, then laid out, then
// started and laid out again where its starts changed it, then shown once the textures of its first picture are
// painted. Laying it out first shapes its texts, the most of its layout, apart from its starts. What came back
// meanwhile (finished work, answers, such as the store's that shows an offer) waits until then, and is taken in the two
// frames after the first picture: the finished work in the first, the answers in the second.
void Runtime::TakeSceneStep(Stage& stage) {
  switch (_step) {
    case SceneStep::Built: _step = SceneStep::Woken; return;
    case SceneStep::Woken: _step = SceneStep::LaidOut; return;
    case SceneStep::LaidOut:
      Layout::RebuildPending();
      _step = SceneStep::Started;
      return;
    case SceneStep::Started:
      Present(stage, Showing::NotYet);
      _step = SceneStep::Painting;
      return;
    case SceneStep::Painting:
      if (Present(stage, Showing::WhenPainted)) _step = SceneStep::TakingWork;
      return;
    case SceneStep::TakingWork:
      Present(stage, Showing::Now);
      _step = SceneStep::TakingAnswers;
      return;
    case SceneStep::TakingAnswers:
    case SceneStep::None:
      Present(stage, Showing::Now);
      _step = SceneStep::None;
      return;
  }
}

}  // namespace Brackenhold::inline Engine
