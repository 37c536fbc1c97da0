// Flies one compliment across its viewport: enter, impact, settle, hold and exit, on unscaled time.
#pragma once

#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/tween.h"
#include "engine/ui/group.h"
#include "engine/ui/label.h"
#include "game/board/compliments/compliment_animation_settings.h"

namespace Brackenhold::Game::Board {

class ComplimentAnimationPlayer final : public Object {
 public:
  /// Remembers the pose of `rect` and the label's alpha as they are now; that pose is where every animation returns.
  /// `rect` is the label's own node unless the text stands on a plate that moves with it. Without a viewport the
  /// parent of `rect` is the viewport.
  ComplimentAnimationPlayer(Label* label, Node* viewport, Node* rect = nullptr);

  /// Stops what was playing and starts `type` after `delay` seconds. `onImpact` comes when the text lands.
  Tween Play(ComplimentAnimationType type, const ComplimentAnimationSettings& settings, float delay, Callback onImpact,
             Callback onComplete);
  void Stop();

  const Tween& ActiveSequence() const { return _activeSequence; }
  const ComplimentAnimationTiming& Timing() const { return _timing; }

 private:
  void ResetAndHide();
  Vec2 GetRestPosition(Vec2 normalizedPosition) const;
  Vec2 GetOffscreenPosition(Vec2 rest, Vec2 outward, float padding) const;
  Vec2 ViewportDeltaToAnchored(Vec2 delta) const;
  /// Poses the label at a multiple of its original scale, turned by `degrees`.
  void Pose(Vec2 scale, float degrees) const;
  /// Where one flight goes: past `rest` by `overshoot`, back to `rest`, and out to `exit`, leaning by `tilt` degrees.
  struct Flight {
    bool smash = false;
    Vec2 rest{0};
    Vec2 overshoot{0};
    Vec2 exit{0};
    float tilt = 0;
  };
  /// Measures the flight and poses the text, hidden, where it starts.
  Flight PlaceAtStart(ComplimentAnimationType type, const ComplimentAnimationSettings& settings) const;
  void AppendEntrance(const Tween& sequence, const Flight& flight, const ComplimentAnimationSettings& settings,
                      Callback onImpact) const;
  void AppendSettleAndExit(const Tween& sequence, const Flight& flight,
                           const ComplimentAnimationSettings& settings) const;
  void Finish(const Tween& sequence, const Callback& onComplete);
  /// The text's alpha, which the whole plate follows.
  float Alpha() const;
  /// The text and the plate under it fade together.
  void SetAlpha(float alpha) const;
  Tween TweenAlpha(float alpha, float duration) const;

  Label* _label;
  Node* _rect;
  Node* _viewport;
  Vec2 _originalPosition{0};
  Vec2 _originalScale{1};
  float _originalRotation = 0;
  float _originalAlpha = 1;
  /// Fades the plate as one: its fill, outline, lip, glow and text, each keeping its own share.
  Group* _fade = nullptr;
  Tween _activeSequence;
  ComplimentAnimationTiming _timing;
};

}  // namespace Brackenhold::Game::Board
