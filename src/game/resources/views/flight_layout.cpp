#include "game/resources/views/flight_layout.h"

#include <cmath>

#include "engine/core/format.h"
#include "engine/ui/fitters.h"
#include "engine/ui/sorting_override.h"
#include "game/resources/animations/flight_effects.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game {
namespace {

using namespace Ui::Kit;

class StayAtScreenCenter final : public Component {
 public:
  StayAtScreenCenter() { TickOnlyInFramesThatRun(); }

 private:
  void OnActivated() override { LateTick(); }

  void LateTick() override {
    // Rounding must not move it every frame, and below a parent of scale 0 no position helps.
    Node& node = GetNode();
    if (glm::distance(node.WorldPosition(), ScreenCenter()) < 1 || node.WorldBounds().Size().x < 1) return;
    node.SetWorldPosition(ScreenCenter());
  }
};

}  // namespace

Node& BuildFlightRoot(Node& owner) {
  Node& root = Float(owner.AddChild("Flights"));
  root.Add<SortingOverride>(kFlightSortingOrder);
  root.Add<StayAtScreenCenter>();
  return root;
}

Node& BuildFlyingIcon(Node& root, const Sprite& icon) { return AddPicture(root, icon, 84).GetNode(); }

// On a dark plate, to be read over its own crowd and over a dialog alike; its thousands stand apart, as on the
// counter it flies to.
Group& BuildAmountPopup(Node& root, int amount) {
  Node& plate = root.AddChild("Popup").SetHeight(120);
  plate.Add<Shape>({.color = Theme::kDeep, .corners = Corners::Round(), .blocksTouch = false});
  MakeRow(plate, {.padding = {.left = 1.5f * Theme::kStep, .right = 1.5f * Theme::kStep}});
  plate.Add<SizeFitter>({.width = true});
  AddLabel(plate, "AmountPopup", {.type = Type::Heading}).SetText("+" + ToText(amount, "N0"));
  return plate.Add<Group>();
}

SingleResourceAnimationObject BuildFlyingToken(Node& root, const Sprite& icon, std::string_view amount) {
  Node& token = root.AddChild("Token").SetSize(Vec2(220));
  AddPicture(token, Art::kGlow, 420, Theme::kGold.WithAlpha(0.6f));
  Picture& picture = AddPicture(token, icon, 220);
  const BadgeParts badge = AddBadge(token, Theme::kGreen, 96);
  Pin(badge.node, Anchor::kBottomRight);
  badge.count.SetText(fmt::format("+{}", amount));
  return {token, picture, badge.count};
}

}  // namespace Brackenhold::Game
