#include "meta/daily/quests/views/claim_quest_streak_reward_view.h"
#include "meta/shop/widgets/reward_burst.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

ClaimQuestStreakRewardView& BuildClaimQuestStreakRewardView(Node& parent) {
  // Room for the ring of rewards, with a widget's size around its radius.
  constexpr Vec2 kRingSize{2 * Meta::Shop::RewardBurst::kRadius + 250, 2 * Meta::Shop::RewardBurst::kRadius + 280};
  const Dialog dialog = AddDialog(parent, "ClaimQuestStreakRewardView",
                                  {.title = "Quests/StreakReward/Title", .emblem = Art::kFlame, .color = kGold});
  AddText(dialog.body, "Quests/StreakReward/Message", {.type = Type::Paragraph, .wrap = true});
  Node& ring = Fix(dialog.body.AddChild("Rewards"), kRingSize);
  Node& burstNode = Pin(Fix(ring.AddChild("Burst"), Vec2(80)), Anchor::kCenter);
  auto& burst = burstNode.Add<ParticleEmitter>({.sprite = Art::kStar,
                                                .colors = {kGold, kTurquoise, kRose},
                                                .burst = 30,
                                                .lifetime = {0.6f, 1.2f},
                                                .size = {30, 60},
                                                .speed = {400, 900},
                                                .spin = {-240, 240},
                                                .gravity = {0, -1200},
                                                .endScale = 0.5f});
  const TextButtonParts claim = AddButton(dialog.actions, "ClaimButton", {.term = "Rewards/Claim"});
  return dialog.root.Add<ClaimQuestStreakRewardView>(
      {.frame = dialog.frame, .particleSystem = &burst, .rewardContainer = ring, .claimButton = claim.button});
}

}  // namespace Brackenhold::Meta::Daily
