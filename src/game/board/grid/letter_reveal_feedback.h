// The accents of a letter that turns out green or yellow: a bounce of the back face, a ripple of its outline, a
// diagonal shine and, for a newly found green letter, four sparks.
#pragma once

#include <array>

#include "engine/scene/node.h"
#include "engine/tween/tween.h"
#include "engine/ui/shape.h"

namespace Brackenhold::Game::Board {

class LetterRevealFeedback final : public Component {
 public:
  struct Settings {
    /// Seconds of the bounce.
    float greenDuration = 0.32f;
    float yellowDuration = 0.24f;
    /// Peak scale of the bounce.
    float greenScale = 1.12f;
    float yellowScale = 1.055f;
    /// Lift of the bounce, as a share of the face's height.
    float greenHop = 0.06f;
    float yellowHop = 0.025f;
    /// How strongly a letter that an earlier row already showed is celebrated.
    float knownLetterStrength = 0.45f;
  };

  LetterRevealFeedback() = default;
  explicit LetterRevealFeedback(const Settings& settings) : _settings(settings) {}

  /// Takes the face's present position and scale as its rest pose.
  void Initialize(Node& face, Shape& fill, Shape& outline);
  void Play(bool green, bool newDiscovery, Callback onComplete);
  void Stop();
  void Restore();

  bool IsPlaying() const { return _sequence.IsActive(); }

 private:
  void OnDeactivated() override { Stop(); }
  void OnDestroyed() override { Stop(); }

  void BuildAccents();
  void AddHalo(Tween& sequence, float strength, float t1) const;
  void AddSweep(Tween& sequence, bool green, float strength, float t1) const;
  void AddSparks(Tween& sequence, bool show, float t1) const;
  Color HaloColor() const;

  Settings _settings;
  Handle<Node> _face;
  Handle<Shape> _fill;
  Handle<Shape> _outline;
  Vec2 _restPosition{0};
  Vec2 _restScale{1};

  Handle<Node> _accents;
  Handle<Shape> _halo;
  Handle<Shape> _sweep;
  std::array<Handle<Shape>, 4> _sparks;
  Tween _sequence;
};

}  // namespace Brackenhold::Game::Board
