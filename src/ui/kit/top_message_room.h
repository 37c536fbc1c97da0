// Where a message from the top rests over a screen: how far it reaches, and the room a page's content makes for it.
#pragma once

#include <vector>

#include "engine/scene/node.h"

namespace Brackenhold::Ui::Kit {

/// How far below the height `y` of `node`, in its own units, the lowest marked message from the top that shows over
/// it reaches; 0 without one.
struct TopMessagesReach {
  float now = 0;
  /// Once each has slid in to where it rests.
  float atRest = 0;
  /// How far each one reaches at its rest.
  std::vector<float> rests;
};
TopMessagesReach ReachOfTopMessages(const Node& node, float y);

/// What is added to `column` from now on moves below a message from the top while one rests over it, following it in
/// and out, so that a page's first heading or row stays in sight. Only where what can shrink, as a list, makes all the
/// room the message needs at its rest: what stands at the page's foot stays where it is, and where the room is short
/// the content stands below those at the top that it has the room for, or with room for none as low as it can, the
/// message over as little of it as there is room for. `bar`, the column's child before it, stands where it is;
/// without one, the room comes first. A column that centres its content gives no room, as its bar would move.
void AddRoomForTopMessages(Node& column, const Node* bar = nullptr);

}  // namespace Brackenhold::Ui::Kit
