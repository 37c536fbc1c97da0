/*
 * Builds the prize widget: a fixed-size node whose column holds the picture above the amount, with
 * a PrizeInfo wired to both.
 */
#include "meta/shop/widgets/prize_info.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;

namespace {

constexpr Vec2 kPrizeSize{150, 170};
constexpr float kIconSize = 96;

}  // namespace

PrizeInfo& BuildPrizeInfo(Node& parent) {
  Node& node = Fix(parent.AddChild("PrizeInfo"), kPrizeSize);
  MakeColumn(node, {.spacing = Theme::kStep / 4});
  Picture& icon = AddPicture(node, Art::kCoin, kIconSize);
  LocalizedLabel& amount = AddText(node, "PrizeInfo/Amount", {.type = Type::Action, .size = Theme::kTextBody});
  // No root is wired, so PrizeInfo takes this node as the one to resize.
  return node.Add<PrizeInfo>({.icon = icon, .amountText = amount});
}

}  // namespace Brackenhold::Meta::Shop
