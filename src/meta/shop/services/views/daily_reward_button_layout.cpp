/*
 * Builds the daily reward's button as a fixed-size node with a block inside that holds everything
 * visible. The outer node carries the components and stays active, so the block can be hidden
 * while locked and slid in without touching them.
 */
#include "game/content/unlockable_content.h"
#include "meta/shop/services/views/daily_reward_button.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr Vec2 kButtonSize{200, 250};
constexpr float kGiftSize = 104;
/// The block comes in from beyond the screen's edge beside it.
constexpr Vec2 kComesFrom{400, 0};

}  // namespace

DailyRewardButton& BuildDailyRewardButton(Node& parent) {
  Node& node = Fix(parent.AddChild("DailyRewardButton"), kButtonSize);
  Node& block = node.AddChild("DailyRewardBlock").Stretch();
  const ButtonParts face = Dress(block.Add<Button>(), {.color = kCard});
  MakeColumn(face.content, {.spacing = 0, .padding = Insets::All(kStep / 2)});
  // Body and lid are stretched over one shared node, which is handed on as iconBlock, so a beat
  // scales them together.
  Node& gift = Fix(face.content.AddChild("Gift"), Vec2(kGiftSize));
  AddPicture(gift, Art::kGiftBody, kGiftSize).GetNode().Stretch();
  AddPicture(gift, Art::kGiftLid, kGiftSize).GetNode().Stretch();
  Label& timer = AddLabel(face.content, "Timer", {.type = Type::Caption, .color = kCream});
  LocalizedLabel& day = AddText(face.content, "DailyReward/Day", {.type = Type::Caption});
  // It belongs on the same node as the DailyRewardButton, which looks there for it when it starts;
  // if it finds none, the block is shown as unlocked.
  node.Add<Game::UnlockableContent>({.contentName = Game::ContentName::DailyReward, .button = &face.button});
  // The heartbeat's settings are left out and take their defaults from the Wiring: 1.2 s, a scale
  // of 1.15 and 2 beats.
  return node.Add<DailyRewardButton>({.timerText = timer,
                                      .iconBlock = &gift,
                                      .streakText = day,
                                      .dailyRewardVariable = *dailyRewardVariable,
                                      .dailyRewardGameEvent = *dailyRewardGameEvent,
                                      .outPos = kComesFrom,
                                      .button = face.button,
                                      .dailyRewardBlock = block});
}

}  // namespace Brackenhold::Meta::Shop
