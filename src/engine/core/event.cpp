#include "engine/core/event.h"

namespace Brackenhold::inline Engine {

// The forms without arguments are in nearly every file, so they are compiled once.
template class Delegate<>;
template class DelegateList<>;
template class Event<>;

}  // namespace Brackenhold::inline Engine
