#include "windowed_game.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <thread>

#include "drive/on_screen.h"
#include "drive/stats.h"
#include "engine/audio/speaker_audio_device.h"
#include "engine/core/service.h"
#include "engine/runtime.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/screen.h"
#include "platform/deep_links.h"
#include "platform/desktop/ads/ad_stand_ins.h"
#include "platform/desktop/link_inbox.h"
#include "platform/desktop/network.h"
#include "platform/desktop/stand_ins.h"
#include "platform/desktop/window.h"
#include "platform/desktop/window_events.h"
#include "scenes/startup.h"

namespace Brackenhold::Bench {
namespace {

namespace Desktop = Platform::Desktop;
using Clock = std::chrono::steady_clock;

constexpr double kStillSeconds = 3;
/// A screen that is still drawing after this long is measured as it is.
constexpr double kSettleSeconds = 5;

/// The window, counting the frames that the game hands it and those of them that change a pixel.
class CountingScreen final : public RenderBackend {
 public:
  explicit CountingScreen(std::shared_ptr<Desktop::Window> window) : _window(std::move(window)) {}

  void Present(const DrawList& frame) override {
    if (ChangedArea(_shown, frame)) ++repaints;
    _window->Present(frame);
    _shown = frame;
    ++draws;
    lastDraw = Clock::now();
  }
  Image Capture(const DrawList& frame) override { return _window->Capture(frame); }

  /// Batches whose material moves by itself, so that the screen is drawn again every frame.
  int AnimatedBatches() const { return static_cast<int>(std::ranges::count_if(_shown.batches, &Batch::IsAnimated)); }

  int draws = 0;
  int repaints = 0;
  Clock::time_point lastDraw = Clock::now();

 private:
  std::shared_ptr<Desktop::Window> _window;
  DrawList _shown;
};

double Seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

double ProcessorSeconds() {
  timespec time{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
  return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) * 1e-9;
}

void Report(const std::string& line) {
  fmt::print("{}\n", line);
  std::fflush(stdout);
}

bool TakesTap(std::string_view button) {
  const std::vector<std::string> buttons = Drive::OnScreen::Buttons();
  return std::ranges::find(buttons, button) != buttons.end();
}

/// A left click at that node, through the desktop's own events.
void Click(const Desktop::Window& window, std::string_view button, bool isDown) {
  const std::optional<Vec2> point = Drive::OnScreen::TapPointOf(button);
  if (!point) return;
  const Vec2 pixel = Screen::CanvasToPixel(*point);
  const Vec2 pixelsPerPoint = window.ToPixel(1, 0) - window.ToPixel(0, 0);
  SDL_Event event{};
  event.type = isDown ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  event.button.button = SDL_BUTTON_LEFT;
  event.button.state = isDown ? SDL_PRESSED : SDL_RELEASED;
  event.button.x = static_cast<int>(pixel.x / pixelsPerPoint.x);
  event.button.y = static_cast<int>((window.SizeInPixels().y - pixel.y) / pixelsPerPoint.x);
  SDL_PushEvent(&event);
}

/// Looks at the game once a frame and moves on when it may.
class Watcher {
 public:
  Watcher(const Desktop::Window& window, const CountingScreen& screen) : _window(window), _screen(screen) {}

  /// False once everything is reported.
  bool Look() {
    switch (_step) {
      case Step::FirstFrame:
        if (_screen.draws == 0) return true;
        Report(fmt::format("first {}", Drive::ResidentMegabytes()));
        return Next();
      case Step::Menu:
        if (!Drive::OnScreen::IsShown("Menu") || !TakesTap("JourneyButton")) return true;
        Report(fmt::format("menu {}", Drive::ResidentMegabytes()));
        return Next();
      case Step::StillMenu: return MeasureStill("still-menu");
      case Step::Press: Click(_window, "JourneyButton", true); return Next();
      case Step::Release: Click(_window, "JourneyButton", false); return Next();
      case Step::Board:
        if (!TakesTap("SubmitButton")) return true;
        Report(fmt::format("board {}", Drive::ResidentMegabytes()));
        return Next();
      case Step::StillBoard: return MeasureStill("still-board");
      case Step::Done: return false;
    }
    return false;
  }

 private:
  enum class Step { FirstFrame, Menu, StillMenu, Press, Release, Board, StillBoard, Done };

  bool Next() {
    _step = static_cast<Step>(static_cast<int>(_step) + 1);
    _since = Clock::now();
    _stillSince.reset();
    return true;
  }

  /// Waits for the screen to stop drawing, then counts what a still screen costs.
  bool MeasureStill(std::string_view name) {
    const Clock::time_point now = Clock::now();
    if (!_stillSince) {
      const bool settled = Seconds(now - _screen.lastDraw) > 1 || Seconds(now - _since) > kSettleSeconds;
      if (settled) _stillSince = Still{now, ProcessorSeconds(), _screen.draws, _screen.repaints};
      return true;
    }
    const double wall = Seconds(now - _stillSince->since);
    if (wall < kStillSeconds) return true;
    const double share = (ProcessorSeconds() - _stillSince->processor) / wall * 100;
    Report(fmt::format("{} {} {} {} {}", name, _screen.draws - _stillSince->draws,
                       _screen.repaints - _stillSince->repaints, share, _screen.AnimatedBatches()));
    return Next();
  }

  struct Still {
    Clock::time_point since;
    double processor;
    int draws;
    int repaints;
  };

  const Desktop::Window& _window;
  const CountingScreen& _screen;
  Step _step = Step::FirstFrame;
  Clock::time_point _since = Clock::now();
  std::optional<Still> _stillSince;
};

Image AppIcon() {
  return Image::FromSvg(Files::Read(Files::Shipped("art/app_icon.svg")), {128, 128}).value_or(Image());
}

}  // namespace

int PlayInWindow(const Path& dataFolder, const Path& backendFolder) {
  // As the desktop game starts.
  const auto window = std::make_shared<Desktop::Window>("Lurbin", AppIcon());
  Runtime runtime({.dataFolder = dataFolder, .windowSize = window->SizeInPixels()});
  Desktop::LinkInbox links(dataFolder);
  const auto screen = std::make_shared<CountingScreen>(window);
  Provide<RenderBackend>(screen);
  Provide<AudioDevice>(std::make_shared<SpeakerAudioDevice>(Files::Shipped("sounds")));
  Desktop::InstallStandIns({.hasWindow = true});
  Desktop::InstallAdStandIns();
  Desktop::ConnectToNetwork(backendFolder);
  Platform::DeepLinks::SetLaunchUrl("");
  runtime.Start(GameStartupPlan());

  // The desktop's main loop, which looks once a frame.
  Watcher watcher(*window, *screen);
  for (Clock::time_point due = Clock::now(); !Lifecycle::IsQuitRequested();) {
    std::this_thread::sleep_until(due);
    Desktop::ForwardWindowEvents(*window);
    links.DeliverLinks();
    runtime.RunFrame();
    if (!watcher.Look()) Lifecycle::RequestQuit();
    due = std::max(due + Clock::duration(std::chrono::seconds(1)) / Screen::TargetFrameRate(), Clock::now());
  }
  return 0;
}

}  // namespace Brackenhold::Bench
