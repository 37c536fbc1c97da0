#include "ui/kit/top_message_room.h"

#include <algorithm>

#include "engine/ui/enabled_components.h"
#include "engine/ui/group.h"
#include "engine/ui/layout_hints.h"
#include "engine/ui/line_layout.h"
#include "ui/kit/arrange.h"
#include "ui/kit/theme.h"
#include "ui/kit/top_bar.h"

namespace Brackenhold::Ui::Kit {
namespace {

float LeastHeightOfColumn(const Node& column, const LineLayout& layout);

/// The least height of a member of a column as wide as `width`. A member that grows by `GrowTall` takes only the
/// share of the room that its column gives it, whatever it holds; here it counts what its own members need, as cards
/// that shrink only so far, so that making room never squeezes them further.
float LeastHeight(Node& member, float width) {
  const SizeWish wish = Layout::WishedHeight(member, width);
  // As the column takes it: a node that tells nothing keeps its own height.
  if (wish.preferred < 0 && wish.flexible <= 0) return member.Size().y;
  const float least = std::max(wish.min, 0.0f);
  const LayoutHints* hints = LayoutHints::Of(member);
  if (!hints || hints->Get().flexibleHeight <= 0) return least;
  LayoutGroup* group = FindEnabled<LayoutGroup>(member);
  if (const auto* column = dynamic_cast<const ColumnLayout*>(group)) {
    return std::max(least, LeastHeightOfColumn(member, *column));
  }
  return group ? std::max(least, group->WishedHeight(width).min) : least;
}

float LeastHeightOfColumn(const Node& column, const LineLayout& layout) {
  const Insets padding = layout.Padding();
  const float width = column.Size().x - padding.left - padding.right;
  float least = padding.top + padding.bottom;
  int members = 0;
  for (Node* child : column.Children()) {
    const LayoutHints* hints = LayoutHints::Of(*child);
    if (!child->IsActiveSelf() || (hints && hints->IgnoresLayout())) continue;
    least += LeastHeight(*child, width);
    ++members;
  }
  return least + layout.Spacing() * static_cast<float>(std::max(members - 1, 0));
}

/// `room`, an empty child of its node's column, takes the height that a message needs to stand clear of the content
/// after it.
class RoomForTopMessages final : public Component {
 public:
  RoomForTopMessages(Node& room, const Node* bar) : _room(room), _bar(bar) { TickOnlyInFramesThatRun(); }

 private:
  void LateTick() override {
    // The column's height is measured only while a message is over it or its room is still to be given back.
    if (TopMessage::Active().empty() && !_room.IsActiveSelf()) return;
    const Node& column = GetNode();
    const LineLayout& layout = *column.Get<ColumnLayout>();
    const float spacing = layout.Spacing();
    // Where the content starts without the room.
    const float top = _bar ? column.WorldToLocal(_bar->WorldBounds().min).y - spacing
                           : column.LocalRect().max.y - layout.Padding().top;
    const TopMessagesReach reach = ReachOfTopMessages(column, top);
    if (reach.now == 0 && !_room.IsActiveSelf()) return;
    const bool fromTheTop = layout.Alignment().y == Anchor::kTop.y;
    const float held = _room.IsActiveSelf() ? _height + spacing : 0;
    const float spare = column.Size().y - (LeastHeightOfColumn(column, layout) - held) - spacing;
    // Half a step clear of the message where there is room for it; where there is not, as clear as there is room for,
    // down to the content standing right under the message, rather than the message standing over the content.
    const auto needed = [spacing](float depth) { return depth > 0 ? depth + Theme::kStep / 2 - spacing : 0; };
    const auto fits = [spacing, spare](float depth) { return depth - spacing <= spare; };
    float height = 0;
    if (fromTheTop && fits(reach.atRest)) {
      height = std::min(needed(reach.now), spare);
    } else if (fromTheTop) {
      // Short of room for them all, the content stands below those at the top that it has room for, as a friend's
      // banner, and the others rest over its top, rather than it staying under all of them, its text showing between.
      float within = 0;
      for (const float rest : reach.rests) {
        if (fits(rest)) within = std::max(within, std::min(needed(rest), spare));
      }
      // With room for none of them, as low as the room lets it: the first of them then covers as little as it can.
      if (within == 0) within = std::max(spare, 0.0f);
      height = std::min(within, needed(reach.now));
    }
    _room.SetActive(height > 0);
    if (height > 0 && height != _height) FixHeight(_room, _height = height);
  }

  Node& _room;
  const Node* _bar;
  float _height = 0;
};

}  // namespace

TopMessagesReach ReachOfTopMessages(const Node& node, float y) {
  TopMessagesReach reach;
  if (TopMessage::Active().empty()) return reach;
  const Rect bounds = node.WorldBounds();
  for (const TopMessage* message : TopMessage::Active()) {
    const Rect shown = message->GetNode().WorldBounds();
    if (!shown.Overlaps(bounds) || Group::OpacityOf(message->GetNode()) == 0) continue;
    reach.now = std::max(reach.now, y - node.WorldToLocal(shown.min).y);
    const float foot = message->RestingFoot().value_or(shown.min.y);
    reach.rests.push_back(y - node.WorldToLocal({shown.min.x, foot}).y);
    reach.atRest = std::max(reach.atRest, reach.rests.back());
  }
  return reach;
}

void AddRoomForTopMessages(Node& column, const Node* bar) {
  Node& room = column.AddChild("TopMessageRoom").SetActive(false);
  column.Add<RoomForTopMessages>(room, bar);
}

}  // namespace Brackenhold::Ui::Kit
