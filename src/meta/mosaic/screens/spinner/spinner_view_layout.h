// The template of the prize wheel's panel, "SpinnerView".
#pragma once

#include "engine/scene/node.h"
#include "meta/mosaic/screens/spinner/spinner_view.h"
#include "meta/shop/services/wheel/prize_spinner_reward_database.h"

namespace Brackenhold::Meta::Mosaic {

SpinnerView& BuildSpinnerView(
    Node& parent, const Shop::PrizeSpinnerRewardDatabase& database = Shop::PrizeSpinnerRewardDatabase::Shipped());

}  // namespace Brackenhold::Meta::Mosaic
