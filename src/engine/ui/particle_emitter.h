// Sparks, confetti and puffs, drawn at their node's place in the draw order like any other graphic.
#pragma once

#include <vector>

#include "engine/core/random.h"
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace Brackenhold::inline Engine {

/// Each particle draws its own value from between the two.
struct Spread {
  float min = 0;
  float max = min;
};

/// Particles start anywhere in the node's rectangle, move in its space and run on scaled time. Deactivation clears
/// them.
class ParticleEmitter final : public Graphic {
 public:
  struct Wiring {
    /// Without one, particles are plain squares.
    Sprite sprite;
    /// Each particle takes one.
    std::vector<Color> colors{Color::White()};
    /// How many start at once when it is played.
    int burst = 20;
    /// How many follow each second, for `duration` seconds or, when it loops, until it is stopped.
    float rate = 0;
    float duration = 1;
    bool loops = false;
    bool playsWhenActivated = false;

    Spread lifetime{0.6f, 1};
    Spread size{20, 40};
    /// Degrees anticlockwise from the right.
    Spread direction{0, 360};
    Spread speed{300, 700};
    /// Degrees a second. Particles that spin start at any angle.
    Spread spin;
    Vec2 gravity{0};
    /// How quickly speed is lost: it falls to a third in about 1 / drag seconds.
    float drag = 0;
    /// The size at the end of a particle's life, as a share of that at its start.
    float endScale = 1;
    /// The last share of a particle's life, over which it fades out.
    float fade = 0.3f;
  };

  explicit ParticleEmitter(Wiring wiring);

  /// Starts over; particles in flight stay.
  void Play();
  /// Emits no more; particles in flight finish.
  void Stop() { _isEmitting = false; }
  void Clear();
  void Emit(int count);
  /// Emitting, or with particles in flight.
  bool IsPlaying() const { return _isEmitting || !_particles.empty(); }
  int ParticleCount() const { return static_cast<int>(_particles.size()); }

  void Draw(Painter& painter) override;

 private:
  struct Particle {
    Vec2 position;
    Vec2 velocity;
    float size;
    float angle;
    float spin;
    float lifetime;
    Color color;
    float age = 0;
  };

  void OnActivated() override;
  void OnDeactivated() override;
  void Tick() override;
  Graphic& AddCopy(Node& node) const override;

  void Move(float seconds);
  void EmitOver(float seconds);

  Wiring _wiring;
  /// Its own stream, so that a celebration never changes what the game draws by lot.
  RandomSource _random;
  std::vector<Particle> _particles;
  bool _isEmitting = false;
  float _emittedFor = 0;
  /// The fraction of a particle that the last frames were too short for.
  float _owed = 0;
  SharedTexture _texture;
  float _textureScale = 0;
};

}  // namespace Brackenhold::inline Engine
