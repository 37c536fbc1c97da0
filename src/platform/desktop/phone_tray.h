// The phone's notifications on the desktop: what the game scheduled, and what the tray shows, in the data folder so
// that both outlive the game. Scheduled entries move to the tray once their time has come; pushes that came while the
// game was not in front wait there too. An entry of the tray can start the game, which then reads what it carries.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/json.h"
#include "platform/messaging.h"

namespace Brackenhold::Platform::Desktop {

struct TrayEntry {
  static constexpr const char* kLocal = "local";
  static constexpr const char* kPush = "push";

  int id = 0;
  /// `kLocal` or `kPush`.
  std::string source;
  std::string title;
  std::string text;
  /// When it fires or fired, in Unix seconds.
  std::int64_t time = 0;
  std::string smallIcon;
  std::string largeIcon;
  /// A local notification's attached text, or a push's data as a JSON object.
  std::string data;

  bool IsPush() const { return source == kPush; }
  /// The push that the entry holds, as the messaging service hands it over.
  MessagingMessage ToMessage(bool opened) const;

  LURBIN_JSON(id, source, title, text, time, smallIcon, largeIcon, data)
};

namespace PhoneTray {

/// What waits to fire, soonest first.
std::vector<TrayEntry> Scheduled();
/// What the tray shows, oldest first.
std::vector<TrayEntry> Shown();

/// Gives the entry its id and keeps it.
int Schedule(TrayEntry entry);
void CancelScheduled();
void ClearShown();
void Show(const MessagingMessage& push);
/// Takes the entry out of the tray, as opening it does.
std::optional<TrayEntry> Take(int id);

/// The entry that started this run of the game.
void SetLaunch(TrayEntry entry);
const std::optional<TrayEntry>& Launch();
/// The entry that brought the running game back to the front; the game takes it once.
void SetResume(TrayEntry entry);
std::optional<TrayEntry> TakeResume();

}  // namespace PhoneTray
}  // namespace Brackenhold::Platform::Desktop
