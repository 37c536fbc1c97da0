#include "duels/ui/views/duel_card_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {
namespace {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

constexpr float kCardHeight = 400;
constexpr float kAvatarSize = 150;
constexpr float kSmallAvatar = 64;
constexpr float kCrownSize = 48;
constexpr float kSlotSize = 48;
constexpr float kActionSize = 150;

struct ScoreParts {
  Label& score;
  Node& crown;
};

/// A score with its crown above it.
ScoreParts AddScore(Node& parent, std::string name, Color color) {
  Node& column = Fix(AddColumn(parent, std::move(name), {.spacing = 0}), {110, 150});
  Node& crownHolder = FixHeight(column.AddChild("CrownHolder"), kCrownSize);
  Picture& crown = AddPicture(crownHolder, Art::kCrown, kCrownSize);
  Pin(crown.GetNode(), Anchor::kCenter);
  Label& score = AddLabel(column, "Score", {.type = Type::Title, .color = color});
  return {score, crown.GetNode()};
}

}  // namespace

DuelCardView& BuildDuelCard(Node& parent) {
  Node& node = FixHeight(parent.AddChild("DuelCard"), kCardHeight);
  const ButtonParts open = Dress(node.Add<Button>(), {.color = kCard, .radius = kRadiusTile, .lip = kLipTile});
  MakeColumn(open.content, {.spacing = kStep / 2, .padding = Insets::All(kStep)});

  Node& head = FixHeight(AddRow(open.content, "Head", {.spacing = kStep}), kAvatarSize);
  Node& avatarHolder = Fix(head.AddChild("Avatar"), Vec2(kAvatarSize));
  Picture& theirAvatar = AddPicture(avatarHolder, Art::kAvatarDefault, kAvatarSize);
  theirAvatar.GetNode().Stretch();
  Node& online = Pin(Fix(avatarHolder.AddChild("Online"), Vec2(36)), Anchor::kBottomRight);
  online.Add<Shape>({.color = kGreen, .corners = Corners::Round(), .outlineWidth = 5, .outlineColor = kCard});

  Node& lines = Grow(AddColumn(head, "Lines", {.spacing = 0, .align = Anchor::kLeft}));
  Label& name =
      AddLabel(lines, "NameText", {.type = Type::Heading, .align = Side::Start, .tags = true, .ellipsis = true});
  LocalizedLabel& phase = AddText(lines, "", {.type = Type::Body, .align = Side::Start});
  phase.GetNode().SetName("Phase");
  Node& facts = AddRow(lines, "Facts", {.spacing = kStep, .align = Anchor::kLeft});
  LocalizedLabel& round = AddText(facts, std::string(DuelCardView::RoundTerm), {.type = Type::Caption});
  LocalizedLabel& time = AddText(facts, "", {.type = Type::Caption});
  time.GetNode().SetName("Time");

  Node& scores = AddRow(head, "Scores", {.spacing = kStep / 2});
  Picture& myAvatar = AddPicture(scores, Art::kAvatarDefault, kSmallAvatar);
  myAvatar.GetNode().SetName("MyAvatar");
  const ScoreParts mine = AddScore(scores, "MyScore", kCream);
  AddLabel(scores, "Dash", {.type = Type::Heading, .color = kMute}).SetText("-");
  const ScoreParts theirs = AddScore(scores, "TheirScore", kCream);

  Node& turn = FixHeight(AddRow(open.content, "Turn", {.spacing = kStep}), kActionSize);
  DuelCardRoundStrip& strip = AddCardRoundStrip(Grow(turn.AddChild("Strip")), {.slotSize = kSlotSize});
  const IconButtonParts nudge = AddIconButton(turn, "NudgeButton", Icon::kBell,
                                              {.size = kActionSize, .color = kPlum, .caption = "Duels/Card/Nudge"});
  Label& nudgeCaption = AddLabel(nudge.node, "NudgeWait", {.type = Type::Caption, .color = kCream});
  Pin(nudgeCaption.GetNode(), Anchor::kTop, {0, 36});

  Node& invite = FixHeight(AddRow(open.content, "Invite", {.spacing = kStep}), kActionSize);
  const TextButtonParts inviteButton =
      AddButton(invite, "InviteButton",
                {.term = "Duels/Start/InviteAgain", .icon = Icon::kShare, .color = kPlum, .height = kActionSize});

  const IconButtonParts remove =
      AddIconButton(open.content, "DeleteButton", Icon::kClose, {.size = kActionSize, .caption = "Duels/Card/Delete"});
  Float(remove.node);
  Pin(remove.node, Anchor::kBottomRight, {-kStep, kStep});

  return node.Add<DuelCardView>({.openButton = open.button,
                                 .theirAvatar = theirAvatar,
                                 .myAvatar = myAvatar,
                                 .onlineDot = online,
                                 .nameText = name,
                                 .round = round,
                                 .phase = phase,
                                 .time = time,
                                 .myScore = mine.score,
                                 .theirScore = theirs.score,
                                 .myCrown = mine.crown,
                                 .theirCrown = theirs.crown,
                                 .nudgeButton = nudge.button,
                                 .nudgeCaption = nudgeCaption,
                                 .deleteButton = remove.button,
                                 .deleteLabel = *remove.caption,
                                 .turn = turn,
                                 .inviteContainer = invite,
                                 .inviteButton = inviteButton.button,
                                 .roundStrip = strip});
}

}  // namespace Brackenhold::Duels::Ui
