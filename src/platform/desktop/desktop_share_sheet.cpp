#include "platform/desktop/desktop_share_sheet.h"

#include <SDL.h>

#include <array>
#include <utility>

#include "engine/core/json.h"
#include "engine/core/log.h"
#include "engine/core/service.h"
#include "engine/core/workers.h"
#include "platform/clipboard.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {
namespace {

/// The app that a desktop share counts as.
constexpr const char* kTargetApp = "clipboard";

}  // namespace

void DesktopShareSheet::Share(const ShareSheetRequest& request, ShareDone done) {
  Service<IClipboard>().SetText(request.text);
  const ShareResult result = _hasWindow ? AskPlayer(request) : answer;
  Journal::Record("share", "sheet",
                  {{"subject", request.subject},
                   {"text", request.text},
                   {"files", ToJson(request.files)},
                   {"result", EnumName(result)}});
  PostToMainThread([done = std::move(done), result] { done(result, result == ShareResult::Shared ? kTargetApp : ""); });
}

ShareResult DesktopShareSheet::AskPlayer(const ShareSheetRequest& request) const {
  std::string message = request.text;
  for (const std::string& file : request.files) message += "\n\nAttached: " + file;
  message += "\n\nThe text is on the clipboard.";
  const std::array<SDL_MessageBoxButtonData, 2> buttons{{
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "Cancel"},
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Share"},
  }};
  const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                               nullptr,
                               request.subject.c_str(),
                               message.c_str(),
                               static_cast<int>(buttons.size()),
                               buttons.data(),
                               nullptr};
  int chosen = 0;
  if (SDL_ShowMessageBox(&box, &chosen) != 0) {
    Log::Warning("Cannot show the share sheet: {}", SDL_GetError());
    return ShareResult::Unknown;
  }
  return chosen == 1 ? ShareResult::Shared : ShareResult::NotShared;
}

}  // namespace Brackenhold::Platform::Desktop
