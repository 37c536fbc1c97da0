// The mosaic's button in the home's tab bar: locked until the mosaic opens, and marked "!" while a picture was
// newly unlocked since the tab was last opened, one waits to be claimed, or an open one has a region that a shard in
// stock can restore.
#pragma once

#include <vector>

#include "app/home/deck_button.h"
#include "engine/scene/node.h"
#include "engine/ui/label.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicTabDeckButton final : public App::DeckButton {
 public:
  struct Wiring {
    App::DeckButton::Wiring deck;
    Node& badge;
    Label& badgeText;
    const MosaicPatternCatalogSO* catalog = nullptr;
    MosaicPatternCollectionVariable* collectionVariable = nullptr;
    MosaicRestorationProgressVariable* restorationProgressVariable = nullptr;
    GameEventMosaicPatternId* patternStateChanged = nullptr;
    GameEventMosaicPatternProgress* progressChangedGameEvent = nullptr;
  };

  explicit MosaicTabDeckButton(const Wiring& wiring) : DeckButton(wiring.deck), _wiring(wiring) {}

  void UnlockContent() override;
  bool ShowsBadge() const { return _wiring.badge.IsActiveSelf(); }

 private:
  void OnCreated() override;
  void OnActivated() override;
  void OnDeactivated() override;

  void OnPatternStateChanged(const std::string& patternId);
  void OnClicked();
  void Refresh();
  bool NeedsAttention() const;

  Wiring _wiring;
  std::vector<Game::GameEventResource*> _shardChangedEvents;
  bool _hasNewPattern = false;
};

}  // namespace Brackenhold::Meta::Mosaic
