#include "engine/runtime.h"

#include <algorithm>

#include "engine/audio/recording_audio_device.h"
#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/random.h"
#include "engine/core/service.h"
#include "engine/core/time.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/net/http.h"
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

/// What reaches the game from outside: finished work, network answers, touches. While a new scene readies unseen,
/// what came back waits for the frame after its first picture, so that an offer it answers shows in a frame of its
/// own.
void Receive(bool readying) {
  if (!readying) {
    Workers::RunPostedWork();
    Http::ReceiveAnswers();
  }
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

/// Layout, then the picture. A scene that readies unseen draws nothing until the textures of its first picture are
/// painted, and the window goes on showing the scene before it. False while it readies.
bool Present(Stage& stage, bool readying) {
  stage.StartNewComponents();
  Layout::RebuildPending();
  if (readying && !Renderer::PaintAhead()) return false;
  Contain(Renderer::DrawIfRequested);
  Scenes::FrameDrawn();
  StepEndOfFrameWaits();
  Layout::RebuildPending();
  return true;
}

/// What the frame leaves behind: freed nodes, then its saves, and only then its requests.
void Settle(Stage& stage) {
  stage.ReleaseDestroyed();
  Prefs::Commit();
  Contain(Http::SendRequests);
}

bool IsBusy() {
  return Screen::IsRedrawRequested() || Scenes::IsLoading() || Stage::Get().HasNewComponents() ||
         Workers::HasPostedWork() || Http::HasOpenCalls();
}

}  // namespace

Runtime::Runtime(const Options& options) {
  PerRunSlot::ClearAll();
  Time::UseClock(options.clock);
  Files::SetDataFolder(options.dataFolder);
  Prefs::Open(Files::DataFolder() / "prefs.db");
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
  Settle(Stage::Get());
  PerRunSlot::ClearAll();
}

void Runtime::Start(const StartupPlan& plan) {
  RunPhase(plan.reset);
  RunPhase(plan.beforeFirstScene);
  Scenes::Load(plan.firstScene);
  Scenes::LoadPending();
  RunPhase(plan.afterFirstScene);
}

double Runtime::IdleSeconds() const {
  if (_readying || IsBusy()) return 0;
  const double decorativeWait = _changedByTicks ? 0 : 1 / kDecorativeFrameRate;
  double soonest =
      std::min({Tweens::SecondsUntilAnyActs(decorativeWait), SecondsUntilADelayEnds(), Http::SecondsUntilATimeLimit()});
  if (Screen::IsUnhurriedRedrawRequested()) soonest = std::min(soonest, decorativeWait);
  return std::clamp(soonest, 0.0, kLongestIdleWait);
}

void Runtime::RunFrame() {
  Stage& stage = Stage::Get();
  const std::uint64_t redrawRequests = Screen::RedrawRequests();
  Time::BeginFrame();
  stage.StartNewComponents();
  const int sceneBefore = Scenes::Active().id;
  Scenes::LoadPending();
  // A scene loaded by a frame is made in steps: built in that frame, started and laid out in the next, and shown
  // once the textures of its first picture are painted.
  const bool built = Scenes::Active().id != sceneBefore;
  _readying = _readying || built;
  stage.HoldStarts(built);
  Receive(_readying);
  _changedByTicks = Update(stage, redrawRequests);
  if (!built) _readying = !Present(stage, _readying);
  stage.HoldStarts(false);
  Settle(stage);
  Contain(Renderer::UseSpareTime);
}

}  // namespace Brackenhold::inline Engine
