#include "platform/desktop/desktop_url_opener.h"

#include <SDL.h>

#include "engine/core/log.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {

void DesktopUrlOpener::Open(const std::string& url) {
  Journal::Record("browser", "open", {{"url", url}});
  // Some links come from servers, and the desktop would as readily start a local file.
  const bool isForDesktop = url.starts_with("https://") || url.starts_with("http://") || url.starts_with("mailto:");
  if (_hasWindow && isForDesktop && SDL_OpenURL(url.c_str()) != 0) {
    Log::Warning("Cannot open a link: {}", SDL_GetError());
  }
}

}  // namespace Brackenhold::Platform::Desktop
