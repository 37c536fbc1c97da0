/*
 * Passes haptic requests to the platform's motor only while the device, the player's setting, the
 * remote configuration and a successful initialization all allow it. Resync copies that combined
 * answer to the motor on activation, when the setting flips and on each configuration fill. The
 * play methods check it again for themselves.
 */
#include "app/sound/haptic_manager.h"

#include <exception>

#include "backend/data/config/haptic_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "engine/core/service.h"
#include "foundation/logging/my_debug.h"
#include "platform/device.h"
#include "platform/haptics.h"

namespace Brackenhold::App {
namespace {

using Pelm::Config::RemoteConfigController;

// Looked up at each use and may be null.
Platform::IHaptics* Motor() { return FindService<Platform::IHaptics>(); }

}  // namespace

bool HapticManager::IsHapticAvailable() { return Platform::IsIPhone() && Motor() != nullptr; }

// True only if a motor was found, which is why the play methods use it without a null check of
// their own.
bool HapticManager::CanPlayHaptics() const {
  return _hapticInitialized && IsHapticAvailable() && _wiring.hapticState &&
         Pelm::Config::HapticConfigPrefs::CurrentInstance().isEnabled;
}

void HapticManager::OnCreated() { InitializeSafe(); }

void HapticManager::OnActivated() {
  if (_wiring.onHapticToggled) _wiring.onHapticToggled->RegisterListener({this, &HapticManager::OnHapticToggled});
  onHapticClipPlayed->RegisterListener({this, &HapticManager::PlayHapticClip});
  onHapticPresetPlayed->RegisterListener({this, &HapticManager::PlayHapticPreset});
  RemoteConfigController::OnDataFill->Add({this, &HapticManager::Resync});
  // Catches up with changes to the setting or the configuration made while no listener was
  // registered.
  Resync();
}

void HapticManager::OnDeactivated() {
  if (_wiring.onHapticToggled) _wiring.onHapticToggled->UnregisterListener({this, &HapticManager::OnHapticToggled});
  onHapticClipPlayed->UnregisterListener({this, &HapticManager::PlayHapticClip});
  onHapticPresetPlayed->UnregisterListener({this, &HapticManager::PlayHapticPreset});
  RemoteConfigController::OnDataFill->Remove({this, &HapticManager::Resync});
}

void HapticManager::OnDestroyed() { RemoteConfigController::OnDataFill->Remove({this, &HapticManager::Resync}); }

void HapticManager::InitializeSafe() {
  try {
    Initialize();
  } catch (const std::exception& failure) {
    MyDebug::LogWarning("Haptic initialization failed: {}. Haptic feedback will be disabled.", failure.what());
    // Initialize sets the flag before its own Resync, so an error thrown there would otherwise
    // leave it true.
    _hapticInitialized = false;
    if (Platform::IHaptics* motor = Motor()) motor->SetEnabled(false);
  }
}

void HapticManager::Initialize() {
  Platform::IHaptics* motor = Motor();
  if (!IsHapticAvailable()) {
    if (motor) motor->SetEnabled(false);
    _hapticInitialized = false;
    return;
  }
  // `motor` is not null here, because IsHapticAvailable has just required one.
  motor->Initialize(EnumName(HapticPreset::LightImpact));
  // Must come before Resync: CanPlayHaptics reads the flag, and the motor would be switched off if
  // it were still false.
  _hapticInitialized = true;
  Resync();
}

void HapticManager::Resync() const {
  if (Platform::IHaptics* motor = Motor()) motor->SetEnabled(CanPlayHaptics());
}

void HapticManager::PlayHapticClip(const HapticClip& clip) const {
  Platform::IHaptics* motor = Motor();
  // CanPlayHaptics has to stay on the left, since `motor` may be null when it is false.
  if (CanPlayHaptics() && motor->HasClip(clip.name)) motor->PlayClip(clip.name);
}

void HapticManager::PlayHapticPreset(HapticPreset /*preset*/) const {
  if (CanPlayHaptics()) Motor()->PlayConstant(1, 1, 0.01f);
}

}  // namespace Brackenhold::App
