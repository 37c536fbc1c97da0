/*
 * Turns a player's gestures into input events and runs device frames so that the game takes them
 * in. Taps find their point through OnScreen, and a failed search throws with the scene, panels
 * and buttons of that moment. The other waits come down to one Until loop that counts frames, not
 * real time. Going to the background and back is a change of the Lifecycle flags that IsInFront
 * reads, followed by a frame.
 */
#include "drive/driver.h"

#include <algorithm>
#include <cmath>

#include "drive/on_screen.h"
#include "engine/core/service.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/core/workers.h"
#include "engine/net/http.h"
#include "engine/scene/lifecycle.h"
#include "engine/scene/scenes.h"
#include "engine/scene/screen.h"
#include "engine/scene/stage.h"
#include "engine/storage/prefs.h"
#include "engine/ui/input.h"
#include "engine/ui/key_shortcut.h"
#include "engine/ui/renderer.h"
#include "platform/desktop/desktop_messaging.h"
#include "platform/desktop/desktop_phone_notifications.h"
#include "platform/desktop/phone_tray.h"

namespace Brackenhold::Drive {
namespace {

constexpr int kDragFrames = 12;

// Fractions count y from the top and pixels from the bottom, hence the flip: (0.25, 0.1) in a
// window of 400 by 1000 is pixel (100, 900).
Vec2 WindowFractionToWorld(Vec2 fraction) {
  return Screen::PixelToCanvas(Vec2(fraction.x, 1 - fraction.y) * Screen::PixelSize());
}

std::string Whereabouts() {
  return fmt::format("scene {}, panels [{}], buttons [{}]", Scenes::Active().name, Text::Join(OnScreen::Panels(), ", "),
                     Text::Join(OnScreen::Buttons(), ", "));
}

}  // namespace

void Driver::Background(double seconds, bool stays) {
  if (seconds < 0) throw DriveError("A time in the background cannot be negative");
  device.EnsureStarted();
  // The frame of leaving runs before the clock moves, so that what the game does on its way out
  // happens at the time it left.
  GoOut();
  device.PassTime(seconds);
  // Pushes sent meanwhile wait in the tray.
  device.CollectPushes();
  if (!stays) ComeBack();
}

void Driver::GoOut() {
  Lifecycle::SetFocus(false);
  Lifecycle::SetPaused(true);
  // What the game did on the way out is on disk after this frame, as a phone would keep it.
  RunFramesUnlessQuit(1);
}

void Driver::ComeBack() {
  Lifecycle::SetPaused(false);
  Lifecycle::SetFocus(true);
  RunFramesUnlessQuit(1);
}

bool Driver::IsInFront() const { return device.IsRunning() && Lifecycle::HasFocus() && !Lifecycle::IsPaused(); }

Json Driver::Notifications() {
  using Platform::Desktop::TrayEntry;
  if (!IsInFront()) device.CollectPushes();
  const auto list = [](const std::vector<TrayEntry>& entries) {
    Json items = Json::Array();
    for (const TrayEntry& entry : entries) {
      // Only a push's data is shown as a JSON tree, and only when it parses; any other entry's
      // data stays a string, even if it holds JSON.
      const auto data = Json::TryParse(entry.data);
      items.Push(Json::Object({{"id", entry.id},
                               {"source", entry.source},
                               {"title", entry.title},
                               {"text", entry.text},
                               {"time", DateTime::FromUnixSeconds(entry.time).ToString("o")},
                               {"data", entry.IsPush() && data ? *data : Json(entry.data)}}));
    }
    return items;
  };
  return Json::Object({{"scheduled", list(Platform::Desktop::PhoneTray::Scheduled())},
                       {"tray", list(Platform::Desktop::PhoneTray::Shown())}});
}

void Driver::Open(int trayId) {
  using namespace Platform::Desktop;
  if (!IsInFront()) device.CollectPushes();
  const std::optional<TrayEntry> entry = PhoneTray::Take(trayId);
  if (!entry) throw DriveError(fmt::format("The tray shows no notification {}", trayId));
  if (!device.IsRunning()) {
    if (device.HasQuit()) device.Restart();
    // Set before the frame below, so that the starting game can find the entry it was opened from.
    PhoneTray::SetLaunch(*entry);
    return RunFramesUnlessQuit(1);
  }
  if (!entry->IsPush()) {
    PhoneTray::SetResume(*entry);
    // The tray pulled down over a game in front takes its focus, and the tap gives it back.
    if (IsInFront()) {
      Lifecycle::SetFocus(false);
      RunFramesUnlessQuit(1);
    }
  }
  // Both a game left in the background and one whose focus was just taken come back here; a push
  // tapped over a game in front goes straight on.
  if (!IsInFront()) ComeBack();
  // The push is handed over after the return to the front. With no messaging service, or another
  // kind, the cast gives null and the tap merely brings the game forward.
  if (auto* messaging = dynamic_cast<DesktopMessaging*>(FindService<Platform::IMessaging>());
      messaging && entry->IsPush()) {
    messaging->Open(entry->ToMessage(true));
  }
  RunFramesUnlessQuit(1);
}

void Driver::SetPhoneNotifications(bool on) {
  // Read before GoOut, which makes IsInFront false; a game that was already in the background has
  // to stay there.
  const bool inFront = IsInFront();
  if (inFront) GoOut();
  Platform::Desktop::DesktopPhoneNotifications::SetEnabled(on);
  if (inFront) ComeBack();
}

void Driver::Wait(double seconds) {
  device.EnsureStarted();
  // Rounded to the nearest whole frame: 2.4 frames' worth of seconds runs 2, and less than half a
  // frame runs none.
  RunFramesUnlessQuit(static_cast<int>(std::lround(seconds / Device::kFrameSeconds)));
}

double Driver::Until(std::string_view sceneOrPanel, double limit) {
  return Until([&] { return OnScreen::IsShown(sceneOrPanel); }, sceneOrPanel, limit);
}

double Driver::Until(const std::function<bool()>& condition, std::string_view what, double limit) {
  device.EnsureStarted();
  double seconds = 0;
  // The condition is tested before the limit, so one that holds at once gives 0, and one that
  // comes true on the last frame still counts. Seconds are multiplied from the frame count, which
  // keeps rounding errors from adding up.
  for (int frames = 1; !condition(); ++frames) {
    if (seconds >= limit) throw DriveError(fmt::format("No {} after {} s ({})", what, limit, Whereabouts()));
    device.RunFrame();
    seconds = frames * Device::kFrameSeconds;
  }
  return seconds;
}

double Driver::UntilAtRest(double limit) {
  return Until(
      [] {
        return !Http::HasCallsUnderWay() && !Workers::HasPostedWork() && !Prefs::IsSyncing() &&
               !Stage::Get().HasDestroyedToFree() && SecondsUntilADelayEnds() > 0;
      },
      "rest", limit);
}

void Driver::Tap(std::string_view nameOrText) {
  device.EnsureStarted();
  const auto point = OnScreen::TapPointOf(nameOrText);
  if (!point) throw DriveError(fmt::format("{} is missing, hidden or covered ({})", nameOrText, Whereabouts()));
  TapAt(*point);
}

void Driver::TapWhenReady(std::string_view name, double limit) {
  // Still, too: a button that slides or grows may be gone from under the finger before the release.
  std::optional<Vec2> point;
  const auto isReady = [&] {
    // Stores the new point and yields the one from the check before. The first check has nothing
    // to compare with, so at least one frame runs. A move of 3 units between checks counts as
    // still, one of 4 does not.
    const auto before = std::exchange(point, OnScreen::TapPointOf(name));
    constexpr float kStillUnits = 4;
    return point && before && glm::distance(*point, *before) < kStillUnits && OnScreen::Reaches(name);
  };
  Until(isReady, name, limit);
  TapAt(*point);
}

void Driver::TapAt(Vec2 point) {
  device.EnsureStarted();
  device.CollectFaults();
  InputFeed::Press(point);
  // Without a frame between them, press and release would reach the game together.
  RunFramesUnlessQuit(1);
  InputFeed::Release(point);
  RunFramesUnlessQuit(1);
}

void Driver::Hold(std::string_view nameOrText, double seconds) {
  device.EnsureStarted();
  const auto point = OnScreen::TapPointOf(nameOrText);
  if (!point) throw DriveError(fmt::format("{} is missing, hidden or covered ({})", nameOrText, Whereabouts()));
  device.CollectFaults();
  InputFeed::Press(*point);
  // Even a hold of 0 seconds keeps the finger down for one frame. The finger stays at the first
  // point if the node moves.
  RunFramesUnlessQuit(std::max(1, static_cast<int>(std::lround(seconds / Device::kFrameSeconds))));
  InputFeed::Release(*point);
  RunFramesUnlessQuit(1);
}

void Driver::Type(std::string_view text) {
  device.EnsureStarted();
  for (const char32_t character : Text::ToUtf32(text)) {
    const std::string letter = Text::ToUtf8(character);
    // Asked anew for each letter, since the frame after the last one may have moved the focus or
    // hidden the keys. Letters typed before a failure stay typed.
    if (!Input::TextEntryArea() && !KeyShortcut::IsReachable(static_cast<char16_t>(character))) {
      throw DriveError(fmt::format("No key for '{}' can be reached ({})", letter, Whereabouts()));
    }
    InputFeed::Type(letter);
    device.RunFrame();
  }
}

void Driver::Drag(Vec2 from, Vec2 to) {
  device.EnsureStarted();
  InputFeed::Press(WindowFractionToWorld(from));
  // Both ends count, which makes 13 moves: frame 0 is the start, frame 6 halfway and frame 12 the
  // target.
  for (int frame = 0; frame <= kDragFrames; ++frame) {
    InputFeed::Move(WindowFractionToWorld(Lerp(from, to, static_cast<float>(frame) / kDragFrames)));
    RunFramesUnlessQuit(1);
  }
  InputFeed::Release(WindowFractionToWorld(to));
  RunFramesUnlessQuit(1);
}

void Driver::Back() {
  device.EnsureStarted();
  InputFeed::PressKey(Key::Back);
  device.RunFrame();
}

void Driver::Shot(const Path& file) {
  device.EnsureStarted();
  Renderer::Screenshot().WritePng(file);
}

void Driver::RunFramesUnlessQuit(int count) {
  // A quit drops the frames that are left without an error, so a Wait may end early.
  for (; count > 0 && !device.HasQuit(); --count) device.RunFrame();
}

}  // namespace Brackenhold::Drive
