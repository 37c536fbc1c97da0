// The prize wheel as a piece of a screen: the rim and its lamps, the face with its prizes, the hub cap and the needle,
// with the controller that plays it.
#pragma once

#include "engine/scene/node.h"
#include "meta/shop/services/wheel/prize_spinner_animation_controller.h"
#include "meta/shop/services/wheel/prize_spinner_controller.h"
#include "meta/shop/services/wheel/prize_spinner_reward_database.h"

namespace Brackenhold::Meta::Shop {

struct PrizeWheel {
  /// Square; it pulses when the wheel lands.
  Node& root;
  PrizeSpinnerController& controller;
  PrizeSpinnerAnimationController& animation;
};

struct PrizeWheelOptions {
  float size = 900;
  const PrizeSpinnerRewardDatabase* database = &PrizeSpinnerRewardDatabase::Shipped();
  /// Off, every spin is free.
  bool oneFreeSpinPerDay = true;
  int lampCount = 24;
};

PrizeWheel BuildPrizeWheel(Node& parent, const PrizeWheelOptions& options = {});

/// The small wheel and needle of the home's button; the face is the big one's, without prizes.
struct MiniWheel {
  Node& wheel;
  Node& needle;
};

MiniWheel BuildMiniWheel(Node& parent, float size);

}  // namespace Brackenhold::Meta::Shop
