/*
 * Builds the coin, heart and XP counters, and the receiver that brings gains into an ability
 * button. A `Counter` first creates the holder and its pill, then the builder adds a transition
 * animation to the holder with the parts to move, and `Finish` adds the `ResourceDisplay` that
 * drives that animation. The animation has to exist before `Finish`, which takes it by reference.
 * The holder also carries the flight root and, for hearts, the timer tab.
 */
#include <array>

#include "game/resources/animations/crowd_resource_animation.h"
#include "game/resources/animations/single_resource_transition_animation.h"
#include "game/resources/resource_definitions.h"
#include "game/resources/views/flight_layout.h"
#include "game/resources/views/resource_counters.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game {
namespace {

using namespace Ui::Kit;

constexpr std::array kGainSounds{Sounds::kGain};
constexpr std::array kXpSounds{Sounds::kPop};

/// The pill stands in a holder, so that its pulse moves neither the timer nor what is in the air.
struct Counter {
  Counter(Node& parent, const char* name, ResourceType type, float width)
      : definition(DefinitionOf(type)),
        holder(parent.AddChild(name)),
        pill(AddPill(holder, "Pill", definition.Icon, width)) {
    // The holder takes its size from the finished pill, so the width is given in one place only.
    Fix(holder, pill.node.Size());
  }

  // Each call builds another flight root below the holder, so a counter calls this once.
  CounterParts AnimatedParts() const {
    return {pill.icon.GetNode(), pill.amount, BuildFlightRoot(holder), pill.node, definition.Icon};
  }

  // A null `timer` gives a counter without a countdown display; `ResourceDisplay` checks for null
  // before each use.
  ResourceDisplay& Finish(BaseResourceTransitionAnimation& animation, Ui::UITimer* timer = nullptr) const {
    return holder.Add<ResourceDisplay>({.resourceDefinition = definition,
                                        .variable = VariableOf(definition.Type),
                                        .icon = pill.icon,
                                        .resourceAmount = pill.amount,
                                        .mainTransitionAnimation = animation,
                                        .uiTimer = timer});
  }

  // Members are initialised in the order of declaration. `pill` is built from `holder` and
  // `definition`, so it has to stay below both.
  const ResourceDefinition& definition;
  Node& holder;
  AmountParts pill;
};

/// A tab that hides behind the pill.
Ui::UITimer& BuildTimer(Node& holder) {
  constexpr Vec2 kSize{196, 72};
  constexpr float kShownBelow = 50;
  Node& tab = holder.AddChild("Timer").Place(Anchor::kBottom, {0, -kShownBelow}, kSize);
  // The tab is added after the pill and would otherwise be drawn over it.
  tab.SendToBack();
  tab.Add<Shape>({.color = Theme::kLine, .corners = Theme::kRadiusKey, .blocksTouch = false});
  Label& time = AddLabel(tab, "Time", {.type = Type::Caption, .color = Theme::kCream});
  // Keeps the text out of the part that the pill covers: 72 - 50 leaves the top 22 units empty,
  // and the time gets the 50 that show.
  time.GetNode().Stretch({.top = kSize.y - kShownBelow});
  return holder.Add<Ui::UITimer>({.timerText = time, .timerObject = tab, .hidePosition = {0, 12}});
}

}  // namespace

ResourceDisplay& BuildCoinCounter(Node& parent) {
  const Counter counter(parent, "CoinCounter", ResourceType::Coin, 320);
  return counter.Finish(counter.holder.Add<CrowdResourceAnimation>(
      {counter.AnimatedParts(), &BuildFlyingIcon, &BuildAmountPopup, Sounds::kCoins}));
}

ResourceDisplay& BuildHeartCounter(Node& parent) {
  const Counter counter(parent, "HeartCounter", ResourceType::Heart, 260);
  // The token carries its amount as text, so hearts need no popup builder as the two crowd
  // animations do.
  auto& animation =
      counter.holder.Add<SingleResourceTransitionAnimation>({counter.AnimatedParts(), &BuildFlyingToken, kGainSounds});
  return counter.Finish(animation, &BuildTimer(counter.holder));
}

ResourceDisplay& BuildXpCounter(Node& parent) {
  const Counter counter(parent, "XpCounter", ResourceType::XP, 300);
  return counter.Finish(counter.holder.Add<CrowdResourceAnimationForProgressBar>(
      {counter.AnimatedParts(), &BuildFlyingIcon, &BuildAmountPopup, kXpSounds}));
}

// Needs no `Counter`: the caller brings the label, and the flight root goes directly below the
// button.
AbilityResourceReceiver& AddAbilityReceiver(Node& button, Label& stock, ResourceType type, bool writesStock) {
  return button.Add<AbilityResourceReceiver>({.root = BuildFlightRoot(button),
                                              .selfTransform = button,
                                              .resourceAmount = stock,
                                              .resourceDefinition = DefinitionOf(type),
                                              .resourceAnimationObjectPrefab = &BuildFlyingToken,
                                              .resourceGainSfx = kGainSounds,
                                              .writesStock = writesStock});
}

}  // namespace Brackenhold::Game
