/*
 * Supplies the templates behind the pickup handler: an icon with a pickup component, and the burst
 * of sparks shown as it appears. The handler calls BuildPickup for each request, and the pickup
 * itself calls BuildSparks when it pops in.
 */
#include <array>

#include "game/resources/pickups/extra_resource_handler.h"
#include "game/resources/resource_definitions.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game {
namespace {

using namespace Ui::Kit;

// A pickup's wiring holds only a span, so this array must outlive the pickups; at namespace scope
// it does.
constexpr std::array kXpSounds{Sounds::kPop};

ParticleEmitter& BuildSparks(Node& parent) {
  Node& node = parent.AddChild("Sparks").SetSize(Vec2(0));
  // PopInSource destroys this node after 0.5 s, so the longest lifetime here, 0.45 s, has to stay
  // below that.
  return node.Add<ParticleEmitter>({.sprite = Art::kSpark,
                                    .colors = {Theme::kGold, Theme::kCream},
                                    .burst = 8,
                                    .lifetime = {0.3f, 0.45f},
                                    .size = {28, 48},
                                    .speed = {250, 450},
                                    .drag = 3,
                                    .endScale = 0.3f});
}

ExtraResourceObject& BuildPickup(Node& holder, ResourceType type) {
  // The explicit span gives both branches one common type.
  const auto sounds = type == ResourceType::Coin ? std::span<const SoundClip>(Sounds::kCoins) : kXpSounds;
  Node& node = AddPicture(holder, DefinitionOf(type).Icon, 52).GetNode();
  return node.Add<ExtraResourceObject>({.model = type, .particleSystem = &BuildSparks, .resourceGainSfx = sounds});
}

}  // namespace

ExtraResourceHandler& BuildExtraResourceHandler(Node& node, Node& coinHolder, Node& xpHolder) {
  return node.Add<ExtraResourceHandler>(
      {.extraResourceObjectPrefab = &BuildPickup, .coinHolder = coinHolder, .xpHolder = xpHolder});
}

}  // namespace Brackenhold::Game
