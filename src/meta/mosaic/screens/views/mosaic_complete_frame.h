// The frame that assembles around a finished picture: each side flies in from outside, overshoots its place with a
// squash, rebounds and settles with a snap, one after another, and then the whole frame gives a short pulse.
#pragma once

#include <array>
#include <optional>

#include "engine/audio/sound_clip.h"
#include "engine/core/delegate.h"
#include "engine/core/math.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "foundation/feedback/sound_events.h"

namespace Brackenhold::Meta::Mosaic {

class MosaicCompleteFrame final : public Component {
 public:
  /// Times are seconds and lengths canvas units. Any side may be missing.
  struct Wiring {
    Node* upPart = nullptr;
    Node* downPart = nullptr;
    Node* rightPart = nullptr;
    Node* leftPart = nullptr;
    /// One side's whole arrival; 0.05 at least is used.
    float partDuration = 0.48f;
    float partStagger = 0.24f;
    /// How far outside its place a side starts.
    float slideDistance = 180;
    float arrivalScale = 0.86f;
    /// Degrees.
    float arrivalTilt = 7;
    /// How far past its place a side travels, and bounces back outward.
    float impactOvershoot = 18;
    float reboundDistance = 6;
    /// Along the direction of travel, and along the side's length, at impact.
    float impactSquash = 0.88f;
    float impactStretch = 1.04f;
    /// 0 or less: no pulse.
    float completionPulseStrength = 0.035f;
    std::optional<SoundClip> frameSnapSound;
    GameEventAudioClipFloatFloat* onFrameSnapSoundPlayed = nullptr;
    float frameSnapVolume = 0.7f;
  };

  /// One side at rest.
  struct PartState {
    Node* Rect = nullptr;
    Vec2 Position{};
    Vec2 Scale{1, 1};
    float Rotation = 0;
    /// Outward from the picture.
    Vec2 Direction{};
    Engine::Graphic* Graphic = nullptr;
    Engine::Color Color;
  };

  explicit MosaicCompleteFrame(Wiring wiring) : _wiring(wiring) {}

  /// `onComplete` runs once every side has settled and the pulse has begun.
  void AnimateAssembly(Callback onComplete = {});
  void HideInstantly();
  /// For a picture that was complete when it was opened.
  void TurnOnInstantly();
  /// Leaves the sides where they are, without `onComplete`, and gives the frame its scale back.
  void StopAnimation();

  /// Top, right, bottom, left; a missing side is a missing entry.
  const std::array<std::optional<PartState>, 4>& Parts() {
    BuildPartStates();
    return *_parts;
  }

 private:
  void OnCreated() override { BuildPartStates(); }
  void OnDeactivated() override { StopAnimation(); }
  void OnDestroyed() override { StopAnimation(); }

  void BuildPartStates();
  void RestEverySide(bool visible);
  Tween Arrival(const PartState& part);
  void PlaySnap() const;
  void PlayCompletionPulse();

  Wiring _wiring;
  std::optional<std::array<std::optional<PartState>, 4>> _parts;
  Tween _assemblySequence;
  Tween _completionPulseSequence;
  Vec2 _originalFrameScale{1, 1};
};

}  // namespace Brackenhold::Meta::Mosaic
