// Opens the fill panel for a picture the player picked: it starts or resumes the one restoration session for it.
#pragma once

#include "engine/scene/component.h"
#include "meta/mosaic/board/session/i_mosaic_restoration_session.h"
#include "meta/mosaic/model/tile_pattern.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicRestorationService;

/// What the fill panel is shown with.
class MosaicFillPanelData {
 public:
  explicit MosaicFillPanelData(IMosaicRestorationSession* session) : _session(session) {}
  IMosaicRestorationSession* Session() const { return _session; }

 private:
  IMosaicRestorationSession* _session;
};

/// The collection's cards raise it with the picture of a card the player tapped.
inline PerRun<GameEventTilePattern> requestSelectMosaicPattern;

class MosaicFillPanelOpener final : public Component {
 public:
  struct Wiring {
    GameEventTilePattern& requestSelectMosaicPattern;
    /// None: the one on the opener's own node.
    MosaicRestorationService* restorationService = nullptr;
  };

  explicit MosaicFillPanelOpener(const Wiring& wiring) : _wiring(wiring) {}

  void OpenForPattern(const TilePatternSO* const& pattern);

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  Wiring _wiring;
};

}  // namespace Brackenhold::Meta::Mosaic
