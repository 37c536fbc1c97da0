/*
 * Turns each request for a pickup into an object under the holder of its type, and records it in
 * the shared variable. The pickup first pops in at the requesting node, and its callback then
 * sends it on to a spot around the holder.
 */
#include "game/resources/pickups/extra_resource_handler.h"

#include <stdexcept>

#include "foundation/events/game_event_listener.h"
#include "game/util/vector_utils.h"

namespace Brackenhold::Game {

void ExtraResourceHandler::OnCreated() {
  Listen(this, *addExtraResourceGameEvent, &ExtraResourceHandler::HandleAddExtraResource);
}

Node& ExtraResourceHandler::HolderOf(ResourceType type) const {
  if (type == ResourceType::Coin) return _wiring.coinHolder;
  if (type == ResourceType::XP) return _wiring.xpHolder;
  throw std::out_of_range(fmt::format("There is no pickup of type {}", type));
}

ExtraResourceObject& ExtraResourceHandler::FindAndInstantiateExtraResourceObject(ResourceType type) const {
  return _wiring.extraResourceObjectPrefab(HolderOf(type), type);
}

void ExtraResourceHandler::HandleAddExtraResource(const AddExtraResourceModel& model) {
  const Vec2 origin = model.transform->WorldPosition();
  // An unsupported type throws here, before the shared list has been touched.
  ExtraResourceObject& pickup = FindAndInstantiateExtraResourceObject(model.type);

  ExtraResourceObjects& pickups = extraResourceVariable->Edit().extraResourceObjects;
  std::erase_if(pickups, [](const auto& kept) { return !kept; });  // Those of levels that were left unwon.
  pickups.emplace_back(pickup);
  pickup.PopInSource(origin, {this, &ExtraResourceHandler::MoveGeneratedResourceToDestination});
}

void ExtraResourceHandler::MoveGeneratedResourceToDestination(ExtraResourceObject* pickup) const {
  // A holder 120 units wide gives a radius of 40. Both scales are 1.5, so the pickup grows once
  // from its normal size and keeps that size on the way.
  const Node& corner = HolderOf(pickup->model);
  pickup->GoToDestination(VectorUtils::GetPositionInCircle(corner.WorldPosition(), corner.Size().x / 3), 1.5f, 1.5f,
                          0.7f);
}

}  // namespace Brackenhold::Game
