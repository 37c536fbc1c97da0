/*
 * Draws one month's badge progress and reward cards from the status the service reports. Refresh
 * is the main path: it remembers the month, compares the status with the last one drawn, and only
 * on a difference moves the bar and sets up the cards. Each card gets a callback that leads back
 * through ClaimCollectibleBadge to the service and then to Refresh again. The remembered status
 * works as a cache, so a path that must redraw an unchanged month has to reset it first.
 */
#include "meta/daily/views/daily_challenge_collectible_view.h"

#include <algorithm>

#include "engine/scene/node.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Service = DailyChallengeService;
using Tier = DailyChallengeCollectibleTier;

}  // namespace

DailyChallengeCollectibleView::DailyChallengeCollectibleView(const Wiring& wiring) : _wiring(wiring) {
  // A slot may be null, here and in UpdateMonthlyRewards, so a strip with fewer than three cards
  // still works.
  for (RewardCard* card : _wiring.rewardCards) {
    if (card) _wiring.claimBadgeHandler.RegisterRewardCard(*card);
  }
}

// The month is stored before the early return, so RefreshCurrentMonth comes back to it even when
// nothing had to be drawn.
void DailyChallengeCollectibleView::Refresh(DateTime monthDate) {
  _lastRefreshMonthDate = monthDate;
  const DailyChallengeMonthlyCollectibleStatus status = Service::GetMonthlyCollectibleStatus(monthDate);
  if (_lastRenderedStatus == status) return;
  _lastRenderedStatus = status;
  UpdateMonthProgress(status);
  UpdateMonthlyRewards(status, monthDate);
}

void DailyChallengeCollectibleView::RefreshCurrentMonth() {
  if (!Service::IsInitialized()) return;
  if (_lastRefreshMonthDate) {
    // Without this reset, Refresh would find an equal status and return before drawing. The
    // fallback below needs no reset, because no status is stored before the first Refresh has
    // stored a month.
    _lastRenderedStatus.reset();
    return Refresh(*_lastRefreshMonthDate);
  }
  Refresh(Service::TryGetLastSelectedChallengeDate().value_or(Service::TrustedToday()));
}

void DailyChallengeCollectibleView::ClaimCollectibleBadge(const std::string& monthKey, DateTime monthDate, Tier tier,
                                                          bool isPlus) {
  if (Service::TryClaimBadge(monthKey, tier, isPlus)) return Refresh(monthDate);
  // Nothing was claimed or granted, so the badge must not fly to the album nor the card show its check mark.
  _wiring.claimBadgeHandler.CancelClaim();
  // A refused claim can leave the status as it was, and Refresh would then skip the cards;
  // dropping the stored one forces the redraw.
  _lastRenderedStatus.reset();
  Refresh(monthDate);
}

// A card turns Plus when the Plus badge is already earned, or when the Normal badge is earned and
// the Plus wins reach the same tier's mark. Without a single Plus win it stays Normal, whatever
// the flags say.
bool DailyChallengeCollectibleView::ShouldDisplayPlusBadge(const DailyChallengeMonthlyCollectibleStatus& status,
                                                           Tier tier) {
  if (status.plusWins < 1) return false;
  switch (tier) {
    case Tier::Bronze:
      return status.plusBronzeBadgeEarned ||
             (status.bronzeBadgeEarned && status.plusWins >= Service::BronzeWinRequirement);
    case Tier::Silver:
      return status.plusSilverBadgeEarned ||
             (status.silverBadgeEarned && status.plusWins >= Service::SilverWinRequirement);
    // Gold asks for every Plus challenge of the month. The count must be above zero, or a month
    // without Plus challenges would pass with any number of wins.
    case Tier::Gold:
      return status.plusGoldBadgeEarned ||
             (status.goldBadgeEarned && status.plusChallengeCount > 0 && status.plusWins >= status.plusChallengeCount);
  }
  return false;
}

// Bronze and Silver ask for the same fixed wins in both modes; Gold depends on the month, being
// the number of challenges in the chosen mode.
int DailyChallengeCollectibleView::GetCollectibleWinRequirement(const DailyChallengeMonthlyCollectibleStatus& status,
                                                                Tier tier, bool isPlus) {
  switch (tier) {
    case Tier::Bronze: return Service::BronzeWinRequirement;
    case Tier::Silver: return Service::SilverWinRequirement;
    case Tier::Gold: break;
  }
  return isPlus ? status.plusChallengeCount : status.normalChallengeCount;
}

// Goes through world space, so the mark may sit anywhere in the tree. A track without width, as
// before its layout, gives 0 rather than a division by zero.
float DailyChallengeCollectibleView::GetMarkerPosition(const Node& mark) const {
  const Node& track = _wiring.collectibleProgressTrack;
  const Rect rect = track.LocalRect();
  if (rect.Width() <= 0) return 0;
  const float x = track.WorldToLocal(mark.WorldPosition()).x;
  return std::clamp((x - rect.min.x) / rect.Width(), 0.0f, 1.0f);
}

float DailyChallengeCollectibleView::GetCollectibleProgress(int wins, int total) const {
  if (total < 1) return 0;
  const float b = GetMarkerPosition(_wiring.bronzeProgressMarker);
  // Each mark is held at or after the one before it, so the fraction never runs backwards as wins
  // grow, even if the marks are out of order.
  const float s = std::clamp(GetMarkerPosition(_wiring.silverProgressMarker), b, 1.0f);
  const float g = std::clamp(GetMarkerPosition(_wiring.goldProgressMarker), s, 1.0f);
  const auto clamp01 = [](float value) { return std::clamp(value, 0.0f, 1.0f); };
  // The divisors 3, 7 and 10 go with the Bronze and Silver requirements, so a change to those must
  // be made here too. With marks at 0.22 and 0.58, 2 wins give 2/3 of 0.22, about 0.147, and 5
  // wins give 0.22 + 2/7 of 0.36, about 0.323.
  if (wins <= Service::BronzeWinRequirement) return clamp01(static_cast<float>(wins) / 3) * b;
  if (wins <= Service::SilverWinRequirement) return b + clamp01(static_cast<float>(wins - 3) / 7) * (s - b);
  // A month of exactly the Silver requirement has no last piece, and the test keeps the division
  // away from zero.
  const float t = total == Service::SilverWinRequirement ? 0 : clamp01(static_cast<float>(wins - 10) / (total - 10));
  return s + (g - s) * t;
}

void DailyChallengeCollectibleView::UpdateMonthProgress(const DailyChallengeMonthlyCollectibleStatus& status) {
  const float normal = GetCollectibleProgress(status.normalWins, status.normalChallengeCount);
  // The Gold mark can stand a little short of the track's end, so a finished month sets the bar to
  // 1 instead of stopping at the mark.
  const bool isFull = status.normalChallengeCount >= 1 && status.normalWins >= status.normalChallengeCount;
  _wiring.monthProgressBar.SetValueSilently(isFull ? 1 : normal);
  _wiring.plusProgressIndicator.SetActive(status.plusWins > 0);
  _wiring.progressText.SetNumber(status.normalWins);
  _wiring.plusProgressText.SetNumber(status.plusWins);
  const float plus = GetCollectibleProgress(status.plusWins, status.plusChallengeCount);
  PlaceIndicator(_wiring.currentProgressIndicator, normal);
  PlaceIndicator(_wiring.plusProgressIndicator, plus);
  Node& fill = _wiring.plusProgressFill;
  fill.SetActive(status.plusWins >= 1 && status.plusChallengeCount >= 1);
  // The fill's width comes from its anchors alone: the left one at 0, the right one at the Plus
  // fraction, and no extra width in the size delta. The vertical anchors and size keep their
  // values.
  fill.SetAnchors({0, fill.AnchorMin().y}, {std::clamp(plus, 0.0f, 1.0f), fill.AnchorMax().y});
  fill.SetSizeDelta({0, fill.SizeDelta().y});
}

void DailyChallengeCollectibleView::PlaceIndicator(Node& indicator, float fraction) {
  const Node& track = _wiring.collectibleProgressTrack;
  const Rect rect = track.LocalRect();
  // The indicator need not be a child of the track, so the point is turned into world space and
  // only its x is used; the indicator keeps its own height.
  const Vec2 point = track.LocalToWorld({rect.min.x + rect.Width() * std::clamp(fraction, 0.0f, 1.0f), 0});
  indicator.SetWorldPosition({point.x, indicator.WorldPosition().y});
}

void DailyChallengeCollectibleView::UpdateMonthlyRewards(const DailyChallengeMonthlyCollectibleStatus& status,
                                                         DateTime monthDate) {
  for (std::size_t i = 0; i < _wiring.rewardCards.size(); ++i) {
    RewardCard* card = _wiring.rewardCards[i];
    if (!card) continue;
    card->GetNode().SetActive(true);
    // The index is the tier, so the wiring's order of cards must match the enum's values.
    const auto tier = static_cast<Tier>(i);
    const bool isPlus = ShouldDisplayPlusBadge(status, tier);
    const int wins = isPlus ? status.plusWins : status.normalWins;
    const int count = isPlus ? status.plusChallengeCount : status.normalChallengeCount;
    const int required = GetCollectibleWinRequirement(status, tier, isPlus);
    // An empty month has a Gold requirement of 0, which 0 wins would meet; the count test keeps
    // that card from being claimable.
    const bool isAvailable = wins >= required && (tier != Tier::Gold || count > 0);
    // The callback holds its own copies of key, date, tier and mode, so a tap claims exactly what
    // this card was drawn with.
    card->Initialize(Service::GetCollectibleReward(status.monthKey, tier), Service::GetResourceReward(tier, isPlus),
                     tier, required, isAvailable, Service::IsBadgeClaimed(status, tier, isPlus),
                     {this, [this, key = status.monthKey, monthDate, tier,
                             isPlus] { ClaimCollectibleBadge(key, monthDate, tier, isPlus); }},
                     isPlus);
  }
}

}  // namespace Brackenhold::Meta::Daily
