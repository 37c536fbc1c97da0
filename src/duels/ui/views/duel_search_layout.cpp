/*
 * Builds the node tree of the random search and hands its parts to a DuelSearchContent, which
 * drives them from then on. The tree is a fixed holder, a reveal frame with a mask, and inside it
 * a column with the player, the rings around the opponent, the name, the status line, the clocks
 * and the cancel button. The tree can stand under a node of the host's choice, or in a page of its
 * own with a DuelSearchView that starts and stops the search.
 */
#include "duels/ui/views/duel_search_content.h"
#include "duels/ui/views/duel_search_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

namespace {

constexpr Artwork kSearchRing{"art/duel_search_ring.svg"};
constexpr Artwork kMatchRing{"art/duel_match_ring.svg"};
constexpr Vec2 kStageSize{1000, 1500};
constexpr float kRingSize = 600;
constexpr float kAvatarSize = 330;

/// A figure over its caption, for the two clocks.
Label& AddClock(Node& parent, std::string name, std::string captionTerm) {
  // The column's name is composed before `name` is moved into the label, so the move must stay
  // last. "Elapsed" gives a column "ElapsedClock" with a label "Elapsed" in it; the label is
  // returned because its text changes during the search.
  Node& column = AddColumn(parent, name + "Clock", {.spacing = kStep / 2});
  AddText(column, std::move(captionTerm), {.type = Type::Caption});
  return AddLabel(column, std::move(name), {.type = Type::Heading, .color = kGold});
}

}  // namespace

DuelSearchContent& BuildDuelSearchContent(Node& parent) {
  Node& holder = Fix(parent.AddChild("DuelSearch"), kStageSize);
  // The reveal grows the frame from its bottom edge; the content inside keeps its size and its place.
  Node& reveal = holder.AddChild("Reveal").Place(Anchor::kCenter, Vec2(0), kStageSize);
  Mask& mask = reveal.Add<Mask>();
  // Starts disabled, so the frame clips nothing until the mask is switched on for a reveal.
  mask.SetEnabled(false);
  Node& stage = reveal.AddChild("Stage").Place(Anchor::kBottom, Vec2(0), kStageSize);
  MakeColumn(stage, {.spacing = 2 * kStep, .align = Anchor::kTop});

  Node& you = AddRow(stage, "You", {.spacing = kStep});
  Picture& playerAvatar = AddPicture(you, Art::kAvatarDefault, 140);
  AddText(you, "Duels/You", {.type = Type::Heading});

  Node& rings = Fix(stage.AddChild("Rings"), Vec2(kRingSize));
  Picture& matchRing = AddPicture(rings, kMatchRing, kRingSize, kGold);
  matchRing.GetNode().Place(Anchor::kCenter, Vec2(0), Vec2(kRingSize));
  // Hidden by alpha, not by deactivation: the ring stays in the tree, and showing it takes no more
  // than raising its alpha.
  matchRing.SetAlpha(0);
  // Shares its centre with the match ring and is 600 - 60 = 540 across, which leaves a margin of
  // 30 on each side.
  Node& spinner = rings.AddChild("Spinner").Place(Anchor::kCenter, Vec2(0), Vec2(kRingSize - 60));
  AddPicture(spinner, kSearchRing, kRingSize - 60).GetNode().Stretch();
  Node& opponentRoot = rings.AddChild("Opponent").Place(Anchor::kCenter, Vec2(0), Vec2(kAvatarSize));
  Picture& avatar = AddPicture(opponentRoot, Art::kAvatarDefault, kAvatarSize);
  avatar.GetNode().Stretch();

  // The name is drawn as it stands; only the bot badge beside it is markup.
  Label& opponentName = AddLabel(stage, "OpponentName", {.type = Type::Title, .tags = true, .ellipsis = true});
  opponentName.SetAlpha(0);
  LocalizedLabel& message = AddText(stage, "Duels/Search/Message", {.type = Type::Body, .wrap = true});

  // The clocks and the cancel button go together when an opponent is found.
  Node& controls = AddColumn(stage, "Cancel", {.spacing = 2 * kStep});
  Group& cancelGroup = controls.Add<Group>();
  Node& clocks = AddWell(controls, "Clocks").GetNode();
  MakeRow(clocks, {.spacing = kMargin, .padding = Insets::All(kStep), .spread = true});
  Label& elapsed = AddClock(clocks, "Elapsed", std::string(DuelSearchView::SearchTimeTerm));
  Label& estimate = AddClock(clocks, "Estimate", std::string(DuelSearchView::FillByTerm));
  Button& cancel =
      AddSecondaryButton(controls, "CancelSearchButton", {.term = std::string(DuelSearchView::CancelTerm)});

  // The wiring keeps references and pointers into this tree, so the nodes must live as long as the
  // content, which sits on their common ancestor. `timer` takes the estimate and `elapsedTimer`
  // the time searched; both are labels, so the compiler would not notice a swap. The durations and
  // `animateReveal` keep the defaults of Wiring.
  return holder.Add<DuelSearchContent>({.spinner = spinner,
                                        .avatar = avatar,
                                        .playervatar = playerAvatar,
                                        .timer = estimate,
                                        .elapsedTimer = elapsed,
                                        .opponentName = opponentName,
                                        .opponentRoot = opponentRoot,
                                        .matchRing = matchRing,
                                        .message = message,
                                        .cancelGroup = cancelGroup,
                                        .cancelButton = cancel,
                                        .revealRoot = &reveal,
                                        .revealMask = &mask,
                                        .onSfxPlayed = &*onAudioClipPlayed,
                                        .searchingClip = Sounds::kDuelSearching,
                                        .matchFoundClip = Sounds::kDuelMatchFound,
                                        .onHapticPlayed = &*onHapticPresetPlayed});
}

DuelSearchView& BuildDuelSearchView(Node& parent) {
  const Page page = AddPage(parent, "DuelSearchView", std::string(DuelSearchView::TitleTerm));
  // The content comes first because the view holds a reference to it and listens to its close
  // request.
  DuelSearchContent& content = BuildDuelSearchContent(page.body);
  return page.root.Add<DuelSearchView>({.frame = page.frame, .content = content});
}

}  // namespace Brackenhold::Duels::Ui
