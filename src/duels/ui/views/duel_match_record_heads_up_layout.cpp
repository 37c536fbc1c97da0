/*
 * Builds the node tree of the record banner and hands its labels to the view. Texts start out
 * empty, and the view's Bind fills them at each show that brings data. The view's Wiring holds
 * references, so the whole tree has to exist before the view is added at the end.
 */
#include "duels/ui/views/duel_match_record_heads_up.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

namespace {

// Two cards and the draws take 380 + 200 + 380 = 960 units, plus two gaps of kStep; the banner
// needs that much room inside its padding.
constexpr float kCardWidth = 380;
constexpr float kDrawsWidth = 200;

// Both players' cards come from here, so they keep the same size and spacing, whichever side they
// stand on.
Node& AddSideCard(Node& parent, std::string name) {
  Node& card = AddWell(parent, std::move(name)).GetNode();
  Fix(card, {kCardWidth, 210});
  MakeColumn(card, {.spacing = kStep / 2, .padding = Insets::All(kStep)});
  return card;
}

}  // namespace

DuelMatchRecordHeadsUp& BuildDuelMatchRecordHeadsUp(Node& parent) {
  Node& root = parent.AddChild("DuelMatchRecordHeadsUp").Stretch();
  // The slide brings the banner with its canvas group and its start and target positions; the
  // content goes into slide.banner, the part that moves, and not into root.
  const Brackenhold::Ui::SlidingBanner slide = Brackenhold::Ui::AddSlidingBanner(root);
  // It comes as a rematch's summary opens, whose dialog makes room for it under its star, as for every message from
  // the top.
  MakeColumn(slide.banner, {.spacing = kStep, .padding = {kMargin, kMargin, 1.5f * kStep, 1.5f * kStep + kLipTile}});
  LocalizedLabel& title = AddText(slide.banner, "", {.type = Type::Heading, .color = kPlum});

  // The children are added as player, draws, opponent. PlaceCards reverses that order for a
  // right-to-left language, so it should stay the left-to-right one here.
  Node& cards = AddRow(slide.banner, "Cards", {.spacing = kStep, .keepOrder = true});
  Node& mine = AddSideCard(cards, "MyCard");
  LocalizedLabel& myName = AddText(mine, "", {.type = Type::Action, .color = kPlum});
  LocalizedLabel& myWins = AddText(mine, "", {.type = Type::Body});

  // Has the same height of 210 as the side cards, so the three columns line up.
  Node& middle = Fix(AddColumn(cards, "Draws", {.spacing = kStep / 2}), {kDrawsWidth, 210});
  LocalizedLabel& drawsTitle = AddText(middle, "", {.type = Type::Caption});
  Label& draws = AddLabel(middle, "DrawsCount", {.type = Type::Heading});

  Node& theirs = AddSideCard(cards, "TheirCard");
  // A plain label, since a name is not a localization term. The card's width is fixed, so a long
  // name is cut with an ellipsis.
  Label& theirName = AddLabel(theirs, "TheirName", {.type = Type::Action, .tags = true, .ellipsis = true});
  LocalizedLabel& theirWins = AddText(theirs, "", {.type = Type::Body});

  // The row layout is dereferenced without a check, so "Cards" must be a node that carries one.
  return root.Add<DuelMatchRecordHeadsUp>({.banner = {.rootBlock = slide.banner,
                                                      .canvasGroup = slide.canvasGroup,
                                                      .messageLocalize = title,
                                                      .targetPosition = slide.targetPosition,
                                                      .startPosition = slide.startPosition},
                                           .cards = *cards.Get<RowLayout>(),
                                           .myName = myName,
                                           .myWins = myWins,
                                           .theirName = theirName,
                                           .theirWins = theirWins,
                                           .drawsTitle = drawsTitle,
                                           .draws = draws});
}

}  // namespace Brackenhold::Duels::Ui
