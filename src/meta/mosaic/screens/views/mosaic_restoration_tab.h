// The collection page of the home's pager: a card for every picture of the catalogue, in its order. It builds the
// cards again when a picture's availability changes, and updates one card when its progress does.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_restoration_progress_codec.h"
#include "meta/mosaic/model/mosaic_restoration_progress_variable.h"
#include "meta/mosaic/screens/views/mosaic_card.h"
#include "ui/framework/pager/page_view.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicRestorationTab final : public Ui::PageView {
 public:
  struct Wiring {
    Ui::PageView::Wiring page;
    /// Makes one card under `content`.
    MosaicCard& (*mosaicCardTemplate)(Node& content);
    Node& content;
    const MosaicPatternCatalogSO* catalog = nullptr;
    MosaicPatternCollectionVariable* collectionVariable = nullptr;
    GameEventMosaicPatternId* requestClaimMosaicPattern = nullptr;
    GameEventMosaicPatternId* requestPurchaseMosaicPattern = nullptr;
    GameEventMosaicPatternId* patternStateChanged = nullptr;
    GameEventMosaicPatternProgress* progressChangedGameEvent = nullptr;
    /// Shown when there is no catalogue.
    std::vector<const TilePatternSO*> mosaics;
    MosaicRestorationProgressVariable* restorationProgressVariable = nullptr;
    /// Heard by the fill panel's opener.
    GameEventTilePattern* requestSelectMosaicPattern = nullptr;
    /// Fly-to targets of resource animations, switched off while this page is shown.
    std::vector<Node*> resourceReceivers;
  };

  explicit MosaicRestorationTab(Wiring wiring) : PageView(wiring.page), _wiring(std::move(wiring)) {}

  void NotifyPageEnter() override;
  void NotifyPageExit() override;

  /// The cards of the current build, by pattern id.
  const std::map<std::string, MosaicCard*>& Cards() const { return _cardsByPatternId; }

 private:
  void OnCreated() override;
  void OnDestroyed() override;

  void Initialize();
  void OnPatternStateChanged(const std::string& /*patternId*/) { Initialize(); }
  void OnProgressChanged(const MosaicPatternProgress& progress);
  void MakeCard(const TilePatternSO* pattern, const MosaicPatternCatalogEntry* entry, int number);
  const MosaicPatternProgressRecord* FindRecord(const std::string& patternId) const;

  Wiring _wiring;
  std::map<std::string, MosaicCard*> _cardsByPatternId;
};

/// Counts the distinct region ids of a pattern, and those of them that the record holds.
MosaicPatternProgress GetProgress(const TilePatternSO& pattern, const MosaicPatternProgressRecord* record);

}  // namespace Brackenhold::Meta::Mosaic
