/*
 * Slides a strip of stocks in and out by counting the flights its receivers report. Activation
 * subscribes to the receivers, whose reports reach ChangeState: the count leaving zero brings the
 * strip in, and its return to zero sends it out. Both slides share one sequence, so a new slide
 * replaces the one under way. Deactivation unsubscribes, clears the count and puts the strip back
 * out of sight.
 */
#include "game/board/widgets/in_game_inventory.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/tween/tweens.h"
#include "game/resources/views/resource_counters.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Game::Board {

void InGameInventory::OnCreated() {
  if (!_canvasGroup) _canvasGroup = GetNode().Get<Group>();
  if (!_canvasGroup) {
    Log::Error("InGameInventory needs a Group and a rectangle on its node");
    SetEnabled(false);
    return;
  }
  // Read before the node is moved, as both ends of the slide are worked out from it: shown at x 0
  // with an offset of -300, the strip waits at -300.
  _shownPosition = GetNode().Position();
  GetNode().SetPosition(GetOutOfScreenPosition());
  Hide();
}

void InGameInventory::Initialize() {
  for (AbilityResourceReceiver* receiver : receivers) {
    // The insert fails for a receiver already in the set, so one that is listed twice is still
    // subscribed to once.
    if (!receiver || !_subscribedReceivers.insert(receiver).second) continue;
    receiver->OnAnimationStateChanged.Add({this, &InGameInventory::ChangeState});
  }
}

void InGameInventory::DeInitialize() {
  // Goes by the set and not by the public list, which may have changed since the subscriptions
  // were made.
  for (AbilityResourceReceiver* receiver : _subscribedReceivers)
    receiver->OnAnimationStateChanged.Remove({this, &InGameInventory::ChangeState});
  _subscribedReceivers.clear();
}

void InGameInventory::OnDeactivated() {
  DeInitialize();
  // The ends of running flights are no longer heard, so the count must be cleared here; left at 1,
  // it would keep the next flight from bringing the strip in.
  _activeAnimations = 0;
  _isVisible = false;
  // Stopped before the position is set, or a running slide would go on moving the strip.
  _animationSequence.Kill();
  GetNode().SetPosition(GetOutOfScreenPosition());
  Hide();
}

void InGameInventory::Show() {
  _canvasGroup->SetOpacity(1);
  _canvasGroup->SetInteractable(true);
  _canvasGroup->SetBlocksTouch(true);
}

void InGameInventory::Hide() {
  _canvasGroup->SetOpacity(0);
  _canvasGroup->SetInteractable(false);
  _canvasGroup->SetBlocksTouch(false);
}

// It comes in with the first of several overlapping flights and leaves after the last.
void InGameInventory::ChangeState(bool isAnimating) {
  if (isAnimating) {
    // Two overlapping flights take the count 0, 1, 2, 1, 0: the strip slides in at the first step
    // and out at the last.
    if (_activeAnimations++ == 0) AnimateFromOutOfScreen();
  } else if (_activeAnimations > 0) {
    // Reached only with a counted start, so the end of a flight that began before the subscription
    // cannot take the count below zero.
    if (--_activeAnimations == 0) AnimateToOutOfScreen();
  }
}

void InGameInventory::AnimateFromOutOfScreen() {
  _isVisible = true;
  Show();
  SlideTo(_shownPosition, showDuration, showEase);
}

void InGameInventory::AnimateToOutOfScreen() {
  if (_activeAnimations >= 1 || !_isVisible) return;
  SlideTo(GetOutOfScreenPosition(), hideDuration, hideEase);
  // Set after SlideTo, which has just replaced the sequence. Hiding waits for the end of the
  // slide, so the strip can be seen on its way out.
  _animationSequence.OnComplete({this, [this] {
                                   _isVisible = false;
                                   Hide();
                                 }});
}

void InGameInventory::SlideTo(Vec2 position, float duration, Ease ease) {
  _animationSequence.Kill();
  // The durations are public fields, so a negative one is raised to 0.
  _animationSequence =
      Tweens::Sequence(this).Append(Tweens::Position(GetNode()).To(position, std::max(0.0f, duration)).SetEase(ease));
}

InGameInventory& BuildInGameInventory(Node& parent) {
  using namespace Ui::Kit;
  constexpr float kSlot = 150;
  // Room for two slots of 150, one above the other, with three steps of height left for padding
  // and spacing.
  Node& strip = Pin(Fix(parent.AddChild("InGameInventory"), {kSlot + 2 * Theme::kStep, 2 * kSlot + 3 * Theme::kStep}),
                    Anchor::kLeft, {Theme::kMargin, 0});
  auto& group = strip.Add<Group>();
  Shape& card = AddCard(strip, "Card");
  card.GetNode().Stretch();
  MakeColumn(card.GetNode(), {.padding = Insets::All(Theme::kStep)});
  std::vector<AbilityResourceReceiver*> receivers;
  for (const auto& [type, art] :
       {std::pair{ResourceType::Hint, Art::kLamp}, std::pair{ResourceType::RemoveLetter, Art::kDart}}) {
    Node& slot = FixHeight(AddColumn(card.GetNode(), EnumName(type), {.spacing = 0}), kSlot);
    AddPicture(slot, art, 0.55f * kSlot);
    Label& stock = AddLabel(slot, "Amount", {.type = Type::Action});
    // The slot beside the one that fills shows its stock as well.
    receivers.push_back(&AddAbilityReceiver(slot, stock, type, true));
  }
  auto& inventory = strip.Add<InGameInventory>({.canvasGroup = &group, .receivers = receivers});
  // It waits beyond the edge it stands at, which is the right one in Persian.
  FollowDirection(strip, {&inventory, [&inventory](bool rightToLeft) {
                            // The old sign is dropped first, so changing direction repeatedly
                            // works: -300 becomes 300 for right to left, and -300 again on the way
                            // back.
                            inventory.offScreenOffset.x =
                                (rightToLeft ? 1 : -1) * std::abs(inventory.offScreenOffset.x);
                          }});
  return inventory;
}

}  // namespace Brackenhold::Game::Board
