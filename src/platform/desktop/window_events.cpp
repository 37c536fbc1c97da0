/*
 * Carries SDL's events to the game's input, screen and lifecycle, and ends the main loop's sleep
 * when something else needs it. The loop sleeps in `WaitForWindowEvents`, which leaves the event
 * queued, and `ForwardWindowEvents` then empties the queue. Three objects add reasons to wake
 * while they live: posted work pushes an empty event, a quit signal goes through a pipe to a
 * listener, and a timer reports a moment reached or a clock set. The signal state is global,
 * because a handler receives nothing but the signal's number.
 */
#include "platform/desktop/window_events.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/timerfd.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdint>
#include <optional>
#include <utility>

#include "engine/core/service.h"
#include "engine/core/workers.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/screen.h"
#include "engine/ui/input.h"
#include "platform/clipboard.h"
#include "platform/desktop/window.h"

namespace Brackenhold::Platform::Desktop {
namespace {

// Other keys give nothing here; the letters they type arrive separately as SDL_TEXTINPUT.
std::optional<Key> KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Back;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_DELETE: return Key::Delete;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_HOME: return Key::Home;
    case SDLK_END: return Key::End;
    default: return std::nullopt;
  }
}

void OnKeyDown(const SDL_KeyboardEvent& event) {
  // Also by the key's place, for a Persian layout has no V.
  const bool isV = event.keysym.sym == SDLK_v || event.keysym.scancode == SDL_SCANCODE_V;
  // A paste takes the same way as typed letters, and without an open text field it does nothing.
  if (isV && (event.keysym.mod & KMOD_CTRL) && Input::TextEntryArea()) InputFeed::Type(Service<IClipboard>().Text());

  // A held key must not close one screen after another, or submit twice.
  const std::optional<Key> key = KeyOf(event.keysym.sym);
  // Repeats of Backspace, Delete and the arrows do pass, so holding one goes on erasing or moving.
  if (key && !(event.repeat && (key == Key::Back || key == Key::Enter))) InputFeed::PressKey(*key);
}

void OnWindowEvent(Window& window, const SDL_WindowEvent& event) {
  switch (event.event) {
    // The event's own size is in the desktop's units, which may be coarser than pixels, so the
    // window is asked instead.
    case SDL_WINDOWEVENT_SIZE_CHANGED: return Screen::Resize(window.SizeInPixels());
    case SDL_WINDOWEVENT_EXPOSED: return window.Repaint();
    case SDL_WINDOWEVENT_FOCUS_GAINED: return Lifecycle::SetFocus(true);
    // Cancelled before the focus goes, since the release of a press may happen where this window
    // does not hear it.
    case SDL_WINDOWEVENT_FOCUS_LOST: InputFeed::Cancel(); return Lifecycle::SetFocus(false);
    case SDL_WINDOWEVENT_MINIMIZED: return Lifecycle::SetPaused(true);
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return Lifecycle::SetPaused(false);
    default: return;
  }
}

void OnEvent(Window& window, const SDL_Event& event) {
  const auto canvasPoint = [&window](int x, int y) { return Screen::PixelToCanvas(window.ToPixel(x, y)); };
  switch (event.type) {
    case SDL_QUIT: return Lifecycle::RequestQuit();
    case SDL_WINDOWEVENT: return OnWindowEvent(window, event.window);
    case SDL_KEYDOWN: return OnKeyDown(event.key);
    case SDL_TEXTINPUT: return InputFeed::Type(event.text.text);
    case SDL_MOUSEMOTION: return InputFeed::Move(canvasPoint(event.motion.x, event.motion.y));
    case SDL_MOUSEWHEEL:
      return InputFeed::Wheel(canvasPoint(event.wheel.mouseX, event.wheel.mouseY), event.wheel.preciseY);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.button != SDL_BUTTON_LEFT) return;
      return (event.button.state == SDL_PRESSED ? InputFeed::Press
                                                : InputFeed::Release)(canvasPoint(event.button.x, event.button.y));
    default: return;
  }
}

}  // namespace

bool WaitForWindowEvents(double seconds) {
  // Without an event to fill in, the event stays in the queue for `ForwardWindowEvents`.
  // A wait of days is cut to what its milliseconds can hold: the loop then waits again.
  constexpr double kLongestTimedWait = 1e6;
  if (std::isinf(seconds)) return SDL_WaitEvent(nullptr) == 1;
  if (seconds <= 0) return false;
  // Rounded up, so that a wait of 0.0004 seconds becomes 1 millisecond and not 0, which would keep
  // the loop spinning. The longest, 1e6 seconds, is 1e9 milliseconds and still fits an int.
  return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::ceil(std::min(seconds, kLongestTimedWait) * 1000))) == 1;
}

WakeOnPostedWork::WakeOnPostedWork() {
  // Any thread may push an event; one of no known type is passed over by `ForwardWindowEvents`.
  Workers::SetWakeUp([type = SDL_RegisterEvents(1)] {
    SDL_Event event{};
    event.type = type;
    SDL_PushEvent(&event);
  });
}

// Work posted from here on pushes no event.
WakeOnPostedWork::~WakeOnPostedWork() { Workers::SetWakeUp({}); }

namespace {

constexpr std::array kQuitSignals{SIGINT, SIGTERM};
/// Written by the handler, which may do little else, and read by the listener.
std::array<int, 2> quitSignalPipe{-1, -1};
// Both arrays run parallel to `kQuitSignals`; an earlier handler is called and later restored only
// where `followed` is true.
std::array<struct sigaction, kQuitSignals.size()> handlersBefore{};
std::array<bool, kQuitSignals.size()> followed{};
struct sigaction ours{};

// Runs the earlier handler first, so that its effect is there by the time the main thread wakes.
// errno is put back because the signal may land between a failed call and the check of its error.
void OnQuitSignal(int signal) {
  const int savedError = errno;
  for (std::size_t index = 0; index < kQuitSignals.size(); ++index) {
    if (kQuitSignals[index] != signal || !followed[index]) continue;
    handlersBefore[index].sa_handler(signal);
    sigaction(signal, &ours, nullptr);  // SDL's handler puts itself back in its place.
  }
  const char byte = 0;
  // The write end does not block: if the pipe is full the byte is lost, but those already in it
  // wake the listener.
  [[maybe_unused]] const ssize_t written = write(quitSignalPipe[1], &byte, 1);
  errno = savedError;
}

// Wakes the main thread from the listener, since a signal handler may not take locks or allocate.
void TakeQuitSignal() {
  char byte = 0;
  if (read(quitSignalPipe[0], &byte, 1) == 1) Workers::WakeMainThread();
}

}  // namespace

// Make it once SDL has set its handlers: a signal that is still at its default or ignored is not
// followed. If the pipe cannot be made, nothing is installed and the destructor has nothing to
// undo.
WakeOnQuitSignals::WakeOnQuitSignals() {
  if (pipe2(quitSignalPipe.data(), O_CLOEXEC) != 0) return;
  fcntl(quitSignalPipe[1], F_SETFL, O_NONBLOCK);
  _listener.emplace(quitSignalPipe[0], &TakeQuitSignal);
  ours.sa_handler = &OnQuitSignal;
  ours.sa_flags = SA_RESTART;
  sigemptyset(&ours.sa_mask);
  for (std::size_t index = 0; index < kQuitSignals.size(); ++index) {
    sigaction(kQuitSignals[index], nullptr, &handlersBefore[index]);
    const auto handler = handlersBefore[index].sa_handler;
    // A handler set with SA_SIGINFO takes three arguments, so `OnQuitSignal` could not call it
    // through `sa_handler`.
    followed[index] = (handlersBefore[index].sa_flags & SA_SIGINFO) == 0 && handler != SIG_DFL && handler != SIG_IGN;
    if (followed[index]) sigaction(kQuitSignals[index], &ours, nullptr);
  }
}

// The order matters: the old handlers return first, so that no new signal writes to the pipe, then
// the listener lets go, and last the descriptors close.
WakeOnQuitSignals::~WakeOnQuitSignals() {
  if (!_listener) return;
  for (std::size_t index = 0; index < kQuitSignals.size(); ++index) {
    if (followed[index]) sigaction(kQuitSignals[index], &handlersBefore[index], nullptr);
    followed[index] = false;
  }
  _listener.reset();
  for (int& end : quitSignalPipe) close(std::exchange(end, -1));
}

WakeOnClockSet::WakeOnClockSet(std::chrono::system_clock::time_point until) {
  _timer = timerfd_create(CLOCK_REALTIME, TFD_CLOEXEC | TFD_NONBLOCK);
  const auto sinceEpoch = std::chrono::duration_cast<std::chrono::nanoseconds>(until.time_since_epoch());
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(sinceEpoch);
  itimerspec runsOut{};
  runsOut.it_value.tv_sec = static_cast<time_t>(seconds.count());
  // The part below a second: 1.5 seconds after the epoch gives 1 and 500,000,000.
  runsOut.it_value.tv_nsec = static_cast<long>((sinceEpoch - seconds).count());
  if (_timer < 0 || timerfd_settime(_timer, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &runsOut, nullptr) != 0) {
    return;  // Then a set clock is seen at the next frame, as before.
  }
  _listener.emplace(_timer, [timer = _timer] {
    // A set clock makes the read fail with ECANCELED and leaves the timer armed for the next set.
    std::uint64_t expirations = 0;
    // Any other failure, such as EAGAIN from a timer with nothing to report, wakes nobody.
    if (read(timer, &expirations, sizeof expirations) == sizeof expirations || errno == ECANCELED) {
      Workers::WakeMainThread();
    }
  });
}

WakeOnClockSet::~WakeOnClockSet() {
  _listener.reset();
  // Checked apart from the listener, for a timer that was made but could not be set is still open.
  if (_timer >= 0) close(_timer);
}

void ForwardWindowEvents(Window& window) {
  for (SDL_Event event; SDL_PollEvent(&event);) OnEvent(window, event);
  // Looked up on each call, even without events, so the input method's place follows a field that
  // moves.
  if (const std::optional<Rect> field = Input::TextEntryArea()) {
    window.PlaceTextEntry({Screen::CanvasToPixel(field->min), Screen::CanvasToPixel(field->max)});
  }
}

}  // namespace Brackenhold::Platform::Desktop
