/*
 * Turns each request into a journal entry; the switch silences clips and constant buzzes, while
 * initialising is noted either way.
 */
#include "platform/desktop/desktop_haptics.h"

#include <string>

#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {

void DesktopHaptics::Initialize(std::string_view fallbackPreset) {
  Journal::Record("haptics", "initialize", {{"fallback", std::string(fallbackPreset)}});
}

void DesktopHaptics::SetEnabled(bool enabled) {
  // Only a change is noted: as the switch starts on, a first SetEnabled(true) leaves no entry.
  if (_enabled == enabled) return;
  _enabled = enabled;
  Journal::Record("haptics", "enable", Json::Object({{"enabled", enabled}}));
}

void DesktopHaptics::PlayClip(const std::string& clip) {
  if (_enabled) Journal::Record("haptics", "clip", {{"clip", clip}});
}

void DesktopHaptics::PlayConstant(float amplitude, float frequency, float seconds) {
  if (_enabled) {
    Journal::Record("haptics", "constant", {{"amplitude", amplitude}, {"frequency", frequency}, {"seconds", seconds}});
  }
}

}  // namespace Brackenhold::Platform::Desktop
