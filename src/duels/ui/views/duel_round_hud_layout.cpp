// The round's head-up display: the players' header in the room the board leaves under its head, the banner in the
// head's empty middle, and the spectator panel where the keyboard stands while the player guesses.
#include <functional>

#include "duels/ui/duel_card_round_strip.h"
#include "duels/ui/views/duel_round_hud.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace ::Brackenhold::Ui::Kit;
using namespace ::Brackenhold::Ui::Kit::Theme;

namespace {

/// The header stands in the room the board leaves between its head and its grid.
constexpr float kHeaderTop = 2 * kStep + kTouchSize;
/// The header is designed for the full width of the canvas, within its margins.
constexpr float kHeaderWidth = 1170 - 2 * kMargin;
constexpr float kAvatarSize = 112;
constexpr float kCrownSize = 48;
constexpr float kBlockWidth = 350;
constexpr float kSlotSize = 44;
/// Between the head's pause button and its coins, whichever side each stands on: centred, the coins leave it this much.
constexpr float kBannerWidth = 456;
constexpr float kBannerHeight = 64;
/// As wide as the display's placement lets it stand unscaled, so that the title, which names the opponent, has the
/// room of one line at its size.
constexpr float kPanelWidth = 1170 - 2 * kStep;
/// Low enough that on the shortest phone the panel leaves the board's sixth row in sight.
constexpr float kPanelHeight = 522;
/// The title keeps clear of the panel's rounded corners by this much, less than a dialog's padding.
constexpr float kTitleSide = 1.5f * kStep;
/// One line of a heading in either language.
constexpr float kTitleHeight = 102;
constexpr float kWordTop = kStep + kTitleHeight;
constexpr float kWordHeight = 150;
/// The panel's buttons are as high as a touch needs, so that the title and the replay's word have their room.
constexpr float kPanelButtonHeight = kTouchSize;
constexpr float kSkipWidth = 340;
/// Alone, the way back has the room its label needs; beside Skip it gives up some (the HUD's `backBesideSkipWidth`).
constexpr float kBackAloneWidth = 640;
/// Beside Skip, the way back gives up the room of Skip and the gap between them.
constexpr float kBackBesideSkipWidth = kPanelWidth - 2 * kStep - DuelRoundHud::spectatorButtonGap - kSkipWidth;

struct PlayerBlock {
  Node& node;
  Picture& avatar;
  Node& crown;
  Label& score;
};

/// An avatar with the leader's crown over it, and the name over the score beside it, reading away from the avatar.
/// The opponent's block stands mirrored at the other end of the header.
PlayerBlock AddPlayerBlock(Node& header, std::string name, bool mirrored, const std::function<void(Node&)>& addName) {
  Node& block = Fix(AddRow(header, std::move(name), {.spacing = kStep / 2}), {kBlockWidth, DuelRoundHud::BoardInset});
  Node& holder = Fix(block.AddChild("Avatar"), Vec2(kAvatarSize));
  Picture& avatar = AddPicture(holder, Art::kAvatarDefault, kAvatarSize);
  avatar.GetNode().Stretch();
  Node& crown = Pin(Fix(holder.AddChild("Crown"), Vec2(kCrownSize)), Anchor::kTop, {0, kCrownSize / 3});
  AddPicture(crown, Art::kCrown, kCrownSize).GetNode().Stretch();
  Node& names = Grow(AddColumn(block, "Names", {.spacing = 0}));
  addName(names);
  const Side side = mirrored ? Side::End : Side::Start;
  Label& score = AddLabel(names, "Score", {.type = Type::Title, .align = side, .color = kGold});
  if (mirrored) holder.SetSiblingIndex(block.ChildCount() - 1);
  return {block, avatar, crown, score};
}

Node& PinTop(Node& node, float top, float height, Vec2 pivot = Anchor::kTop, float side = kDialogPadding) {
  node.SetAnchors({0, 1}, {1, 1}).SetPivot(pivot);
  node.SetOffsets({side, -top - height}, {-side, -top});
  return node;
}

}  // namespace

DuelRoundHud& BuildDuelRoundHud(Node& parent) {
  Node& root = parent.AddChild("DuelRoundHud").Stretch();

  Node& header = Pin(Fix(AddRow(root, "Header", {.spacing = kStep}), {kHeaderWidth, DuelRoundHud::BoardInset}),
                     Anchor::kTop, {0, -kHeaderTop});
  LocalizedLabel* myName = nullptr;
  PlayerBlock mine = AddPlayerBlock(header, "MyBlock", false, [&myName](Node& names) {
    myName = &AddText(names, std::string(DuelRoundHud::YouTerm), {.align = Side::Start, .ellipsis = true});
  });
  Node& middle = Grow(AddColumn(header, "Round", {.spacing = kStep / 3}));
  LocalizedLabel& round = AddText(middle, std::string(DuelRoundHud::RoundTerm), {.type = Type::Caption});
  DuelCardRoundStrip& strip =
      AddCardRoundStrip(FixHeight(middle.AddChild("Strip"), 2 * kSlotSize + kStep / 3),
                        {.slotSize = kSlotSize, .markRunning = true, .style = DuelRoundIndicatorStyle::NumberOnly});
  Label* opponentName = nullptr;
  PlayerBlock theirs = AddPlayerBlock(header, "OpponentBlock", true, [&opponentName](Node& names) {
    opponentName = &AddLabel(names, "OpponentName", {.align = Side::End, .tags = true, .ellipsis = true});
  });

  // In the middle of the board's head, which a duel leaves empty.
  Node& banner = Pin(Fix(root.AddChild("WatchingBanner"), {kBannerWidth, kBannerHeight}), Anchor::kTop,
                     {0, -kStep - kTouchSize / 2 + kBannerHeight / 2});
  banner.Add<Shape>({.color = kPlum, .corners = Corners::Round(), .blocksTouch = false});
  LocalizedLabel& watching = AddText(banner, std::string(DuelRoundHud::WatchingTerm),
                                     {.type = Type::Caption, .color = kCream, .size = 32, .ellipsis = true});
  watching.GetNode().Stretch({.left = kStep / 2, .right = kStep / 2});

  Node& panel = Fix(root.AddChild("SpectatorPanel"), {kPanelWidth, kPanelHeight});
  panel.SetPivot(Anchor::kBottom);
  panel.Add<Shape>({.color = kNight, .corners = kRadiusDialog, .outlineWidth = 3, .outlineColor = kPlum});
  LocalizedLabel& title =
      AddText(panel, std::string(DuelRoundHud::TryingTerm), {.type = Type::Heading, .wrap = true, .tags = true});
  PinTop(title.GetNode(), kStep, kTitleHeight, Anchor::kTop, kTitleSide);
  Label& word = AddLabel(panel, "SpectatorWord", {.type = Type::Huge, .color = kGold, .tags = true});
  // Centred on its place, so that a replay, which grows it and moves it down by half the growth, keeps its top.
  PinTop(word.GetNode(), kWordTop, kWordHeight, Anchor::kCenter);
  LocalizedLabel& status = AddText(panel, std::string(DuelRoundHud::WaitingRowTerm), {.type = Type::Caption});
  PinTop(status.GetNode(), kWordTop + kWordHeight + kStep / 3, 48);

  // A row, so that the way back leads in the reading direction and Skip follows it.
  Node& buttons = AddRow(panel, "SpectatorButtons", {.spacing = DuelRoundHud::spectatorButtonGap});
  DockBottom(buttons, kPanelButtonHeight, kStep, kStep);
  const TextButtonParts back = AddSecondaryButton(buttons, "BackToDuelsButton",
                                                  {.term = "Duels/Summary/BackToDuels",
                                                   .icon = Icon::kArrowLeft,
                                                   .width = kBackAloneWidth,
                                                   .height = kPanelButtonHeight});
  const TextButtonParts skip = AddButton(buttons, "SkipReplayButton",
                                         {.term = std::string(DuelRoundHud::SkipTerm),
                                          .icon = Icon::kSkip,
                                          .color = kPlum,
                                          .width = kSkipWidth,
                                          .height = kPanelButtonHeight});

  return root.Add<DuelRoundHud>({.myAvatar = mine.avatar,
                                 .opponentAvatar = theirs.avatar,
                                 .myName = *myName,
                                 .opponentName = *opponentName,
                                 .myScore = mine.score,
                                 .opponentScore = theirs.score,
                                 .myCrown = mine.crown,
                                 .opponentCrown = theirs.crown,
                                 .roundParams = round,
                                 .watchingBanner = banner,
                                 .watchingParams = watching,
                                 .myBlock = mine.node,
                                 .opponentBlock = theirs.node,
                                 .roundStrip = strip,
                                 .spectatorPanel = panel,
                                 .spectatorTitle = title,
                                 .spectatorWord = word,
                                 .spectatorStatus = status,
                                 .backButton = back.button,
                                 .skipButton = skip.button,
                                 .backBesideSkipWidth = kBackBesideSkipWidth});
}

}  // namespace Brackenhold::Duels::Ui
