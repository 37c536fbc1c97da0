/*
 * Builds the nodes of one card and hands references to them to a DuelCardView on the card's root
 * node. A button over the whole face lies at the back, and a content column covers it with two
 * rows: the head, with avatar, text lines and scores, and the bottom, with the actions. Empty
 * terms and default avatars are placeholders that the first Bind replaces. Bind also decides which
 * of the two areas in the bottom row is seen, so both are built for each card.
 */
#include "duels/ui/views/duel_card_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {
namespace {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

// The head and the bottom row take 150 each, which leaves 100 for the column's padding above and
// below and the gap between the rows, 2.5 kStep together. A taller avatar or action button needs a
// taller card.
constexpr float kCardHeight = 400;
constexpr float kAvatarSize = 150;
constexpr float kSmallAvatar = 64;
// Used twice, for the holder above each score and for the gap above the dash. Both must stay equal
// or the dash leaves the scores' line.
constexpr float kCrownSize = 48;
constexpr float kSlotSize = 48;
constexpr float kActionSize = 150;

// The crown is given as the picture's node, which Bind switches on and off.
struct ScoreParts {
  Label& score;
  Node& crown;
};

/// A score with its crown above it.
ScoreParts AddScore(Node& parent, std::string name, Color color) {
  Node& column = Fix(AddColumn(parent, std::move(name), {.spacing = 0}), {110, 150});
  // The holder keeps its height when the crown inside it is switched off, so a score does not jump
  // as the lead changes. Of the column's 150, it takes 48 and leaves 102 for the score.
  Node& crownHolder = FixHeight(column.AddChild("CrownHolder"), kCrownSize);
  Picture& crown = AddPicture(crownHolder, Art::kCrown, kCrownSize);
  Pin(crown.GetNode(), Anchor::kCenter);
  Label& score = AddLabel(column, "Score", {.type = Type::Title, .color = color});
  return {score, crown.GetNode()};
}

}  // namespace

DuelCardView& BuildDuelCard(Node& parent) {
  Shape& face = AddCard(parent, "DuelCard");
  Node& node = FixHeight(face.GetNode(), kCardHeight);
  // The card opens its match; the buttons on it stand in front and take their own taps. A waiting room's card does
  // not open, and stays bright for its invite.
  Node& openNode = node.AddChild("OpenButton").Stretch();
  CatchTouches(openNode);
  Button& open = openNode.Add<Button>();
  AddClickFeedback(open);
  Node& content = node.AddChild("Content").Stretch();
  MakeColumn(content, {.spacing = kStep / 2, .padding = Insets::All(kStep)});

  Node& head = FixHeight(AddRow(content, "Head", {.spacing = kStep}), kAvatarSize);
  // A holder of fixed size, so that the online dot can be pinned to the avatar's corner and lie
  // over the picture.
  Node& avatarHolder = Fix(head.AddChild("Avatar"), Vec2(kAvatarSize));
  Picture& theirAvatar = AddPicture(avatarHolder, Art::kAvatarDefault, kAvatarSize);
  theirAvatar.GetNode().Stretch();
  Node& online = Pin(Fix(avatarHolder.AddChild("Online"), Vec2(36)), Anchor::kBottomRight);
  // The outline has the card's own colour, which sets the dot apart from whatever picture is
  // behind it.
  online.Add<Shape>({.color = kGreen, .corners = Corners::Round(), .outlineWidth = 5, .outlineColor = kCard});

  // Takes the width that the avatar and the scores leave. A name too long for it ends in an
  // ellipsis instead of pushing the scores aside.
  Node& lines = Grow(AddColumn(head, "Lines", {.spacing = 0, .align = Anchor::kLeft}));
  Label& name =
      AddLabel(lines, "NameText", {.type = Type::Heading, .align = Side::Start, .tags = true, .ellipsis = true});
  // Built without a term: Bind sets the term, the colour and the font together, as all three
  // depend on the phase.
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
  // Level with the scores, under the crowns' row.
  Node& dash = Fix(AddColumn(scores, "Dash", {.spacing = 0}), {40, 150});
  AddGap(dash, kCrownSize);
  AddLabel(dash, "DashText", {.type = Type::Title, .color = kMute}).SetText("-");
  const ScoreParts theirs = AddScore(scores, "TheirScore", kCream);

  Node& bottom = FixHeight(AddRow(content, "Bottom", {.spacing = kStep}), kActionSize);
  // This area and the invite area both grow. Bind shows one at a time, and that one fills the row
  // up to the delete button.
  Node& turn = Grow(AddRow(bottom, "Turn", {.spacing = kStep}));
  DuelCardRoundStrip& strip = AddCardRoundStrip(Grow(turn.AddChild("Strip")), {.slotSize = kSlotSize});
  const IconButtonParts nudge = AddIconButton(turn, "NudgeButton", Icon::kBell,
                                              {.size = kActionSize, .color = kPlum, .caption = "Duels/Card/Nudge"});
  // The wait takes the place of the caption while the nudge must wait.
  Label& nudgeCaption =
      AddLabel(nudge.content, "NudgeWait", {.type = Type::Caption, .color = kGold, .size = kTextSmall});
  Node& invite = Grow(AddRow(bottom, "Invite", {.spacing = kStep}));
  const TextButtonParts inviteButton =
      AddButton(invite, "InviteButton",
                {.term = "Duels/Start/InviteAgain", .icon = Icon::kShare, .color = kPlum, .height = kActionSize});
  // The caption is just a start: Bind replaces it with the term for deleting, ending or resigning,
  // whichever fits the match.
  const IconButtonParts remove =
      AddIconButton(bottom, "DeleteButton", Icon::kClose, {.size = kActionSize, .caption = "Duels/Card/Delete"});

  // The view keeps references, so these nodes must live as long as it does; they are all below the
  // node that carries it. Both icon buttons need a caption above, because their caption pointers
  // are dereferenced here.
  return node.Add<DuelCardView>({.openButton = open,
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
                                 .nudgeLabel = *nudge.caption,
                                 .nudgeCaption = nudgeCaption,
                                 .deleteButton = remove.button,
                                 .deleteLabel = *remove.caption,
                                 .turn = turn,
                                 .inviteContainer = invite,
                                 .inviteButton = inviteButton.button,
                                 .roundStrip = strip});
}

}  // namespace Brackenhold::Duels::Ui
