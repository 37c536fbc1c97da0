/*
 * Builds the node trees of the three duel summaries: after a round, while waiting, and after the
 * match. AddSummaryDialog makes the shared dialog and gathers pointers to its pieces in a Parts
 * struct; each builder then adds its own buttons and notes, writes them into the same Parts, adds
 * the animation component and last adds the view. That order matters, because the animation and
 * the view are built from the pointers that are set by then. The nodes belong to the tree; the
 * structs here only refer to them.
 */
#include "duels/ui/views/duel_summary_layout.h"

#include "duels/ui/duel_card_round_strip.h"
#include "duels/ui/views/duel_match_over_intro.h"
#include "duels/ui/views/duel_match_over_view.h"
#include "duels/ui/views/duel_round_summary_presentation.h"
#include "duels/ui/views/duel_round_summary_view.h"
#include "duels/ui/views/duel_waiting_summary_view.h"
#include "engine/ui/particle_emitter.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

namespace {

constexpr float kAvatarSize = 132;
constexpr float kCrownSize = 84;
// Half the side of the online dot, whose node is made 2 * 14 = 28 units wide and high.
constexpr float kDotSize = 14;

// References into the card's nodes, gathered so that AddSummaryDialog can wire both cards alike.
// It owns nothing and is valid only as long as those nodes are.
struct PlayerCard {
  Node& card;
  Picture& avatar;
  Label& name;
  Node& onlineDot;
  Label& score;
  Label& guesses;
  Node& crown;
};

/// A player's card: the avatar with the crown over it and its online dot, and beside it the name over the score, as
/// the round's header shows them; under them the guesses, and room for the round strip. The two cards share their
/// row's width, and are as tall as their texts at full size need, which leaves a short phone room for the rest.
PlayerCard AddPlayerCard(Node& parent, std::string name) {
  Node& card = Grow(AddWell(parent, std::move(name)).GetNode());
  MakeColumn(card,
             {.spacing = kStep / 3, .padding = {.left = kStep, .right = kStep, .top = 2 * kStep, .bottom = kStep}});
  Node& player = AddRow(card, "Player", {.spacing = kStep / 2});
  // A fixed square that the avatar, the dot and the crown are pinned to, so the three keep their
  // places relative to each other whatever the width of the card.
  Node& face = Fix(player.AddChild("Face"), Vec2(kAvatarSize));
  Picture& avatar = AddPicture(face, Art::kAvatarDefault, kAvatarSize);
  Pin(avatar.GetNode(), Anchor::kCenter);
  Node& dot = Pin(Fix(face.AddChild("OnlineDot"), Vec2(2 * kDotSize)), Anchor::kBottomRight, {-6, 6});
  dot.Add<Shape>({.color = kGreen, .corners = Corners::Round(), .outlineWidth = 4, .outlineColor = kSand});
  Node& crown = Pin(Float(AddPicture(face, Art::kCrown, kCrownSize).GetNode()), Anchor::kTop, {0, 3 * kStep});
  crown.SetName("Crown");
  // The column grows into the width that the face leaves, which gives the name a limit at which
  // its ellipsis can cut it.
  Node& names = Grow(AddColumn(player, "Names", {.spacing = 0}));
  Label& playerName =
      AddLabel(names, "Name", {.type = Type::Body, .align = Side::Start, .tags = true, .ellipsis = true});
  Label& score = AddLabel(names, "Score", {.type = Type::Title, .align = Side::Start, .color = kPlum});
  Node& total = AddRow(card, "TotalGuesses", {.spacing = kStep / 3});
  AddText(total, "Duels/Summary/TotalGuesses", {.type = Type::Caption});
  Label& guesses = AddLabel(total, "Guesses", {.type = Type::Caption});
  // The strip must stay somewhere under the card: DuelSummaryViewBase::BindCard finds it by
  // searching the card's children, and no pointer to it is handed on.
  AddCardRoundStrip(card, {.slotSize = 44, .twoRows = false});
  // The values follow the order of PlayerCard's fields. Card, dot and crown are all nodes, and
  // name, score and guesses all labels, so swapping two of a kind would still compile and wire the
  // wrong piece.
  return {card, avatar, playerName, dot, score, guesses, crown};
}

/// Reporting the opponent, as an icon with its words under it at the end of the row of the main action, so that it
/// takes no row of its own.
IconButtonParts AddReportButton(Node& row) {
  return AddIconButton(row, "ReportButton", Icon::kFlag, {.size = kButtonHeight, .caption = "Duels/Report/Button"});
}

}  // namespace

// Parts is filled only with what all three summaries have. The share, report and scoring buttons
// and the presentation are left out here; the builders add those they use, and DuelSummaryViewBase
// tests such pointers before it uses them.
SummaryDialog AddSummaryDialog(Node& parent, std::string name, const SummaryDialogOptions& options) {
  // The title given here is only a first value, since ShowSummary sets the term anew for each
  // request. The height of the card comes from the DuelSummaryPopupLayout added below, which
  // measures the rows and sets it.
  const Dialog dialog = AddDialog(parent, std::move(name),
                                  {.title = "Duels/Summary/TheirTurn",
                                   .emblem = Icon::kFriends,
                                   .color = kPlum,
                                   .dismiss = Dismiss::Never,
                                   .holdToPeek = options.holdToPeek,
                                   .fixedHeight = true});
  Node& wordRow = AddRow(dialog.body, "WordRow", {.spacing = kStep / 2});
  // The word is a button in itself, with the touch size as its height, and opens the same meaning
  // as the info button beside it. BindMeaning turns both off until a meaning has been found.
  Node& wordButtonNode = FixHeight(wordRow.AddChild("WordButton"), kTouchSize);
  Button& wordButton = wordButtonNode.Add<Button>();
  MakeRow(wordButtonNode);
  Label& word = AddLabel(wordButtonNode, "Word", {.type = Type::Huge, .color = kInk});
  const IconButtonParts meaning = AddIconButton(wordRow, "MeaningButton", Icon::kInfo, {.color = kTurquoise});
  LocalizedLabel& result = AddText(dialog.body, "Duels/Summary/SolvedIn", {.type = Type::Caption});

  Node& cards = AddRow(dialog.body, "Cards", {.spacing = 2 * kStep});
  const PlayerCard mine = AddPlayerCard(cards, "MyCard");
  const PlayerCard theirs = AddPlayerCard(cards, "TheirCard");
  // The gains hang on the card and float, so that they lie over the rows and take no room in the
  // column. As children of the card they still count in the popup layout's signature, so showing
  // or hiding one leads to a fresh layout pass.
  Label& myGain = AddLabel(Float(dialog.card.AddChild("MyGain").SetSize({200, 90})), "Gain",
                           {.type = Type::Heading, .color = kGreen});
  myGain.GetNode().Stretch();
  Label& theirGain = AddLabel(Float(dialog.card.AddChild("TheirGain").SetSize({200, 90})), "Gain",
                              {.type = Type::Heading, .color = kPlum});
  theirGain.GetNode().Stretch();
  // The holder is switched off and not the label in it, so showing a gain means activating the
  // label's parent.
  myGain.GetNode().Parent()->SetActive(false);
  theirGain.GetNode().Parent()->SetActive(false);
  // The title may name the opponent, whose typed digits it keeps Latin by a tag.
  Label& title = dialog.title.GetLabel();
  // The style is copied, changed in one field and set back, which keeps the type, colour and
  // alignment that the dialog gave the title.
  TextStyle titleStyle = title.Style();
  titleStyle.tags = true;
  title.SetStyle(titleStyle);
  Node& notes = AddColumn(dialog.body, "Notes", {.spacing = kStep / 2});

  Node& mainRow = AddRow(dialog.actions, "Main", {.spacing = kStep / 2});
  // Both branches give the same node name, term and kind of parts, so the code below and the view
  // need not know which style was chosen.
  const TextButtonParts next = options.nextIsMain
                                   ? AddButton(mainRow, "NextButton", {.term = "Duels/Summary/Back", .color = kPlum})
                                   : AddSecondaryButton(mainRow, "NextButton", {.term = "Duels/Summary/Back"});
  // The pointers stay good after this function returns because they point to components in the
  // tree and not to the local structs. The two cards are told apart only by mine and theirs here,
  // so each pair must keep its sides.
  DuelSummaryViewBase::Parts parts{.frame = dialog.frame,
                                   .title = &dialog.title,
                                   .word = &word,
                                   .result = &result,
                                   .myAvatar = &mine.avatar,
                                   .theirAvatar = &theirs.avatar,
                                   .myName = &mine.name,
                                   .theirName = &theirs.name,
                                   .myOnlineDot = &mine.onlineDot,
                                   .theirOnlineDot = &theirs.onlineDot,
                                   .myScore = &mine.score,
                                   .theirScore = &theirs.score,
                                   .myCrown = &mine.crown,
                                   .theirCrown = &theirs.crown,
                                   .myBlock = &mine.card,
                                   .theirBlock = &theirs.card,
                                   .myGuesses = &mine.guesses,
                                   .theirGuesses = &theirs.guesses,
                                   .nextButton = &next.button,
                                   .nextLabel = &next.text,
                                   .meaningButton = &meaning.button,
                                   .wordButton = &wordButton};
  // Popup and body are the same node, so RefreshLayout only sets the height of the card and
  // doesn't move a body inside it. With no padding, rows of 500 units give a card of 640, the
  // minimum, and rows of 900 give one of 900.
  parts.popupLayout = &dialog.root.Add<DuelSummaryPopupLayout>(
      {.popup = &dialog.card, .body = &dialog.card, .topPadding = 0, .bottomPadding = 0, .minimumHeight = 640});
  // Given in the order of SummaryDialog's fields. Word row, cards, notes and main row are four
  // nodes in succession, so a changed order would compile and put buttons or notes in the wrong
  // row.
  return {dialog, parts, wordRow, cards, notes, mainRow, myGain, theirGain};
}

// The help starts closed, right under its button. The view's ConfigureScoringHelp fills in the
// numbers and closes it again, and ToggleScoringHelp opens and closes it, once the builder has
// copied these three references into Parts.
ScoringParts AddScoringHelp(Node& parent) {
  const TextButtonParts button = AddLinkButton(parent, "ScoringButton", "Duels/Summary/ScoringTitle");
  Node& help = AddColumn(parent, "ScoringHelp", {.spacing = kStep / 2});
  LocalizedLabel& text = AddText(help, "Duels/Summary/ScoringHelp", {.type = Type::Note});
  help.SetActive(false);
  return {button.button, help, text};
}

namespace {

/// The round's animation over a summary's pieces.
DuelRoundSummaryPresentation& AddPresentation(const SummaryDialog& summary, std::vector<Node*> actions) {
  // The title and the Next button are dereferenced below without a test. AddSummaryDialog sets
  // both, so a summary has to come from there.
  const DuelSummaryViewBase::Parts& p = summary.parts;
  return summary.dialog.root.Add<DuelRoundSummaryPresentation>(
      DuelRoundSummaryPresentation::Wiring{.wordRow = &summary.wordRow,
                                           .myCard = p.myBlock,
                                           .theirCard = p.theirBlock,
                                           .word = p.word,
                                           .title = &p.title->GetLabel(),
                                           .myScore = p.myScore,
                                           .theirScore = p.theirScore,
                                           .myGain = &summary.myGain,
                                           .theirGain = &summary.theirGain,
                                           .myCrown = p.myCrown,
                                           .wordGlow = p.word,
                                           .theirCrown = p.theirCrown,
                                           .animateLeadership = true,
                                           .nextAction = &p.nextButton->GetNode(),
                                           .actions = std::move(actions),
                                           .onSfxPlayed = &*onAudioClipPlayed,
                                           .winClip = Sounds::kWin,
                                           .rewardClip = Sounds::kReward,
                                           .stampClip = Sounds::kDuelStamp,
                                           .onHapticPlayed = &*onHapticPresetPlayed,
                                           .successColor = kGreen});
}

}  // namespace

DuelRoundSummaryView& BuildDuelRoundSummaryView(Node& parent) {
  // Not const, since the builder goes on to fill summary.parts with the buttons that only this
  // screen has.
  SummaryDialog summary = AddSummaryDialog(parent, "DuelRoundSummaryView", {.holdToPeek = true});
  const ScoringParts scoring = AddScoringHelp(summary.notes);
  Node& more = AddRow(summary.dialog.actions, "More");
  const TextButtonParts lobby =
      AddSecondaryButton(more, "BackToDuelsButton", {.term = "Duels/Summary/BackToDuels", .icon = Icon::kHome});
  const IconButtonParts share = AddIconButton(more, "ShareButton", Icon::kShare, {.size = kButtonHeight});
  // Added after Next, which is already in the row, so that the report button comes at its end.
  const IconButtonParts report = AddReportButton(summary.mainRow);
  summary.parts.shareButton = &share.button;
  summary.parts.reportButton = &report.button;
  // The presentation takes the nodes of the buttons, so the buttons must exist by now; a button
  // added to this screen later also has to go into this list to be treated as one of its actions.
  summary.parts.presentation =
      &AddPresentation(summary, {&summary.parts.nextButton->GetNode(), &lobby.node, &share.node, &report.node});
  summary.parts.scoringButton = &scoring.button;
  summary.parts.scoringHelp = &scoring.help;
  summary.parts.scoringParams = &scoring.text;
  // The view comes last because it is built from summary.parts as it stands here; a part set after
  // this line could be missed.
  return summary.dialog.root.Add<DuelRoundSummaryView>({.parts = summary.parts, .lobbyButton = &lobby.button});
}

// A shorter summary: there is no share button and no scoring help, so those pointers stay unset
// and the base view skips them. With the default options Next is the main action and holding
// doesn't show the board.
DuelWaitingSummaryView& BuildDuelWaitingSummaryView(Node& parent) {
  SummaryDialog summary = AddSummaryDialog(parent, "DuelWaitingSummaryView", {});
  LocalizedLabel& status =
      AddText(summary.notes, "Duels/Summary/TheyArePicking", {.type = Type::Paragraph, .tags = true});
  const TextButtonParts nudge =
      AddSecondaryButton(summary.dialog.actions, "NudgeButton", {.term = "Duels/Card/Nudge", .icon = Icon::kBell});
  const IconButtonParts report = AddReportButton(summary.mainRow);
  summary.parts.reportButton = &report.button;
  // Stored in Parts before the view is added, since the base view prepares, plays and stops the
  // animation through this pointer.
  summary.parts.presentation =
      &AddPresentation(summary, {&summary.parts.nextButton->GetNode(), &nudge.node, &report.node});
  return summary.dialog.root.Add<DuelWaitingSummaryView>(
      {.parts = summary.parts, .nudgeButton = &nudge.button, .nudgeLabel = &nudge.text, .statusLine = &status});
}

namespace {

constexpr float kHeroSize = 220;

/// An outcome's picture, on a glow for the win.
Node& AddHero(Node& row, std::string name, const Sprite& picture, bool glow) {
  // The hero takes 220 units in its row whatever lies in it. The glow is 1.8 * 220 = 396 units
  // wide and centred, so it reaches (396 - 220) / 2 = 88 units beyond the hero on each side
  // without widening the row.
  Node& hero = Fix(row.AddChild(std::move(name)), Vec2(kHeroSize));
  if (glow) {
    Node& light = Pin(Fix(hero.AddChild("Glow"), Vec2(1.8f * kHeroSize)), Anchor::kCenter);
    light.Add<DuelVictoryGlow>(DuelVictoryGlow::Wiring{.rays = true, .color = kDuelVictoryGold.WithAlpha(0.6f)});
  }
  // Added after the glow, so that the picture lies over it.
  Pin(AddPicture(hero, picture, kHeroSize).GetNode(), Anchor::kCenter);
  return hero;
}

// Puts one emitter in each top corner of the card and returns pointers to them for the intro to
// use. The nodes under the card own the emitters.
std::vector<ParticleEmitter*> AddCrownConfetti(Node& card) {
  std::vector<ParticleEmitter*> emitters;
  for (const Vec2 corner : {Anchor::kTopLeft, Anchor::kTopRight}) {
    // The small node only marks the place that the pieces come from; their spread is given by the
    // direction and speed below.
    Node& node = Pin(Fix(card.AddChild("Confetti"), Vec2(10)), corner, Vec2(0));
    // The angles mirror each other so that both bursts go up and inward. The left corner has x = 0
    // and aims at 60 degrees, between 35 and 85; the right one has x = 1 and aims at 120, between
    // 95 and 145.
    const float aim = corner.x < 0.5f ? 60.0f : 120.0f;
    emitters.push_back(&node.Add<ParticleEmitter>({.sprite = Art::kConfetti,
                                                   .colors = {kPlum, kGold, kGreen, kRose, kTurquoise},
                                                   .burst = 50,
                                                   .lifetime = {1.0f, 1.8f},
                                                   .size = {20, 36},
                                                   .direction = {aim - 25, aim + 25},
                                                   .speed = {1200, 2200},
                                                   .spin = {180, 600},
                                                   .gravity = {0, -2200},
                                                   .drag = 1.2f,
                                                   .fade = 0.4f}));
  }
  return emitters;
}

}  // namespace

DuelMatchOverView& BuildDuelMatchOverView(Node& parent) {
  SummaryDialog summary = AddSummaryDialog(parent, "DuelMatchOverView", {.nextIsMain = false});
  Node& body = summary.dialog.body;
  // The compliment stands beside the outcome's picture, which leaves a short phone room for the rest at full size.
  Node& outcomeRow = AddRow(body, "Outcome", {.spacing = kStep});
  // AddRow puts the row after the word, result and cards that AddSummaryDialog has already added,
  // so it is moved to the front of the body.
  outcomeRow.SetSiblingIndex(0);
  // All three outcomes are built and left active here. The view gets each by its own pointer, and
  // which one is seen is its decision.
  Node& win = AddHero(outcomeRow, "WinContent", Art::kTrophy, true);
  Node& lose = AddHero(outcomeRow, "LoseContent", Art::kHeartBroken, false);
  Node& draw = AddHero(outcomeRow, "DrawContent", Art::kMedalSilver, false);
  LocalizedLabel& compliment =
      AddText(outcomeRow, "", {.type = Type::Heading, .align = Side::Start, .color = kPlum, .wrap = true});
  // The compliment takes the width that the heroes leave, which gives its wrapping a line length.
  Grow(compliment.GetNode());
  // The notes column keeps the order of these calls: the note on leaving, then the scoring help,
  // then the friend button.
  LocalizedLabel& note = AddText(summary.notes, "Duels/Summary/TheyLeft", {.type = Type::Paragraph});
  const ScoringParts scoring = AddScoringHelp(summary.notes);
  Social::Friends::PublicProfileFriendButton& addFriend =
      Social::Friends::BuildPublicProfileFriendButton(summary.notes, {.mainAction = false, .oneRow = true});

  // The rematch is the main action; Back stands beside it with the room its one short word needs, about three fifths
  // of the rematch's in both languages, and takes the row's room and the lead when no rematch is offered.
  Node& next = Grow(summary.parts.nextButton->GetNode(), 3);
  const TextButtonParts rematch =
      AddButton(summary.mainRow, "RematchButton", {.term = "Duels/Summary/Rematch", .color = kPlum});
  Grow(rematch.node, 5);
  const IconButtonParts report = AddReportButton(summary.mainRow);
  summary.parts.reportButton = &report.button;
  summary.parts.scoringButton = &scoring.button;
  summary.parts.scoringHelp = &scoring.help;
  summary.parts.scoringParams = &scoring.text;
  // A reference and not a copy, so it also sees the report and scoring pointers set just above.
  const DuelSummaryViewBase::Parts& p = summary.parts;
  // This screen has an intro of its own and leaves parts.presentation unset. The base view's calls
  // to prepare, play or stop a presentation therefore do nothing here, and its meaning popup and
  // hold have no animation to wait for.
  auto& intro = summary.dialog.root.Add<DuelMatchOverIntro>(
      DuelMatchOverIntro::Wiring{.title = &p.title->GetLabel(),
                                 .compliment = &compliment.GetLabel(),
                                 .myCard = p.myBlock,
                                 .theirCard = p.theirBlock,
                                 .myCrown = p.myCrown,
                                 .theirCrown = p.theirCrown,
                                 .shakeTarget = &summary.dialog.card,
                                 .confetti = AddCrownConfetti(*p.myBlock),
                                 .actions = {&rematch.node, &next, &report.node},
                                 .rematch = &rematch.node,
                                 .victoryGold = kDuelVictoryGold,
                                 .onSfxPlayed = &*onAudioClipPlayed,
                                 .winClip = Sounds::kWin,
                                 .crownClip = Sounds::kDuelCrown,
                                 .loseClip = Sounds::kLose,
                                 .drawClip = Sounds::kDuelDraw,
                                 .onHapticPlayed = &*onHapticPresetPlayed});
  // The view gets the face of Next and the lead colour along with the rematch button, because Next
  // is built in the secondary style and has to be recoloured when it takes the lead.
  return summary.dialog.root.Add<DuelMatchOverView>({.parts = summary.parts,
                                                     .winContent = &win,
                                                     .loseContent = &lose,
                                                     .drawContent = &draw,
                                                     .outcomeRow = &outcomeRow,
                                                     .wordRow = &summary.wordRow,
                                                     .forfeitNote = &note,
                                                     .rematchButton = &rematch.button,
                                                     .rematchLabel = &rematch.text,
                                                     .nextFace = next.Get<Shape>(),
                                                     .leadColor = kPlum,
                                                     .intro = &intro,
                                                     .compliment = &compliment,
                                                     .addFriend = &addFriend});
}

}  // namespace Brackenhold::Duels::Ui
