// The collection page of the home's pager: a card for every picture of the catalogue, in its order. It sets the
// cards up again when a picture's availability changes, and updates one card when its progress does. While the page
// sleeps after the start, its cards are made one a step; the page's first activation leaves a card made ahead as it
// is when it would show the same.
#pragma once

#include <map>
#include <optional>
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
    /// The list that holds the cards, in the content made after the view.
    Node* content = nullptr;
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

  /// The list of content made after the view, and the counters shown over the page.
  void SetContent(Node& list, std::vector<Node*> resourceDisplays) {
    _wiring.content = &list;
    SetResourceDisplays(std::move(resourceDisplays));
  }

  void NotifyPageEnter() override;
  void NotifyPageExit() override;
  /// Makes the next card, set up and with its texts shaped.
  bool PrepareStepAsleep() override;

  /// The cards of the current build, by pattern id.
  const std::map<std::string, MosaicCard*>& Cards() const { return _cardsByPatternId; }

 private:
  void OnCreated() override;
  void OnDestroyed() override;

  /// A picture that gets a card, with its number in the collection.
  struct Slot {
    const TilePatternSO* pattern;
    const MosaicPatternCatalogEntry* entry;
    int number;
  };
  /// All that a card's set-up follows from.
  struct CardContent {
    const TilePatternSO* pattern = nullptr;
    MosaicPatternAvailability availability = MosaicPatternAvailability::Locked;
    std::optional<std::vector<std::string>> restoredRegionIds;
    int number = 0;
    MosaicCard::Lock lock;

    bool operator==(const CardContent&) const = default;
  };
  struct ShownCard {
    MosaicCard* card;
    /// None once the card has been changed otherwise, by progress.
    std::optional<CardContent> content;
  };

  void Initialize();
  void OnPatternStateChanged(const std::string& /*patternId*/) { Initialize(); }
  void OnProgressChanged(const MosaicPatternProgress& progress);
  std::vector<Slot> Slots() const;
  /// Makes the card at `index` when there is none yet, and sets it up unless it shows the slot's content already.
  void ShowCard(std::size_t index, const Slot& slot);
  CardContent ContentOf(const Slot& slot) const;
  void SetUp(MosaicCard& card, const Slot& slot, const CardContent& content);
  const MosaicPatternProgressRecord* FindRecord(const std::string& patternId) const;

  Wiring _wiring;
  /// In the order of the slots.
  std::vector<ShownCard> _cards;
  std::map<std::string, MosaicCard*> _cardsByPatternId;
};

/// Counts the distinct region ids of a pattern, and those of them that the record holds.
MosaicPatternProgress GetProgress(const TilePatternSO& pattern, const MosaicPatternProgressRecord* record);

}  // namespace Brackenhold::Meta::Mosaic
