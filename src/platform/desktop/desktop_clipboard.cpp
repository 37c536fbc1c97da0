/*
 * Keeps the last copied text beside handing it to SDL, so that without a window Text gives back
 * what the game itself copied.
 */
#include "platform/desktop/desktop_clipboard.h"

#include <SDL.h>

#include <memory>

#include "engine/core/log.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {

void DesktopClipboard::SetText(const std::string& text) {
  Journal::Record("clipboard", "copy", {{"text", text}});
  _text = text;
  if (_hasWindow && SDL_SetClipboardText(text.c_str()) != 0) Log::Warning("Cannot copy: {}", SDL_GetError());
}

std::string DesktopClipboard::Text() const {
  if (!_hasWindow) return _text;
  // SDL allocates this text for the caller, who must release it with SDL_free.
  const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
  return text ? text.get() : "";
}

}  // namespace Brackenhold::Platform::Desktop
