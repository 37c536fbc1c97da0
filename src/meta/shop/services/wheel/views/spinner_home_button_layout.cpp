/*
 * Assembles the home's wheel button: a dressed button with the mini wheel, a lock, a caption and a
 * badge, plus the components that run them. The components are added after the parts, in an order
 * that lets each take the addresses of those it drives, ending with the unlockable.
 */
#include "meta/shop/services/wheel/views/prize_wheel.h"
#include "meta/shop/services/wheel/views/spinner_home_button.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

constexpr float kButtonSize = 170;
constexpr float kWheelSize = 84;

}  // namespace

SpinnerHomeButtonParts BuildSpinnerHomeButton(Node& parent) {
  Node& node = Fix(parent.AddChild("SpinnerHomeButton"), Vec2(kButtonSize));
  const ButtonParts parts = Dress(node.Add<Button>());
  // A box of 84 + 20 = 104 units leaves 52 above the centre, enough for the needle, whose top
  // stands about 50 above it.
  Node& picture = Pin(Fix(parts.content.AddChild("Picture"), Vec2(kWheelSize + 20)), Anchor::kTop, {0, -kStep / 2});
  // Behind the wheel, so that it shows only while the wheel is hidden.
  AddPicture(picture, Art::kLock, kWheelSize * 0.7f).SetBlocksTouch(false);
  const MiniWheel mini = BuildMiniWheel(picture, kWheelSize);
  // Lowers the wheel alone by 2 units; the needle is its sibling and keeps its place.
  Pin(mini.wheel, Anchor::kCenter, {0, -2});
  LocalizedLabel& caption = AddText(parts.content, "Spinner/HomeButton", {.type = Type::Caption, .color = kCream});
  DockBottom(caption.GetNode(), 44, kStep / 2, kStep / 2);

  const BadgeParts badge = AddBadge(node);
  badge.count.SetText("1");
  auto& badgeView = node.Add<SpinnerHomeButtonBadge>({.badge = &badge.node});
  auto& animation = node.Add<SpinnerHomeButtonAnimation>({.wheel = &mini.wheel, .needle = &mini.needle});
  auto& content =
      node.Add<Game::UnlockableContent>({.contentName = Game::ContentName::Spinner, .button = &parts.button});
  // It shows and hides the same two nodes that the animation turns and taps.
  auto& unlockable = node.Add<SpinnerHomeButtonUnlockable>({.unlockableContent = &content,
                                                            .button = &parts.button,
                                                            .animation = &animation,
                                                            .wheel = &mini.wheel,
                                                            .needle = &mini.needle,
                                                            .badge = &badgeView});
  return {.node = node, .button = parts.button, .unlockable = unlockable, .badge = badgeView};
}

}  // namespace Brackenhold::Meta::Shop
