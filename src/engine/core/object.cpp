#include "engine/core/object.h"

#include <stdexcept>

namespace Brackenhold::inline Engine {
namespace {

// Not per run: it has to balance across the very end of one.
int liveSubscriptions = 0;

}  // namespace

Object::Object() : _life(std::make_shared<Life>()) {}

Object::~Object() { EndLife(); }

void Object::EndLife() {
  Detail::CountSubscription(_life.get(), -_life->subscriptions);
  _life->alive = false;
}

int LiveSubscriptionCount() { return liveSubscriptions; }

void Detail::CountSubscription(Life* owner, int change) {
  if (change == 0 || (owner && !owner->alive)) return;
  if (owner) owner->subscriptions += change;
  liveSubscriptions += change;
}

void Detail::ThrowEmptyHandle() { throw std::logic_error("Followed an empty handle"); }

}  // namespace Brackenhold::inline Engine
