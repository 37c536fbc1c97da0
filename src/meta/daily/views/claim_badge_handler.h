// The flight of a claimed badge: out of its card, grown in the middle of the screen, then into the album's tab.
#pragma once

#include <vector>

#include "engine/tween/tween.h"
#include "meta/daily/views/reward_card.h"

namespace Brackenhold::Meta::Daily {

class ClaimBadgeHandler final : public Component {
 public:
  struct Wiring {
    /// Where the flying copy is shown, over everything of the calendar.
    Node& badgeShowOffTransform;
    /// Where it flies to.
    Node& badgeButtonRect;
  };

  static constexpr float badgeShowOffSizeMultiplier = 3;
  static constexpr float badgeShowOffSizeDuration = 0.4f;
  static constexpr Ease moveToDestinationEase = Ease::InOutSine;
  static constexpr Ease showOffEase = Ease::OutBack;
  /// The badges' materials light their shine with it.
  static constexpr const char* ShineEnabledProperty = "_ShineEnabled";

  explicit ClaimBadgeHandler(const Wiring& wiring) : _wiring(wiring) {}

  void RegisterRewardCard(RewardCard& card);
  void ShowClaim(RewardCard* card);
  /// The claim was refused: the flight ends at once.
  void CancelClaim();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void EndClaim();
  /// The flying copy shines: a copy of the card's material, with its shine on.
  static void LightShine(const Badge& source, Badge& copy);

  Wiring _wiring;
  std::vector<RewardCard*> _rewardCards;
  bool _isListening = false;
  Tween _sequence;
  Handle<Node> _copy;
};

}  // namespace Brackenhold::Meta::Daily
