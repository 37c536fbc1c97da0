// One picture of the collection: its artwork with the restored regions revealed, its title, how much is restored, a
// "!" when a shard in stock can restore one of its regions, and a lock while it is not the player's. A tap does what
// the picture's availability allows. The level-up view shows granted pictures with the same card.
#pragma once

#include <optional>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/render/material.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/shape.h"
#include "meta/mosaic/model/mosaic_pattern_catalog.h"
#include "meta/mosaic/model/mosaic_progress.h"
#include "ui/widgets/extended_slider.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicCard final : public Component {
 public:
  static constexpr const char* PreviewShaderName = "Brackenhold/Mosaic/RegionRevealUI";
  static constexpr const char* DefaultEmptyBackgroundResource = "Textures/MosaicEmptyBackground64";
  static constexpr float EmptyBackgroundTiling = 8.0f;

  struct Wiring {
    Button& button;
    /// Drawn with the preview material.
    Shape& image;
    Ui::ExtendedSlider& progressbar;
    /// The lock's text: its level, or its price.
    LocalizedLabel& lockText;
    Node& lockState;
    Node& emptyPatternMark;
    Node& emptyPatternText;
    Label& progressText;
    LocalizedLabel& titleText;
    Node& badge;
    Label& badgeText;
  };

  /// What the lock says. A level comes first; a picture that is neither a level's nor for sale shows the lock alone.
  struct Lock {
    int unlockLevel = -1;
    int coinPrice = 0;

    bool operator==(const Lock&) const = default;
  };

  explicit MosaicCard(const Wiring& wiring) : _wiring(wiring) {}

  /// Unlocked, without a saved record or a preview.
  void Initialize(const TilePatternSO* mosaic, std::optional<MosaicPatternProgress> progress, int collectionNumber,
                  Callback onClick);
  void Initialize(const TilePatternSO* mosaic, std::optional<MosaicPatternProgress> progress,
                  MosaicPatternAvailability availability, int collectionNumber, Callback onClick, Lock lock);
  /// With the saved record and the region preview: the tab's form.
  void Initialize(const TilePatternSO* mosaic, std::optional<MosaicPatternProgress> progress,
                  const MosaicPatternProgressRecord* progressRecord, MosaicPatternAvailability availability,
                  int collectionNumber, Callback onClick, Lock lock);
  /// Title and number only; the rest stays as the template has it.
  void InitializeForReward(const TilePatternSO* mosaic, int collectionNumber);
  void UpdateProgressPreview(std::optional<MosaicPatternProgress> progress,
                             const MosaicPatternProgressRecord* progressRecord);

  const TilePatternSO* ActiveMosaic() const { return _activeMosaic; }
  bool IsUnlocked() const { return _isUnlocked; }
  bool ShowsProgressPreview() const { return _showsProgressPreview; }

 private:
  void OnActivated() override;
  void OnDeactivated() override { StopShardListening(); }
  void OnDestroyed() override;

  void Setup(const TilePatternSO* mosaic, std::optional<MosaicPatternProgress> progress,
             const MosaicPatternProgressRecord* progressRecord, MosaicPatternAvailability availability,
             int collectionNumber, Callback onClick, Lock lock, bool preview);
  void SetTitle(const std::optional<MosaicPatternProgress>& progress);
  void SetArtwork();
  bool ConfigureProgressPreview();
  void UpdateProgressStateTexture();
  void SetProgress(const std::optional<MosaicPatternProgress>& progress);
  void SetLock(MosaicPatternAvailability availability, Lock lock);
  void RefreshBadge();
  void StartShardListening();
  void StopShardListening();
  void OnShardChanged() { RefreshBadge(); }
  void OnClicked() const { _clickAction(); }

  Wiring _wiring;
  const TilePatternSO* _activeMosaic = nullptr;
  std::optional<MosaicPatternProgressRecord> _activeProgressRecord;
  int _activeCollectionNumber = 0;
  Callback _clickAction;
  std::vector<Game::GameEventResource*> _shardChangedEvents;
  bool _showsProgressPreview = false;
  bool _isUnlocked = false;
  int _stateTextureWidth = 0;
};

}  // namespace Brackenhold::Meta::Mosaic
