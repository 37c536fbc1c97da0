#include "engine/core/per_run.h"

#include <utility>

namespace Brackenhold::inline Engine {
namespace {

PerRunSlot* newestSlot = nullptr;

}  // namespace

void PerRunSlot::Fill(void* value, void (*destroy)(void*)) {
  _value = value;
  _destroy = destroy;
  _older = std::exchange(newestSlot, this);
}

void PerRunSlot::ClearAll() {
  // A destructor may fill a slot that was already cleared; it then joins the list and goes too.
  while (PerRunSlot* slot = newestSlot) {
    newestSlot = slot->_older;
    slot->_destroy(std::exchange(slot->_value, nullptr));
  }
}

}  // namespace Brackenhold::inline Engine
