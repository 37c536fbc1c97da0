// The strip under the calendar: how far the shown month's wins have gone towards its three badges, Normal and Plus,
// and a card per badge that pulses once it can be claimed. A claimed Normal badge turns into its Plus badge once the
// month's Plus wins reach the same mark. The bar reads left to right in both languages.
#pragma once

#include <array>
#include <optional>

#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "meta/daily/views/claim_badge_handler.h"
#include "meta/daily/views/reward_card.h"

namespace Brackenhold::Meta::Daily {

class DailyChallengeCollectibleView final : public Component {
 public:
  struct Wiring {
    Slider& monthProgressBar;
    Label& progressText;
    Label& plusProgressText;
    Node& currentProgressIndicator;
    Node& plusProgressIndicator;
    Node& plusProgressFill;
    /// The bar's track, and the marks of the tiers on it.
    Node& collectibleProgressTrack;
    Node& bronzeProgressMarker;
    Node& silverProgressMarker;
    Node& goldProgressMarker;
    /// Bronze, Silver, Gold.
    std::array<RewardCard*, 3> rewardCards;
    ClaimBadgeHandler& claimBadgeHandler;
  };

  explicit DailyChallengeCollectibleView(const Wiring& wiring);

  /// Shows the month of `monthDate`; nothing is drawn again while its status stays the same.
  void Refresh(DateTime monthDate);
  /// Draws again the month shown last, or the last chosen challenge's, or today's.
  void RefreshCurrentMonth();
  /// Claims through the service; a refusal ends the badge's flight and draws the cards as they really stand.
  void ClaimCollectibleBadge(const std::string& monthKey, DateTime monthDate, DailyChallengeCollectibleTier tier,
                             bool isPlus);
  /// The lesson's target.
  Node& TutorialTarget() { return GetNode(); }

  // The rules of the cards.
  static bool ShouldDisplayPlusBadge(const DailyChallengeMonthlyCollectibleStatus& status,
                                     DailyChallengeCollectibleTier tier);
  static int GetCollectibleWinRequirement(const DailyChallengeMonthlyCollectibleStatus& status,
                                          DailyChallengeCollectibleTier tier, bool isPlus);
  /// The fraction of the track that `wins` of `total` reach: through the three marks, one piece between each.
  float GetCollectibleProgress(int wins, int total) const;

 private:
  float GetMarkerPosition(const Node& mark) const;
  void UpdateMonthProgress(const DailyChallengeMonthlyCollectibleStatus& status);
  void PlaceIndicator(Node& indicator, float fraction);
  void UpdateMonthlyRewards(const DailyChallengeMonthlyCollectibleStatus& status, DateTime monthDate);

  Wiring _wiring;
  std::optional<DateTime> _lastRefreshMonthDate;
  std::optional<DailyChallengeMonthlyCollectibleStatus> _lastRenderedStatus;
};

}  // namespace Brackenhold::Meta::Daily
