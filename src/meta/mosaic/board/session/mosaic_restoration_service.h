// Starts a restoration session for a pattern the player has unlocked, or resumes the one that runs. It holds one
// session at most and reuses it for every pattern; the session lives as long as the service.
#pragma once

#include "engine/core/per_run.h"
#include "engine/scene/component.h"
#include "foundation/variables/saved_variable.h"
#include "meta/mosaic/board/session/mosaic_restoration_session.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_pattern_collection.h"

namespace Brackenhold::Meta::Mosaic {

/// The pattern last chosen on a board.
inline PerRun<Saved<std::string, "MosaicRestoration.SelectedPattern">> selectedPatternIdVariable;

class MosaicRestorationService final : public Component {
 public:
  struct Wiring {
    /// May be empty: then every pattern with an id may start.
    const MosaicPatternCatalogSO* catalog = nullptr;
    MosaicPatternCollectionVariable* collectionVariable = nullptr;
    MosaicSessionReferences session;
  };

  explicit MosaicRestorationService(Wiring wiring) : _wiring(wiring) {}

  IMosaicRestorationSession* ActiveSession() const { return _activeSession.Get(); }
  /// None when the pattern may not be started.
  IMosaicRestorationSession* StartOrResume(const TilePatternSO* pattern);
  bool CanStart(const TilePatternSO* pattern) const;
  MosaicRestorationSession& CreateSession();

 private:
  void OnStarted() override { ReturnLeftFlightsOnce(); }
  /// Before the first board of the run opens, the shards of tiles that a killed game left in the air come back.
  void ReturnLeftFlightsOnce();
  void OnDestroyed() override;

  Wiring _wiring;
  Handle<MosaicRestorationSession> _activeSession;
  bool _leftFlightsReturned = false;
};

}  // namespace Brackenhold::Meta::Mosaic
