/*
 * Decides whether a pattern may be played and hands out the one session that plays it.
 * StartOrResume checks the pattern, has flights left by an earlier run returned once, then
 * resumes, re-initializes or creates the session. A new session's node stays inactive until
 * Initialize has wired it.
 */
#include "meta/mosaic/board/session/mosaic_restoration_service.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/text.h"
#include "engine/scene/node.h"
#include "meta/mosaic/board/placement/mosaic_flight_ledger.h"

namespace Brackenhold::Meta::Mosaic {

// A pattern needs an id that is not blank. With a catalog it must also be listed there and
// unlocked; one missing from the catalog is reported as locked.
bool MosaicRestorationService::CanStart(const TilePatternSO* pattern) const {
  if (!pattern || Text::Trim(pattern->PatternId()).empty()) {
    Log::Warning("Cannot start a mosaic session without a valid pattern.");
    return false;
  }
  if (!_wiring.catalog) return true;
  const MosaicPatternCatalogEntry* entry = _wiring.catalog->TryGet(pattern);
  const MosaicPatternCollectionData* collection =
      _wiring.collectionVariable ? &_wiring.collectionVariable->Value() : nullptr;
  if (entry && _wiring.catalog->GetAvailability(collection, entry) == MosaicPatternAvailability::Unlocked) return true;
  Log::Warning("Cannot start locked mosaic pattern '{}'.", pattern->PatternId());
  return false;
}

IMosaicRestorationSession* MosaicRestorationService::StartOrResume(const TilePatternSO* pattern) {
  if (!CanStart(pattern)) return nullptr;
  ReturnLeftFlightsOnce();
  // The same pattern resumes as it stands: selection, mechanic, stock and flights stay.
  if (_activeSession && _activeSession->ActivePattern() == pattern) return _activeSession.Get();
  MosaicRestorationSession& session = _activeSession ? *_activeSession : CreateSession();
  // Another pattern reuses the same node and components, so pointers to the session stay valid but
  // now show the new board.
  session.Initialize(pattern, _wiring.session);
  if (!session.GetNode().IsActiveSelf()) session.GetNode().SetActive(true);
  return &session;
}

MosaicRestorationSession& MosaicRestorationService::CreateSession() {
  // Made inactive, so that its parts are wired before their first hooks run.
  Node& node = GetNode().AddChild("MosaicRestorationSession");
  node.SetActive(false);
  auto& session = node.Add<MosaicRestorationSession>();
  _activeSession = &session;
  return session;
}

void MosaicRestorationService::ReturnLeftFlightsOnce() {
  // The exchange sets the flag on the first call, so OnStarted and StartOrResume can both call
  // this and only the earlier one acts.
  if (std::exchange(_leftFlightsReturned, true) || !_wiring.session.addResourceEvent) return;
  MosaicFlightLedger::ReturnLeftFlights(*_wiring.session.addResourceEvent);
}

void MosaicRestorationService::OnDestroyed() {
  if (_activeSession) _activeSession->GetNode().Destroy();
}

}  // namespace Brackenhold::Meta::Mosaic
