#include "drive/device.h"

#include <cmath>
#include <ctime>
#include <functional>
#include <span>

#include "engine/core/service.h"
#include "engine/core/workers.h"
#include "engine/localization/localization.h"
#include "engine/net/http.h"
#include "engine/render/null_backend.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/storage/prefs.h"
#include "engine/ui/label.h"
#include "local_backend/backend.h"
#include "platform/deep_links.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/desktop_messaging.h"
#include "platform/desktop/screens/notification_sheets_screen.h"
#include "platform/desktop/screens/purchase_sheet_screen.h"
#include "platform/desktop/screens/review_sheet_screen.h"
#include "platform/desktop/stand_ins.h"
#include "platform/device.h"
#include "scenes/startup.h"
#include "social/friends/remote_avatars.h"

namespace Brackenhold::Drive {
namespace {

/// A wait that ends within this of a frame's time ends with that frame, not one later through rounding.
constexpr double kWaitTolerance = 1e-6;

/// Processor time rather than wall time, which would also measure whatever else the machine is doing.
double ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

/// The back end of a game without a window. The picture that a capture draws and reads is the window's work on a
/// phone, and its first context and shaders here are the driver's own: their time is left out of the frame's.
class CapturingBackend final : public RenderBackend {
 public:
  explicit CapturingBackend(std::function<void(double)> spent) : _spent(std::move(spent)) {}

  void Present(const DrawList& frame, std::span<const Rect> changed) override { _drawing.Present(frame, changed); }
  Image Capture(const DrawList& frame, std::span<const Rect> changed) override {
    const double started = ThreadMilliseconds();
    Image picture = _drawing.Capture(frame, changed);
    _spent(ThreadMilliseconds() - started);
    return picture;
  }
  /// As the back end it stands for, it draws only what is captured.
  bool DrawsPresentedFrames() const override { return false; }

 private:
  NullBackend _drawing;
  std::function<void(double)> _spent;
};

}  // namespace

Device::Device(Options options) : _options(std::move(options)), _isOnline(!_options.backendFolder.empty()) {
  // As the window's start reads them while it makes the window.
  Runtime::ReadAhead();
  _clock->SetUtcTicks(_options.nowTicks);
  _clock->SetZoneId(_options.zoneId);
  if (_isOnline) {
    LocalBackend::Options backend = LocalBackend::Options::FromSettings(_options.backendFolder, _clock);
    backend.device = std::filesystem::absolute(_options.dataFolder).lexically_normal().string();
    _backend = std::make_unique<LocalBackend::Backend>(std::move(backend));
    server = [backend = _backend.get()](const HttpRequest& request) { return backend->Reach(request); };
  }
  BeginRun();
}

Device::~Device() { _runtime.reset(); }

void Device::EnsureStarted() {
  if (_hasQuit) throw DriveError("The game has quit");
  if (std::exchange(_hasStarted, true)) return;
  starting.Raise();
  _runtime->Start(otherPlan.value_or(GameStartupPlan()));
}

void Device::RunFrame() {
  EnsureStarted();
  _clock->Advance(kFrameSeconds);
  if (!WouldLoopRun()) return;
  const bool runs = WouldRunAFrame();
  const double frameStart = _clock->MonotonicSeconds();
  if (runs) {
    _elsewhereMilliseconds = 0;
    const double started = ThreadMilliseconds();
    _runtime->RunFrame();
    _frameTimes.push_back(ThreadMilliseconds() - started - _elsewhereMilliseconds);
  }
  AfterLoopRan(frameStart);
  if (!runs) return;
  frameRan.Raise();
  if (!Lifecycle::IsQuitRequested()) return;
  Restart();
  _hasQuit = true;
}

bool Device::WouldLoopRun() const {
  if (!_options.waitsAsTheWindow || !_lastLook || _linkArrived) return true;
  // The virtual wall clock moves apart from the passing time only when it is set.
  constexpr double kSetClockSeconds = 1e-3;
  const bool clockSet = std::abs(WallClockLead() - _lastLook->wallClockLead) > kSetClockSeconds;
  const bool windowChanged = Lifecycle::IsPaused() != _lastLook->paused || Lifecycle::HasFocus() != _lastLook->focused;
  // What has work now, such as input fed or work posted, would have woken the loop as it came.
  return clockSet || windowChanged || _clock->MonotonicSeconds() >= _lastLook->nextFrameAt - kWaitTolerance ||
         _runtime->IdleSeconds() <= 0;
}

bool Device::WouldRunAFrame() const {
  return !_options.waitsAsTheWindow || !_lastLook || Runtime::RunsAFrame(_lastLook->paused);
}

void Device::AfterLoopRan(double frameStart) {
  _linkArrived = false;
  if (!_options.waitsAsTheWindow) return;
  const double now = _clock->MonotonicSeconds();
  _lastLook = LoopLook{
      .nextFrameAt = std::max(frameStart + _runtime->ShortestFrameSeconds(), now + _runtime->LoopWaitSeconds()),
      .paused = Lifecycle::IsPaused(),
      .focused = Lifecycle::HasFocus(),
      .wallClockLead = WallClockLead()};
}

double Device::WallClockLead() const {
  return static_cast<double>(_clock->UtcTicks()) / static_cast<double>(kTicksPerSecond) - _clock->MonotonicSeconds();
}

void Device::Restart() {
  CollectFaults();
  _runtime.reset();
  BeginRun();
}

void Device::SetOnline(bool online) {
  _isOnline = online && _backend;
  Http::SetOnline(_isOnline);
}

void Device::OpenLink(const std::string& url) {
  _hasStarted ? Platform::DeepLinks::Deliver(url) : Platform::DeepLinks::SetLaunchUrl(url);
  _linkArrived = true;
  RunFrame();
}

void Device::MoveClock(double seconds, bool backendToo) {
  _clock->MoveWallClock(seconds);
  if (_backend) _backend->CallerClockMoved(std::llround(seconds), backendToo);
}

void Device::PassTime(double seconds) {
  _clock->Advance(seconds);
  if (_backend) _backend->CallerClockMoved(std::llround(seconds), true);
}

void Device::CollectPushes() {
  using Platform::Desktop::DesktopMessaging;
  if (!_backend || !_isOnline) return;
  const HttpReply reply = server({.method = "POST",
                                  .url = DesktopMessaging::OutboxUrl(),
                                  .headers = {{"Content-Type", "application/json"}},
                                  .body = DesktopMessaging::OutboxRequestBody()});
  if (reply.status == 200) DesktopMessaging::ShowInTray(reply.body);
}

LocalBackend::Backend& Device::Backend() const {
  if (!_backend) throw DriveError("This device has no backend");
  return *_backend;
}

const Device::Faults& Device::CollectFaults() {
  _faults.missingTerms.insert(Localization::MissingTerms().begin(), Localization::MissingTerms().end());
  for (const Label* label : Scenes::FindAll<Label>()) {
    if (label->IsOverflowing()) _faults.overflowingLabels.insert(label->GetNode().Path() + ": " + label->Text());
  }
  return _faults;
}

void Device::BeginRun() {
  _hasStarted = _hasQuit = false;
  _lastLook.reset();
  // Another seed for each run, or a restarted game would draw the same ids again.
  constexpr std::uint64_t kRunsPerSeed = 1'000'003;
  _runtime = std::make_unique<Runtime>(Runtime::Options{.dataFolder = _options.dataFolder,
                                                        .clock = _clock,
                                                        .seed = _options.seed * kRunsPerSeed + _runCount++,
                                                        .windowSize = _options.windowSize});
  Log::SetEcho(_options.echoLog);
  Log::Written().Add({this, &Device::OnLogged});
  // The store's review and payment sheets and the phone's notification screens stand in front of the game as the ads
  // do; shares answer by themselves.
  Platform::Desktop::InstallStandIns(
      {.askToReview = Platform::Desktop::ShowReviewSheet,
       .askToBuy = Platform::Desktop::ShowPurchaseSheet,
       .askToAllow = _options.showsPermissionSheet
                         ? Platform::Desktop::AskToAllow(Platform::Desktop::ShowPermissionSheet)
                         : nullptr,
       .askToSwitch = Platform::Desktop::ShowNotificationSettingsSheet});
  Platform::Desktop::InstallAdStandIns();
  Platform::Device().systemLanguage = _options.phoneLanguage;
  // The sign-in stand-in's pictures come from the backend, as everything else does.
  Social::Friends::RemoteAvatars::SetFetch(&Social::Friends::RemoteAvatars::FetchFromBackend);
  if (_backend) {
    Provide<HttpTransport>(
        std::make_shared<InProcessTransport>([this](const HttpRequest& request) { return Serve(request); }));
  }
  Http::SetOnline(_isOnline);
  Workers::SetInlineRunner([this](const std::function<void()>& work) { RunElsewhere(work); });
  // The game syncs the store's log on a thread of the store's own; a repeatable run syncs it in its frame.
  Prefs::SetInlineSyncRunner([this](const std::function<void()>& sync) { RunElsewhere(sync); });
  Provide<RenderBackend>(
      std::make_shared<CapturingBackend>([this](double milliseconds) { _elsewhereMilliseconds += milliseconds; }));
}

HttpReply Device::Serve(const HttpRequest& request) {
  const double started = ThreadMilliseconds();
  HttpReply reply = server(request);
  _elsewhereMilliseconds += ThreadMilliseconds() - started;
  return reply;
}

void Device::RunElsewhere(const std::function<void()>& work) {
  const double started = ThreadMilliseconds();
  work();
  _elsewhereMilliseconds += ThreadMilliseconds() - started;
}

void Device::OnLogged(LogSeverity severity, const std::string& line) {
  if (line.starts_with("Contained exception: ")) ++_faults.exceptions;
  logged.Raise(severity, line);
}

}  // namespace Brackenhold::Drive
