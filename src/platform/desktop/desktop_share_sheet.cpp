/*
 * Copies the shared text to the clipboard, then lets either the sheet or, without one, the preset
 * answer decide the result. Both ways end in Answer, which journals the request before the caller
 * hears of it.
 */
#include "platform/desktop/desktop_share_sheet.h"

#include <utility>

#include "engine/core/json.h"
#include "engine/core/service.h"
#include "engine/core/workers.h"
#include "platform/clipboard.h"
#include "platform/desktop/journal.h"

namespace Brackenhold::Platform::Desktop {
namespace {

/// The app that a desktop share counts as.
constexpr const char* kTargetApp = "clipboard";

void Answer(const ShareSheetRequest& request, ShareResult result, const ShareDone& done) {
  Journal::Record("share", "sheet",
                  {{"subject", request.subject},
                   {"text", request.text},
                   {"files", ToJson(request.files)},
                   {"result", EnumName(result)}});
  // A target is named only for a completed share.
  done(result, result == ShareResult::Shared ? kTargetApp : "");
}

}  // namespace

void DesktopShareSheet::Share(const ShareSheetRequest& request, ShareDone done) {
  Service<IClipboard>().SetText(request.text);
  if (!_ask) {
    // Posted, so that here too the caller is answered after Share has returned. The request and
    // the preset answer are copied now, as both may change or go before the task runs.
    return PostToMainThread([request, done = std::move(done), result = answer] { Answer(request, result, done); });
  }
  // The sheet answers from a tap, never inside this call.
  _ask(request, [request, done = std::move(done)](ShareResult result) { Answer(request, result, done); });
}

std::shared_ptr<void> DesktopShareSheet::Prepare(const ShareSheetRequest& request) {
  return _ask && _prepare ? _prepare(request) : nullptr;
}

}  // namespace Brackenhold::Platform::Desktop
