// One shard's button on the fill panel: its icon and stock, and a mark while the picture still needs it. Under the
// flying mechanic a press launches tiles for as long as it lasts; under manual placement a tap selects the shard.
#pragma once

#include <functional>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/pointer.h"
#include "game/resources/animations/ability_resource_receiver.h"
#include "meta/mosaic/board/session/i_mosaic_restoration_session.h"

namespace Brackenhold::Meta::Mosaic {

class ShardButton final : public Component, public PointerHandler {
 public:
  /// The button and the pointer's place in the world.
  using PressedCallback = std::function<void(ShardButton&, Vec2)>;

  struct Wiring {
    Picture& icon;
    Button& button;
    Label& amountText;
    /// Shown while the picture still needs this shard.
    Node& isAvailableInPatternImage;
    Game::AbilityResourceReceiver* rewardReceiver = nullptr;
    float unavailableInPatternAlpha = 0.6f;
  };

  explicit ShardButton(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(const TileShardSO* shardDefinition, int amount, IMosaicRestorationSession* restorationSession,
                  Node& rootTransform, PressedCallback onEmptyShardPressed,
                  PressedCallback onRestoredShardFamilyPressed);
  void SetAmount(int amount);
  void SetPatternAvailability(bool available);
  void SetInputEnabled(bool enabled);
  void SetSelected(bool selected);

  const TileShardSO* Shard() const { return _shard; }
  /// Where flying tiles start.
  Node* SourceRect() const { return _ownRect ? _ownRect.Get() : &GetNode(); }
  bool IsInteractable() const { return _isUsable && _isAvailableInPattern && _inputEnabled; }
  int ShardAmount() const { return _shardAmount; }

  void OnPointerPressed(const PointerEvent& event) override;
  void OnPointerReleased(const PointerEvent& /*event*/) override { EndFlyingPress(); }
  void OnPointerLeft(const PointerEvent& /*event*/) override { EndFlyingPress(); }

 private:
  void OnDeactivated() override { EndFlyingPress(); }
  void OnDestroyed() override;

  void OnClicked();
  void RefreshInteractable();
  void EndFlyingPress();

  Wiring _wiring;
  const TileShardSO* _shard = nullptr;
  Handle<IMosaicRestorationSession> _session;
  Handle<Node> _ownRect;
  Group* _canvasGroup = nullptr;
  bool _isUsable = false;
  bool _isAvailableInPattern = false;
  bool _inputEnabled = true;
  bool _flyingPressActive = false;
  int _shardAmount = 0;
  PressedCallback _emptyShardPressed;
  PressedCallback _restoredShardFamilyPressed;
};

}  // namespace Brackenhold::Meta::Mosaic
