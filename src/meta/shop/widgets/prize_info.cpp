#include "meta/shop/widgets/prize_info.h"

#include "engine/scene/node.h"
#include "ui/kit/arrange.h"

namespace Brackenhold::Meta::Shop {

void PrizeInfo::OnCreated() {
  if (!_wiring.root) _wiring.root = &GetNode();
}

void PrizeInfo::SetPrize(const Sprite& prizeIcon, int amount) {
  _wiring.icon.SetSprite(prizeIcon);
  _wiring.amountText.SetParameter("value", amount);
}

void PrizeInfo::SetSize(std::optional<float> width, std::optional<float> height) {
  Node& root = _wiring.root ? *_wiring.root : GetNode();
  const Vec2 size = root.Size();
  // Fixed, so that the row or column it stands in keeps the new size.
  Ui::Kit::Fix(root, {width.value_or(size.x), height.value_or(size.y)});
}

}  // namespace Brackenhold::Meta::Shop
