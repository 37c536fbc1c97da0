/*
 * Builds the duel start page: a column with the random and invite buttons and the cost, and under
 * them a heading and a scrolling list of friends. BuildDuelStartContent makes that column under a
 * given parent and returns its content component; BuildDuelStartView puts it in the body of a page
 * and adds the panel view to the page's root. A small component on the column watches the friends
 * heading and switches the layout between centred and listed.
 */
#include "duels/ui/views/duel_start_content.h"
#include "duels/ui/views/duel_start_view.h"
#include "engine/scene/component.h"
#include "engine/ui/line_layout.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Duels::Ui {

using namespace Brackenhold::Ui::Kit;
using namespace Brackenhold::Ui::Kit::Theme;

namespace {

/// Without friends to list, the two ways to start and their cost stand in the middle of the page, as its whole
/// content, instead of at the top of an empty one; the list takes the room below them once the caption of friends
/// shows.
class StartWithoutFriendsInTheMiddle final : public Component {
 public:
  StartWithoutFriendsInTheMiddle(const Node& friendsHeader, Node& friends)
      : _friendsHeader(friendsHeader), _friends(friends) {
    TickOnlyInFramesThatRun();
  }

 private:
  // The heading's own active flag is the one input, so whatever shows or hides the heading also
  // moves the layout. The node must carry a ColumnLayout, as the column from AddColumn does.
  void LateTick() override {
    const bool listed = _friendsHeader.IsActiveSelf();
    if (_listed == listed) return;
    _listed = listed;
    _friends.SetActive(listed);
    GetNode().Get<ColumnLayout>()->SetAlignment(listed ? Anchor::kTop : Anchor::kCenter);
  }

  const Node& _friendsHeader;
  Node& _friends;
  // Empty until the first LateTick, so the first comparison fails for either value and the state
  // is applied once; after that only a change gets through.
  std::optional<bool> _listed;
};

}  // namespace

DuelStartContent& BuildDuelStartContent(Node& parent) {
  Node& column = GrowTall(AddColumn(parent, "DuelStart", {.spacing = kStep, .align = Anchor::kTop}));
  Button& random = AddButton(column, "RandomButton",
                             {.term = std::string(DuelStartView::RandomTerm), .icon = Icon::kSearch, .color = kPlum});
  Button& invite = AddSecondaryButton(column, "InviteButton",
                                      {.term = std::string(DuelStartView::InviteTerm), .icon = Icon::kShare});
  Node& cost = AddRow(column, "Cost", {.spacing = kStep / 2});
  AddPicture(cost, Art::kHeart, 60);
  AddText(cost, "Duels/Start/Message", {.type = Type::Caption});

  Node& header =
      AddText(column, std::string(DuelStartView::FriendsTerm), {.type = Type::Heading, .align = Side::Start}).GetNode();
  Node& body = GrowTall(column.AddChild("Friends"));
  ScrollView& scroll = AddScrollList(body, "FriendsList", kStep / 2);
  scroll.GetNode().Stretch();
  // Added after the heading and the body because it keeps references to both.
  column.Add<StartWithoutFriendsInTheMiddle>(header, body);
  return column.Add<DuelStartContent>({.inviteButton = invite,
                                       .randomButton = random,
                                       .friendsHeader = header,
                                       .friendsList = scroll.Content(),
                                       .friendTemplate = &BuildDuelFriendRow,
                                       .scroll = &scroll});
}

DuelStartView& BuildDuelStartView(Node& parent) {
  const Page page = AddPage(parent, "DuelStartView", std::string(DuelStartView::TitleTerm));
  DuelStartContent& content = BuildDuelStartContent(page.body);
  return page.root.Add<DuelStartView>({.frame = page.frame, .content = content});
}

}  // namespace Brackenhold::Duels::Ui
