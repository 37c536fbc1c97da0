/*
 * Builds the daily reward dialog: a header with the day's number and the timer, and under it a
 * column of fixed-height slots. The slots start out without days; the view gets the element
 * builder as a function and calls it for each day it adds, on showing and after a claim. That
 * builder in turn hands each element a function that makes its prizes. Panel and elements are
 * wired to the same record and event objects, so what one raises the other can hear.
 */
#include "meta/shop/services/views/daily_reward_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Shop {
namespace {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

constexpr int kDaysShown = 5;
constexpr float kDayHeight = 210;
constexpr float kBorder = 10;
// A day of 210 less its border of 10 at top and bottom leaves a face 190 high, so a prize of 160
// fits with 30 to spare. Changing the day's height or border means checking this again.
constexpr Vec2 kPrizeSize{130, 160};
constexpr float kClaimWidth = 200;
constexpr float kDayLabelWidth = 150;

// Given to the element as its prize template, which is why it takes only a parent and sets the
// size itself.
PrizeInfo& BuildDayPrize(Node& parent) {
  PrizeInfo& prize = BuildPrizeInfo(parent);
  prize.SetSize(kPrizeSize.x, kPrizeSize.y);
  return prize;
}

// Runs each time the view adds a day, so it must build a complete element under whatever slot it
// is given.
DailyRewardElement& BuildDailyRewardElement(Node& slot) {
  Node& node = slot.AddChild("DailyRewardElement").Stretch();
  // A hollow frame that lets touches through, as it covers the same area as the claim button
  // inside it.
  Shape& outer = node.Add<Shape>(
      {.color = kGold, .corners = kRadiusTile, .outlineWidth = kBorder, .hollow = true, .blocksTouch = false});
  // Inset by the frame's width, and its corner radius is smaller by the same amount, so that the
  // two curves run parallel. A change to `kBorder` keeps them matched.
  Node& face = node.AddChild("Background").Stretch(Insets::All(kBorder));
  Shape& background = face.Add<Shape>({.color = kSand, .corners = kRadiusTile - kBorder});
  Node& line = Float(face.AddChild("InnerBorder")).Stretch(Insets::All(kStep / 4));
  Shape& inner = line.Add<Shape>({.color = kMute,
                                  .corners = kRadiusTile - kBorder,
                                  .outlineWidth = kOutline,
                                  .hollow = true,
                                  .blocksTouch = false});

  MakeRow(face, {.spacing = kStep, .padding = {.left = kStep, .right = kStep}});
  LocalizedLabel& day = AddText(face, "DailyReward/Day", {.type = Type::Action, .align = Side::Start});
  // A fixed width for the label, whatever its text, makes the prizes start at the same place in
  // each day; the prizes then take the width that the label and the button leave.
  Fix(day.GetNode(), {kDayLabelWidth, kTouchSize});
  Node& prizes = Grow(AddRow(face, "Prizes", {.spacing = 0, .align = Anchor::kLeft}));
  const TextButtonParts claim =
      AddButton(face, "ClaimButton", {.term = "Rewards/Claim", .width = kClaimWidth, .height = kTouchSize});

  // The events and the record are dereferenced as each element is built, so they must be set by
  // then. The colours come in pairs, for the current day and for those to come, and the element
  // chooses between them.
  return node.Add<DailyRewardElement>({.prizeInfoTemplate = BuildDayPrize,
                                       .prizeContainer = prizes,
                                       .dailyRewardVariable = *dailyRewardVariable,
                                       .dailyRewardGameEvent = *dailyRewardGameEvent,
                                       .dayCounterLocalizationParam = day,
                                       .background = background,
                                       .innerBorder = inner,
                                       .outerBorder = outer,
                                       .buttonBackground = claim.face,
                                       .claimButton = claim.button,
                                       .currentBackgroundColor = kCream,
                                       .upcommingBackgroundColor = kSand,
                                       .currentButtonBackgroundColor = kGreen,
                                       .upcommingButtonBackgroundColor = kGrey,
                                       .currentBorderColor = kGold,
                                       .dailyRewardClaimed = *dailyRewardClaimed});
}

}  // namespace

DailyRewardView& BuildDailyRewardView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "DailyReward", {.title = "DailyReward/Title", .emblem = Art::kGift, .color = kTurquoise});
  Node& header = AddRow(dialog.body, "Header");
  LocalizedLabel& streak = AddText(header, "DailyReward/Day", {.type = Type::Heading, .align = Side::Start});
  AddSpacer(header);
  AddIcon(header, Icon::kClock, 56, kTurquoise);
  LocalizedLabel& timer = AddText(header, "DailyReward/Timer", {.type = Type::Action, .latinDigits = false});

  Node& days = AddColumn(dialog.body, "Days");
  // The first slot also carries the exit point, so there must be at least one. That point has no
  // size and lies a whole dialog's width to the left, which takes a claimed day clear of the card
  // while it keeps to the first slot's height.
  std::vector<Node*> slots;
  for (int i = 0; i < kDaysShown; ++i)
    slots.push_back(&FixHeight(days.AddChild(fmt::format("DaySlot{}", i)), kDayHeight));
  // A claimed day leaves the card by its side.
  Node& exit = Pin(Fix(slots.front()->AddChild("ExitPoint"), Vec2(0)), Anchor::kLeft, {-kDialogWidth, 0});

  // `slots` is moved into the wiring, so it must not be read after this; the exit point was made
  // from its front before.
  return dialog.root.Add<DailyRewardView>({.frame = dialog.frame,
                                           .timerText = timer,
                                           .streakText = streak,
                                           .dailyRewardVariable = *dailyRewardVariable,
                                           .dailyRewardGameEvent = *dailyRewardGameEvent,
                                           .dailyRewardClaimed = *dailyRewardClaimed,
                                           .dailyRewardDatabase = *dailyRewardDatabase,
                                           .rewardElementsPlacements = std::move(slots),
                                           .rewardElementTemplate = BuildDailyRewardElement,
                                           .outTransform = exit,
                                           .headerContainer = header});
}

}  // namespace Brackenhold::Meta::Shop
