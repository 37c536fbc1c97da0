/*
 * Hears the pattern request only while the component is active, and answers it in one pass: the
 * restoration service gives a session for the pattern, and the panel is dispatched with that
 * session as its data.
 */
#include "meta/mosaic/screens/views/mosaic_fill_panel_opener.h"

#include "engine/core/log.h"
#include "engine/scene/node.h"
#include "meta/mosaic/board/session/mosaic_restoration_service.h"
#include "ui/framework/lurbin_panel_ids.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Mosaic {

void MosaicFillPanelOpener::OnCreated() {
  // A service set in the wiring wins over the node's own. If the pointer is still null after this,
  // OpenForPattern logs an error and shows no panel.
  if (!_wiring.restorationService) _wiring.restorationService = GetNode().Get<MosaicRestorationService>();
}

void MosaicFillPanelOpener::OnActivated() {
  _wiring.requestSelectMosaicPattern.RegisterListener({this, &MosaicFillPanelOpener::OpenForPattern});
}

void MosaicFillPanelOpener::OnDeactivated() {
  _wiring.requestSelectMosaicPattern.UnregisterListener({this, &MosaicFillPanelOpener::OpenForPattern});
}

void MosaicFillPanelOpener::OpenForPattern(const TilePatternSO* const& pattern) {
  if (!pattern) return;
  IMosaicRestorationSession* session =
      _wiring.restorationService ? _wiring.restorationService->StartOrResume(pattern) : nullptr;
  if (!session) return Log::Error("Unable to start the selected mosaic restoration session.");
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::MOSAICFILLPANEL, MosaicFillPanelData(session), Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::Meta::Mosaic
