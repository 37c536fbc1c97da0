/*
 * Flies a copy of a claimed badge from its card to the album's tab. The registered cards raise
 * their claim action, which runs ShowClaim while this component is active. One flight exists at a
 * time, held as a sequence and a copy, and EndClaim clears both whether the flight finished, was
 * cancelled or was replaced.
 */
#include "meta/daily/views/claim_badge_handler.h"

#include <algorithm>

#include "engine/render/material_rest.h"
#include "engine/scene/node.h"
#include "engine/tween/tweens.h"

namespace Brackenhold::Meta::Daily {

void ClaimBadgeHandler::OnActivated() {
  _isListening = true;
  for (RewardCard* card : _rewardCards) card->claimActionWithCard.Add({this, &ClaimBadgeHandler::ShowClaim});
}

void ClaimBadgeHandler::OnDeactivated() {
  _isListening = false;
  for (RewardCard* card : _rewardCards) card->claimActionWithCard.Remove({this, &ClaimBadgeHandler::ShowClaim});
  EndClaim();
}

// A card may be registered twice without being heard twice. One registered while the handler is
// active is subscribed at once, since OnActivated has already run.
void ClaimBadgeHandler::RegisterRewardCard(RewardCard& card) {
  if (std::ranges::find(_rewardCards, &card) != _rewardCards.end()) return;
  _rewardCards.push_back(&card);
  if (_isListening) card.claimActionWithCard.Add({this, &ClaimBadgeHandler::ShowClaim});
}

// Out to the middle and grown in 0.4 s, held a second, a little bigger for a moment, then into the album's tab,
// which nods as it arrives.
void ClaimBadgeHandler::ShowClaim(RewardCard* card) {
  if (!card) return;
  // A second claim during a flight removes the first copy before making its own.
  EndClaim();
  Badge& source = card->GetBadge();
  const Vec2 size = source.backgroundRect().Size();
  Node& copy = AddBadgePicture(_wiring.badgeShowOffTransform, "ClaimedBadge", size.x).GetNode();
  copy.Get<Badge>()->CopyFrom(source);
  // Comes after CopyFrom, which sets the tier's plain material and would put the shine out.
  LightShine(source, *copy.Get<Badge>());
  copy.SetWorldPosition(source.backgroundRect().WorldPosition());
  _copy = Handle<Node>(copy);

  const float grow = badgeShowOffSizeDuration;
  const Vec2 target = _wiring.badgeButtonRect.WorldPosition();
  Node& album = _wiring.badgeButtonRect;
  // The copy reaches the middle at 0.5 s, is held until 1.5, swells until 1.6 and arrives at 2.0.
  // The album's nod uses absolute times, 1.9 and 2.1, so its 1.6 must follow a change to the steps
  // before it.
  _sequence = Tweens::Sequence(this)
                  .Insert(0, Tweens::LocalPosition(copy).To(Vec2(0), 0.5f))
                  .Insert(0, Tweens::Size(copy).To(size * badgeShowOffSizeMultiplier, grow).SetEase(showOffEase))
                  .InsertCallback(0, {card, &RewardCard::AnimateClaimState})
                  .AppendInterval(1)
                  .Append(Tweens::Size(copy).To(size * (badgeShowOffSizeMultiplier + 0.2f), 0.1f).SetEase(showOffEase))
                  .Append(Tweens::WorldPosition(copy).To(target, grow).SetEase(moveToDestinationEase))
                  .Join(Tweens::Size(copy).To(Vec2(0), grow).SetEase(moveToDestinationEase))
                  .Insert(1.6f + grow - 0.1f, Tweens::Scale(album).To(Vec2(0.85f), 0.2f))
                  .Insert(1.6f + grow + 0.1f, Tweens::Scale(album).To(Vec2(1), 0.2f))
                  .OnEnd({this, &ClaimBadgeHandler::EndClaim});
}

void ClaimBadgeHandler::LightShine(const Badge& source, Badge& copy) {
  const Material* material = source.BadgeImage().GetMaterial().get();
  // A material without the shine property leaves the copy as CopyFrom drew it.
  if (!material || !material->Has(ShineEnabledProperty)) return;
  Material shine(material->Name() + " (Claim Shine Runtime)", material->Code(), material->GetProperties());
  shine.Set(ShineEnabledProperty, 1.0f);
  // Its light sweeps now and then, as the card's would: between the sweeps the copy that stands in the middle of the
  // screen asks for no frames.
  RestAs(shine.Name(), material->Name());
  copy.SetMaterial(&shine);
}

void ClaimBadgeHandler::CancelClaim() { EndClaim(); }

void ClaimBadgeHandler::EndClaim() {
  // The tweens move the copy, so they are stopped before it is destroyed.
  if (_sequence.IsActive()) _sequence.Kill();
  _sequence = {};
  if (Node* copy = _copy.Get()) copy->Destroy();
  _copy = nullptr;
  // A flight cut short during the nod would leave the tab shrunk, at 0.85 at the least.
  _wiring.badgeButtonRect.SetScale(Vec2(1));
}

}  // namespace Brackenhold::Meta::Daily
