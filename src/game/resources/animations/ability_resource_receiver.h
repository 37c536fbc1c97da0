// Keeps the stock number of an ability or shard button, and flies a token into the button when the stock grows.
#pragma once

#include <span>

#include "engine/audio/sound_clip.h"
#include "engine/core/event.h"
#include "game/records/resource_definition.h"
#include "game/resources/animations/flight_effects.h"
#include "game/resources/animations/single_resource_animation_object.h"
#include "game/resources/resource_variable.h"

namespace Brackenhold::Game {

class AbilityResourceReceiver final : public Component {
 public:
  struct Wiring {
    /// Tokens appear around it.
    Node& root;
    /// The button.
    Node& selfTransform;
    Label& resourceAmount;
    const ResourceDefinition& resourceDefinition;
    TokenTemplate resourceAnimationObjectPrefab;
    std::span<const SoundClip> resourceGainSfx;
    /// Where nothing else writes the stock, the receiver writes it as it stands whenever it shows, not only as it
    /// changes.
    bool writesStock = false;
  };

  explicit AbilityResourceReceiver(const Wiring& wiring);

  /// Points the receiver at another resource, for a button that is set up in code.
  void ConfigureRuntimeSource(GameEventResource& changed, ResourceType type, const Sprite& icon, Node& root);

  /// True as each flight starts and false as each ends, in whatever way.
  Event<bool> OnAnimationStateChanged;

 private:
  struct Source {
    GameEventResource* changed;
    ResourceType type;
    Sprite icon;
    Handle<Node> root;
  };

  void OnActivated() override;
  void OnDeactivated() override;

  void StartAnimation(ResourceVariable* variable);
  Routine Animate(ResourceVariable* variable, int lastAmount, int newAmount);
  Vec2 SpawnPoint() const;
  void EndAnimation();
  void SetAmountValue(int amount);

  Wiring _wiring;
  Source _source;
  FlyingNodes _tokens;
  int _activeAnimationSignals = 0;
};

}  // namespace Brackenhold::Game
