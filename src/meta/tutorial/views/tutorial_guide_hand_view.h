// The pointing hand: its fingertip rests on a corner of the target, in the first of four poses that stays on screen.
#pragma once

#include <array>
#include <span>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/picture.h"

namespace Brackenhold::Meta::Tutorial {

/// Points are fractions of a rectangle from its lower left corner. The hand's fingertip is its top left corner.
struct HandPlacementCandidate {
  Vec2 TargetPoint;
  Vec2 HandPoint;
  /// Mirrors the hand around its fingertip.
  Vec2 ScaleSign;
};

class TutorialGuideHandView final : public Component {
 public:
  /// Below and right of the target's lower right corner first, then mirrored to the left, then above.
  static constexpr std::array<HandPlacementCandidate, 4> PlacementCandidates{{
      {{0.9f, 0.1f}, {0, 1}, {1, 1}},
      {{0.1f, 0.1f}, {0, 1}, {-1, 1}},
      {{0.1f, 0.9f}, {0, 1}, {-1, -1}},
      {{0.9f, 0.9f}, {0, 1}, {1, -1}},
  }};

  struct Wiring {
    /// Its pivot is the fingertip.
    Picture& handBlock;
    /// The strip at the bottom that an ad banner may cover, in canvas units.
    float bottomBannerHeight = 150;
    /// Share of the hand's area that must be on screen and above the banner.
    float requiredVisiblePercent = 0.9f;
    bool playIdleOnPoint = true;
    float idleScale = 1.1f;
    /// Half a pulse, in seconds.
    float idleDuration = 0.6f;
    Ease idleEase = Ease::InOutSine;
  };

  explicit TutorialGuideHandView(const Wiring& wiring) : _wiring(wiring) {}

  void PointTo(const Node* target);
  void Hide();
  void PlayIdleAnimation();
  void StopIdleAnimation(bool resetScale);
  bool IsHandEnoughInsideScreen() const;

 private:
  void OnCreated() override { _baseScale = glm::abs(_wiring.handBlock.GetNode().Scale()); }
  void OnDeactivated() override { StopIdleAnimation(true); }

  void ApplyPlacementCandidate(const HandPlacementCandidate& candidate, const Rect& target) const;

  Wiring _wiring;
  Vec2 _baseScale{1};
  Vec2 _idleStartScale{0};
  Tween _idleTween;
};

}  // namespace Brackenhold::Meta::Tutorial
