/*
 * Builds the milestone panel out of the shared dialog parts and wires them to its view.
 */
#include "meta/daily/quests/views/claim_quest_streak_reward_view.h"
#include "meta/shop/widgets/reward_burst.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

ClaimQuestStreakRewardView& BuildClaimQuestStreakRewardView(Node& parent) {
  const Dialog dialog = AddDialog(parent, "ClaimQuestStreakRewardView",
                                  {.title = "Quests/StreakReward/Title", .emblem = Art::kFlame, .color = kGold});
  AddText(dialog.body, "Quests/StreakReward/Message", {.type = Type::Paragraph, .wrap = true});
  const Shop::RewardBurst::Ring ring = Shop::RewardBurst::AddRing(dialog.body);
  const TextButtonParts claim = AddButton(dialog.actions, "ClaimButton", {.term = "Rewards/Claim"});
  // The part structs are locals, but the ring's and button's members refer to what stands in the
  // scene, so the wiring stays valid after the return. Those parts must live as long as the view,
  // which keeps the references.
  return dialog.root.Add<ClaimQuestStreakRewardView>({.frame = dialog.frame,
                                                      .particleSystem = &ring.particles,
                                                      .rewardContainer = ring.node,
                                                      .claimButton = claim.button});
}

}  // namespace Brackenhold::Meta::Daily
