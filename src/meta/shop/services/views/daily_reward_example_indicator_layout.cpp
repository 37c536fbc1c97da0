/*
 * Builds one sample day as a fixed square with three full-size backgrounds, each a coloured tile
 * with a symbol at half the day's size, and hands them to the component that shows one at a time.
 */
#include "meta/shop/services/views/daily_reward_example_indicator.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

namespace {

constexpr float kDaySize = 120;

Shape& AddBackground(Node& day, std::string name, Color color, const Symbol& mark) {
  Node& node = day.AddChild(std::move(name)).Stretch();
  Shape& face = node.Add<Shape>({.color = color, .corners = kRadiusTile, .lip = kLipTile});
  MakeRow(node);
  AddSymbol(node, mark, kDaySize / 2, kCream);
  return face;
}

}  // namespace

DailyRewardExampleIndicator& BuildDailyRewardExampleIndicator(Node& parent) {
  Node& day = Fix(parent.AddChild("DailyRewardExampleIndicator"), Vec2(kDaySize));
  // Picks no state here; that is left to the component's setters. Braced initializers run in
  // order, so the children are added as listed.
  return day.Add<DailyRewardExampleIndicator>(
      {.claimedBackground = AddBackground(day, "Claimed", kGreen, Icon::kCheck),
       .inprogressBackground = AddBackground(day, "InProgress", kGold, Art::kGift),
       .notAvailableBackground = AddBackground(day, "NotAvailable", kGrey, Icon::kLock)});
}

}  // namespace Brackenhold::Meta::Shop
