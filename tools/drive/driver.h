// A player's hands on a device. Everything goes through real touches and real frames.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "drive/device.h"
#include "engine/core/json_tree.h"

namespace Brackenhold::Drive {

/// What cannot be done throws `DriveError`.
class Driver {
 public:
  static constexpr double kPatienceSeconds = 30;

  explicit Driver(Device::Options options) : device(std::move(options)) {}

  void Wait(double seconds);
  /// Runs until that scene is active or that panel is shown. Gives the seconds it took.
  double Until(std::string_view sceneOrPanel, double limit = kPatienceSeconds);
  double Until(const std::function<bool()>& condition, std::string_view what, double limit = kPatienceSeconds);
  /// Runs until the game is at rest: no call under way, no work posted to the main thread, no save being made safe,
  /// nothing destroyed waiting to be freed and no wait that ends in the next frame. Counts of what lives, taken then,
  /// compare like with like, whatever a save's upload or a refresh had under way a moment before.
  double UntilAtRest(double limit = kPatienceSeconds);

  /// Fails when the node of that name, or else of that text, is hidden or covered.
  void Tap(std::string_view nameOrText);
  /// Waits until that button works and a tap would reach it.
  void TapWhenReady(std::string_view name, double limit = kPatienceSeconds);
  void TapAt(Vec2 point);
  /// Presses over the node as `Tap` finds it, keeps the finger there for that long, and lifts it.
  void Hold(std::string_view nameOrText, double seconds);
  /// Into the focused field, or else on the on-screen keys.
  void Type(std::string_view text);
  /// Types the word on the on-screen keys, taps "SubmitButton", and runs until the row's reveal or its refusal is
  /// over. Fails when the tap set nothing going, as for a row that is not full.
  void Guess(std::string_view word);
  /// In fractions of the window, from its top left.
  void Drag(Vec2 from, Vec2 to);
  void Back();
  /// Sends the game to the background for that long, as the home key does: it loses focus and pauses, one frame
  /// runs, and the wall clock moves on, the backend's with it. It then comes back, unless it `stays` there for a kill
  /// to follow.
  void Background(double seconds, bool stays = false);
  void Shot(const Path& file);

  /// What the phone has scheduled and what its tray shows, each entry with its id, title, text, time and data.
  Json Notifications();
  /// Opens an entry of the tray: it starts the game from it, or brings the running game to the front and hands it a
  /// push.
  void Open(int trayId);
  /// The player's switch of the game's notifications in the phone's settings; a game in front goes out and comes
  /// back.
  void SetPhoneNotifications(bool on);

  Device device;

 private:
  /// The home key: focus lost and paused, for one frame.
  void GoOut();
  void ComeBack();
  bool IsInFront() const;
  /// Input may make the game quit, which is no reason for the gesture to fail.
  void RunFramesUnlessQuit(int count);
};

}  // namespace Brackenhold::Drive
