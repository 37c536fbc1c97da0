/*
 * Flies a dart from a start node to a target, then bursts a cloud there and reports the dart's
 * letter. Initialize must come first, as it sets the letter and the start position from which
 * LaunchRocket works out the angle. The cloud moves to the target at launch, so it can outlive the
 * dart.
 */
#include "game/board/keyboard/rocket_object.h"

#include <cmath>
#include <numbers>

#include "engine/core/random.h"
#include "engine/core/waits.h"
#include "engine/tween/tweens.h"
#include "foundation/feedback/sound_events.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {
namespace {

constexpr float kShowSeconds = 0.15f;
constexpr float kFlightSeconds = 0.45f;
constexpr float kCloudSeconds = 1;
constexpr float kSize = 110;

float RandomPitch() { return Random::Range(0.9f, 1.1f); }

}  // namespace

void RocketObject::Initialize(char16_t letter, const Node& start) {
  _letter = letter;
  GetNode().SetWorldPosition(start.WorldPosition());
  // Scale zero keeps the dart out of sight until LaunchRocket grows it.
  GetNode().SetScale(0);
}

void RocketObject::LaunchRocket(Node& destination, float delay) {
  Node& rocket = GetNode();
  StartRoutine(PlayLaunchSound(delay));
  Tweens::Scale(rocket).To(1, kShowSeconds).SetEase(Ease::OutBack).SetDelay(delay);

  Node& cloud = _cloudParticle->GetNode();
  // As a child of the target, the cloud stays when the dart's node is destroyed, and position zero
  // puts it at the target's origin.
  cloud.SetParent(destination);
  cloud.SetPosition({0, 0});

  Vec2 direction = destination.WorldPosition() - rocket.WorldPosition();
  const float length = std::hypot(direction.x, direction.y);
  // When start and target coincide there is no direction to normalise. The zero vector avoids a
  // division by zero, and atan2 then gives 0, so the dart is turned by -45 degrees.
  direction = length > 0.00001f ? direction / length : Vec2(0);
  // The artwork points up and to the right, at 45 degrees.
  rocket.SetRotation(std::atan2(direction.y, direction.x) * 180 / std::numbers::pi_v<float> - 45);

  // The flight waits for the dart to finish growing. With a delay of 0.1 it leaves at 0.25 seconds
  // and lands at 0.7. The target's position is read now, at launch.
  Tweens::WorldPosition(rocket)
      .To(destination.WorldPosition(), kFlightSeconds)
      .SetEase(Ease::InQuad)
      .SetDelay(delay + kShowSeconds)
      .OnComplete({this, &RocketObject::OnComplete});
}

Routine RocketObject::PlayLaunchSound(float delay) const {
  if (delay > 0) co_await Delay(delay);
  RequestSound(launchAudio, 1, RandomPitch());
}

void RocketObject::OnComplete() {
  RequestSound(impactAudio, 1, RandomPitch());
  _cloudParticle->Play();
  Node& cloud = _cloudParticle->GetNode();
  // The timer runs on the emitter because the dart's own node goes on the next line. The lambda
  // captures the cloud's node and nothing of the dart.
  _cloudParticle->CallLater(kCloudSeconds, {&cloud, [&cloud] { cloud.Destroy(); }});
  GetNode().Destroy();
  onComplete(_letter);
}

RocketObject& BuildRocketObject(Node& parent) {
  Node& node = parent.AddChild("Rocket");
  Ui::Kit::Fix(node, Vec2(kSize));
  Ui::Kit::AddPicture(node, Ui::Kit::Art::kDart, kSize);
  // A sibling of the dart, not a child, until LaunchRocket hands it to the target.
  Node& cloud = parent.AddChild("RocketCloud");
  Ui::Kit::Fix(cloud, Vec2(kSize));
  auto& particle = cloud.Add<ParticleEmitter>({.sprite = Ui::Kit::Art::kCloud,
                                               .colors = {Ui::Kit::Theme::kCream, Ui::Kit::Theme::kMute},
                                               .burst = 10,
                                               .lifetime = {0.4f, 0.7f},
                                               .size = {40, 70},
                                               .speed = {120, 320},
                                               .drag = 3,
                                               .endScale = 0.3f,
                                               .fade = 0.5f});
  return node.Add<RocketObject>({.cloudParticle = particle,
                                 .launchAudio = Ui::Kit::Sounds::kRocketLaunch,
                                 .impactAudio = Ui::Kit::Sounds::kRocketImpact});
}

}  // namespace Brackenhold::Game::Board
