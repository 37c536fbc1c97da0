// The restoration screen of one picture: the live board, a button per shard the picture needs with its stock, a
// restore-in-order button to hold, and the title. When the last region is restored the background darkens, the desk
// of controls slides away, particles play and a shine sweeps over the finished picture. All of the restoring goes
// through the session it is shown with.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/sound_clip.h"
#include "engine/localization/localized_label.h"
#include "engine/render/material.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "foundation/analytics/analytics_events.h"
#include "meta/mosaic/board/rendering/tile_mosaic_renderer.h"
#include "meta/mosaic/board/views/mosaic_region_input_layer.h"
#include "meta/mosaic/screens/views/free_shard_button.h"
#include "meta/mosaic/screens/views/mosaic_complete_frame.h"
#include "meta/mosaic/screens/views/mosaic_ordered_restore_button_input.h"
#include "meta/mosaic/screens/views/shard_button.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicFillPanel final : public Ui::VexaPanel {
 public:
  static constexpr const char* IncompletePatternTitleTerm = "Mosaic/Collection";
  static constexpr const char* NoShardsToRestoreTerm = "Mosaic/NoShardsToRestore";
  static constexpr const char* ShardFamilyAlreadyRestoredTerm = "Mosaic/ShardFamilyAlreadyRestored";
  static constexpr const char* PatternShownDesignEvent = "MosaicPatternShown";
  static constexpr const char* PatternCompletedDesignEvent = "MosaicPatternCompleted";

  /// Builds one shard button under the container.
  using ShardButtonTemplate = std::function<ShardButton&(Node& container)>;

  struct Wiring {
    Ui::PanelFrame frame;
    /// The board is drawn into it.
    Graphic& artWorkImage;
    TileMosaicRenderer& mosaicRenderer;
    ShardButtonTemplate shardButtonTemplate;
    Node& shardButtonContainer;
    Button* autoCreateButton = nullptr;
    /// Shards for a rewarded ad, while the economy offers them.
    FreeShardButton* freeShardButton = nullptr;
    LocalizedLabel* titleText = nullptr;
    SendAnalyticsDesignGameEvent* patternDesignEventAnalytics = nullptr;
    std::vector<Node*> completionParticleRoots;
    SoundClip completionAudioClip;
    std::optional<Material> completedPatternShineMaterial;
    float completionShineDelay = 0.85f;
    float completionShineSpeed = 0.35f;
    float completionShineWidth = 0.16f;
    float completionShineStrength = 0.65f;
    Graphic* background = nullptr;
    /// Assembles around the finished picture.
    MosaicCompleteFrame* mosaicCompleteFrame = nullptr;
    Node* mosaicDeskWork = nullptr;
    float completedBackgroundDarkenAmount = 0.28f;
    float completionPresentationDelay = 0.45f;
    float backgroundDimDuration = 0.5f;
    float deskExitDuration = 0.45f;
  };

  explicit MosaicFillPanel(Wiring wiring);

  const TilePatternSO* ActivePattern() const { return _activePattern; }
  const std::map<const TileShardSO*, ShardButton*>& ShardButtons() const { return _shardButtons; }
  bool IsPatternComplete() const;
  bool IsOrderedRestoreRunning() const { return _autoCreateSequenceRunning; }
  bool IsCompletionPresentationRunning() const { return _deskExitInProgress; }

  /// For the designers: plays the completion on the shown panel, finished picture or not, and clears it again.
  void TestCompletionAnimation();
  void ResetCompletionPreview();

 private:
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void OnShowTransitionComplete() override;
  void OnDeactivated() override;
  void OnDestroyed() override;

  void ResetForShow();
  /// As large as its place allows, in the picture's own proportions.
  void FitArtworkToPattern();
  void SetUpRegionInput();
  void RegisterFlyingPresentation();
  void BuildShardButtons();
  void DestroyShardButtons();
  void WireAutoCreateButton();
  void UpdateTitle();
  void RefreshInteractionState();
  bool CanInteract() const;
  bool HasShardToRestore() const;
  bool HasOwnedShard() const;
  void ShowMessage(const char* term, const Node& anchor, Vec2 position) const;

  void AttachSessionHandlers();
  void DetachSessionHandlers();
  void HandleInventoryChanged(const InventoryChangedEvent& event);
  void HandleShardSelected(const ShardSelectedEvent& event);
  void HandleRegionCompleted(const RegionCompletedEvent& event);
  void HandlePatternCompleted(const PatternCompletedEvent& event);

  void OnAutoCreatePressed(Vec2 position);
  void OnAutoCreateReleased() { _autoCreateHeld = false; }
  void StopAutoCreate();
  Routine RestoreRegionsInOrder(IMosaicRestorationSession* activeSession, const TilePatternSO* activePattern);
  bool IsOrderedRunGoing(const IMosaicRestorationSession* activeSession, const TilePatternSO* activePattern) const;

  void CaptureOriginals();
  void AnimateCompletionPresentation(const TilePatternSO* pattern);
  /// The desk is gone: the controls go, and the frame assembles.
  void OnDeskLeft(const TilePatternSO* pattern);
  bool MayFinishPresentation(const TilePatternSO* pattern) const;
  void FinishPresentation(const TilePatternSO* pattern);
  void StopCompletionPresentation();
  void ShowCompletedPresentationInstantly();
  void ResetCompletionPresentation();
  Vec2 DeskExitPosition() const;
  Color DarkenedBackground() const;
  void PlayCompletionParticles() const;
  void StopCompletionParticles() const;
  void PlayCompletionSound() const;
  void ScheduleCompletionShine();
  Routine ShineAfterDelay(const TilePatternSO* pattern);
  void ApplyCompletionShine();
  void StopCompletionShine();
  void SendPatternDesignEvent(const char* eventName) const;
  void ClearPreviewEffects();
  void RegisterResourceDisplayBlocker();
  void UnregisterResourceDisplayBlocker();

  Wiring _wiring;
  const TilePatternSO* _activePattern = nullptr;
  std::map<const TileShardSO*, ShardButton*> _shardButtons;
  std::set<const TilePatternSO*> _patternsWithCompletionFeedback;
  Handle<IMosaicRestorationSession> _session;
  Handle<MosaicRegionInputLayer> _artworkInputLayer;
  bool _subscribed = false;
  RoutineHandle _autoCreateRoutine;
  bool _autoCreateHeld = false;
  bool _autoCreateSequenceRunning = false;
  Handle<MosaicOrderedRestoreButtonInput> _autoCreateInput;
  RoutineHandle _completionShineRoutine;
  Handle<Graphic> _completionShineOverlay;
  bool _resourceDisplayBlockerRegistered = false;
  Tween _completionPresentationSequence;
  Color _originalBackgroundColor;
  Vec2 _originalDeskPosition{0};
  bool _completionPresentationInitialized = false;
  bool _panelIsShown = false;
  bool _deskExitInProgress = false;
  bool _completionPreviewActive = false;
};

Ui::VexaPanel& BuildMosaicFillPanel(Node& parent);

}  // namespace Brackenhold::Meta::Mosaic
