// The colours of one card style, and the styles of a layout: one per position for normal cards, one for special ones.
#pragma once

#include <vector>

#include "engine/core/math.h"

namespace Brackenhold::Meta::Shop {

struct ShopCardVisualModel {
  Color backgroundColor;
  Color titleColor;
  Color innerBorderColor;
  bool hasOutterBorder = false;
  Color outterBorderColor;
  Color payoutBackgroundColor;
  Color payoutTextColor;
  Color noAdsBackgroundColor;
  Color taglineBackgroundColor;
  Color taglineTextColor;
  Color purchaseBackgroundColor;
  Color purchaseBorderColor;
  Color purchaseTextColor;
};

struct ShopCardVisualModelData {
  /// By the card's position among its kind.
  std::vector<ShopCardVisualModel> shopCardVisualModels;
  ShopCardVisualModel specialOfferVisualModel;

  /// The style at `index`, held inside the list; none for an empty one.
  const ShopCardVisualModel* GetVisualModelByIndex(int index) const;
};

}  // namespace Brackenhold::Meta::Shop
