/*
 * Combines a shard's stock, its place in the picture and the panel's input switch into one
 * interactable state, and passes presses on to the restoration session. Each setter stores its own
 * part and, where it affects use, pushes the combined result to the button. A pointer press either
 * reports an empty or already restored shard through a callback or starts a flying press, while a
 * click selects the shard under manual placement. A flag remembers a started press, and release,
 * leaving, deactivation, destruction and loss of input or availability end it through the same
 * method.
 */
#include "meta/mosaic/screens/views/shard_button.h"

#include <utility>

#include "engine/scene/node.h"

namespace Brackenhold::Meta::Mosaic {
namespace {

constexpr float kSelectedScale = 1.08f;

// Null, or a session that is no engine Object, gives an empty handle, and the button then stays
// unusable.
Handle<IMosaicRestorationSession> HandleOf(IMosaicRestorationSession* session) {
  const auto* owner = dynamic_cast<const Object*>(session);
  return owner ? Handle<IMosaicRestorationSession>(*session, *owner) : nullptr;
}

}  // namespace

void ShardButton::Initialize(const TileShardSO* shardDefinition, int amount,
                             IMosaicRestorationSession* restorationSession, Node& rootTransform,
                             PressedCallback onEmptyShardPressed, PressedCallback onRestoredShardFamilyPressed) {
  // Removed before it is added, so that a second Initialize still leaves one listener and one
  // selection per click.
  _wiring.button.onClick.Remove({this, &ShardButton::OnClicked});
  _wiring.button.onClick.Add({this, &ShardButton::OnClicked});
  _shard = shardDefinition;
  _session = HandleOf(restorationSession);
  _emptyShardPressed = std::move(onEmptyShardPressed);
  _restoredShardFamilyPressed = std::move(onRestoredShardFamilyPressed);
  _ownRect = &GetNode();
  if (_wiring.rewardReceiver && _shard && _shard->ResourceChangedEvent()) {
    // Shard rewards fly into this button.
    _wiring.rewardReceiver->ConfigureRuntimeSource(*_shard->ResourceChangedEvent(), _shard->ResourceType(),
                                                   _shard->Icon(), rootTransform);
  }
  const bool hasIcon = _shard && _shard->Icon();
  _wiring.icon.SetSprite(hasIcon ? _shard->Icon() : Sprite());
  _wiring.icon.SetKeepAspect(hasIcon);
  // A shard without an icon shows its own colour instead; an icon, or a button without a shard, is
  // drawn untinted.
  _wiring.icon.SetColor(hasIcon || !_shard ? Color::White() : _shard->VisualColor());
  SetPatternAvailability(_shard != nullptr);
  SetAmount(amount);
  GetNode().SetName(_shard ? "ShardButton_" + _shard->ShardId() : "ShardButton_MissingShard");
}

void ShardButton::SetAmount(int amount) {
  _shardAmount = amount;
  // Worked out only here, so Initialize has to set the shard and the session before it calls
  // SetAmount.
  _isUsable = _shard && _session && amount > 0;
  _wiring.amountText.SetNumber(amount);
  RefreshInteractable();
}

void ShardButton::SetPatternAvailability(bool available) {
  _isAvailableInPattern = available && _shard;
  _wiring.isAvailableInPatternImage.SetActive(_isAvailableInPattern);
  if (!_canvasGroup) _canvasGroup = &GetNode().GetOrAdd<Group>();
  _canvasGroup->SetOpacity(_isAvailableInPattern ? 1 : _wiring.unavailableInPatternAlpha);
  RefreshInteractable();
  // The pointer may still be down when the picture stops needing the shard, so the press is ended
  // here and not left to the release.
  if (!_isAvailableInPattern) EndFlyingPress();
}

void ShardButton::SetInputEnabled(bool enabled) {
  _inputEnabled = enabled;
  RefreshInteractable();
  if (!enabled) EndFlyingPress();
}

void ShardButton::SetSelected(bool selected) { GetNode().SetScale(selected ? kSelectedScale : 1); }

void ShardButton::RefreshInteractable() { _wiring.button.SetInteractable(IsInteractable()); }

void ShardButton::OnPointerPressed(const PointerEvent& event) {
  if (!_inputEnabled || !_session) return;
  // Stock is checked before need: a shard with amount 0 that the picture no longer needs is
  // reported as empty, not as restored.
  if (_shard && _shardAmount < 1) {
    if (_emptyShardPressed) _emptyShardPressed(*this, event.position);
    return;
  }
  if (_shard && !_isAvailableInPattern) {
    if (_restoredShardFamilyPressed) _restoredShardFamilyPressed(*this, event.position);
    return;
  }
  if (IsInteractable() && _session->ActiveMechanic() == MosaicPlacementMechanic::FlyingTilePlacement) {
    // Set before the call, so that an end arriving while the session handles the beginning is
    // still passed on.
    _flyingPressActive = true;
    _session->BeginInventoryPress(_shard, SourceRect());
  }
}

void ShardButton::OnClicked() {
  if (IsInteractable() && _session && _session->ActiveMechanic() == MosaicPlacementMechanic::ManualPlacement) {
    _session->SelectShard(_shard);
  }
}

void ShardButton::EndFlyingPress() {
  // The flag is cleared before the session is told, so a release followed by a leave, or a nested
  // call, ends the press once.
  if (!std::exchange(_flyingPressActive, false)) return;
  if (_session) _session->EndInventoryPress();
}

void ShardButton::OnDestroyed() {
  _wiring.button.onClick.Remove({this, &ShardButton::OnClicked});
  _emptyShardPressed = nullptr;
  _restoredShardFamilyPressed = nullptr;
  EndFlyingPress();
}

}  // namespace Brackenhold::Meta::Mosaic
