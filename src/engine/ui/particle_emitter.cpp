/*
 * Moves short-lived particles and draws each as one turned, tinted quad. Playing emits a burst;
 * each tick then moves and ages what is in flight, emits what the rate has come to and asks for a
 * redraw. Drawing changes no particle: it works out size and opacity from age.
 */
#include "engine/ui/particle_emitter.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <utility>

#include "engine/core/per_run.h"
#include "engine/core/time.h"
#include "engine/render/painter.h"
#include "engine/scene/node.h"

namespace Brackenhold::inline Engine {
namespace {

// Seeds each emitter with its number in order of making, so that emitters with equal wiring still
// scatter differently.
PerRun<std::uint64_t> emittersMade;

Vec2 Heading(float degrees) { return {std::cos(glm::radians(degrees)), std::sin(glm::radians(degrees))}; }

}  // namespace

ParticleEmitter::ParticleEmitter(Wiring wiring)
    : Graphic(Color::White(), false), _wiring(std::move(wiring)), _random(++*emittersMade) {
  // While it plays, every tick redraws it, which asks for the next frame.
  TickOnlyInFramesThatRun();
}

void ParticleEmitter::Play() {
  _isEmitting = _wiring.rate > 0;
  _emittedFor = 0;
  Emit(_wiring.burst);
}

void ParticleEmitter::Clear() {
  _particles.clear();
  RequestRedraw();
}

void ParticleEmitter::Emit(int count) {
  const Rect area = GetNode().LocalRect();
  const auto draw = [this](Spread spread) { return _random.Range(spread.min, spread.max); };
  for (int index = 0; index < count; ++index) {
    const float spin = draw(_wiring.spin);
    const Vec2 heading = Heading(draw(_wiring.direction));
    _particles.push_back({.position = {draw({area.min.x, area.max.x}), draw({area.min.y, area.max.y})},
                          .velocity = heading * draw(_wiring.speed),
                          .size = draw(_wiring.size),
                          .angle = spin == 0 ? 0 : draw({0, 360}),
                          .spin = spin,
                          .lifetime = draw(_wiring.lifetime),
                          .color = _random.Pick(_wiring.colors)});
  }
  RequestRedraw();
}

void ParticleEmitter::Draw(Painter& painter) {
  if (_particles.empty()) return;
  const Vec2 natural = _wiring.sprite ? _wiring.sprite.Size() : Vec2(1);
  // One texture serves all particles, so it is made for the widest they get: a canvas scale of 2,
  // a greatest size of 40 and a sprite 80 wide give 2 * 40 / 80 = 1.
  const float scale = painter.CanvasScale() * _wiring.size.max * std::max(_wiring.endScale, 1.0f) / natural.x;
  if (std::exchange(_textureScale, scale) != scale) _texture = _wiring.sprite.GetTexture(scale);

  for (const Particle& particle : _particles) {
    const float progress = InverseLerp(0, particle.lifetime, particle.age);
    // With a fade of 0.3, a particle at 0.85 of its life is halfway from 0.7 to 1 and half opaque.
    const float opacity = 1 - InverseLerp(1 - _wiring.fade, 1, progress);
    const Color color = particle.color * GetColor() * Color::White().WithAlpha(opacity);
    const Vec2 right = Heading(particle.angle) * (particle.size * Lerp(1.0f, _wiring.endScale, progress) / 2);
    // A particle's size is its width; the height follows from the sprite's proportions.
    const Vec2 up = Vec2(-right.y, right.x) * (natural.y / natural.x);
    const Vec2 at = particle.position;
    painter.Polygon(
        {{{at - right - up, color}, {at + right - up, color}, {at + right + up, color}, {at - right + up, color}}},
        _texture);
  }
}

void ParticleEmitter::OnActivated() {
  if (_wiring.playsWhenActivated) Play();
}

void ParticleEmitter::OnDeactivated() {
  // Clearing alone would leave emission on, and later ticks would go on emitting.
  Stop();
  Clear();
}

void ParticleEmitter::Tick() {
  if (!IsPlaying() || Time::Delta() == 0) return;
  // Moving comes first, so that particles emitted in this tick start unmoved, at age zero.
  Move(Time::Delta());
  if (_isEmitting) EmitOver(Time::Delta());
  RequestRedraw();
}

Graphic& ParticleEmitter::AddCopy(Node& node) const { return node.Add<ParticleEmitter>(_wiring); }

void ParticleEmitter::Move(float seconds) {
  // The exponential makes the slowing independent of frame rate: two short steps multiply to the
  // same factor as one long one.
  const float slowing = std::exp(-_wiring.drag * seconds);
  for (Particle& particle : _particles) {
    particle.velocity = particle.velocity * slowing + _wiring.gravity * seconds;
    particle.position += particle.velocity * seconds;
    particle.angle += particle.spin * seconds;
    particle.age += seconds;
  }
  std::erase_if(_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
}

void ParticleEmitter::EmitOver(float seconds) {
  float due = 0;
  // At 50 a second, a tick of 0.03 seconds comes to 1.5: one is emitted and 0.5 is owed, so the
  // next such tick emits two.
  _owed = std::modf(_owed + _wiring.rate * seconds, &due);
  Emit(static_cast<int>(due));
  _emittedFor += seconds;
  if (!_wiring.loops && _emittedFor >= _wiring.duration) Stop();
}

}  // namespace Brackenhold::inline Engine
