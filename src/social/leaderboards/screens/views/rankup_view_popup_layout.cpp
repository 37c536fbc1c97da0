/*
 * Assembles the rank-up dialog from kit widgets and puts a RankupViewPopup on its root. The
 * headline, the scroll list and the share button are created first because the popup's wiring
 * holds references or pointers to them. Row templates and climb timings keep the defaults of the
 * wiring struct.
 */
#include "social/leaderboards/screens/views/rankup_view_popup.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Social::Leaderboards {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

Ui::VexaPanel& BuildRankUpPopup(Node& parent) {
  // Room for four rows: the three gaps of kStep / 3 between them, then the well's padding of kStep
  // / 2 above and below.
  constexpr float kListHeight = 4 * kLeaderboardRowHeight + 3 * kStep / 3 + kStep;
  const Dialog dialog =
      AddDialog(parent, "RankUpPopup", {.title = "Leaderboard/RankUp/Title", .emblem = Icon::kTrophy, .color = kPlum});
  LocalizedLabel& headline = AddText(dialog.body, "Leaderboard/RankUp/Places", {.type = Type::Paragraph});
  Shape& well = AddWell(dialog.body, "ListWell");
  FixHeight(well.GetNode(), kListHeight);
  MakeColumn(well.GetNode(), {.spacing = 0, .padding = Insets::All(kStep / 2)});
  ScrollView& scroll = AddScrollList(well.GetNode(), "RankUpList", kStep / 3);
  // One under the other, each as wide as the card, so that neither label has to shrink.
  Button& close = AddButton(dialog.actions, "ContinueButton", {.term = "Leaderboard/RankUp/Continue"}).button;
  const TextButtonParts share =
      AddSecondaryButton(dialog.actions, "ShareButton", {.term = "Leaderboard/RankUp/Share", .icon = Icon::kShare});
  auto& shareButton = share.node.Add<Ui::ShareButton>(share.button);
  Ui::PanelFrame frame = dialog.frame;
  // The continue button stands in as the frame's close button only when the dialog brought none.
  if (!frame.closeButton) frame.closeButton = &close;
  auto& popup =
      dialog.root.Add<RankupViewPopup>(RankupViewPopup::Wiring{.frame = frame,
                                                               .leaderboardElementsContainer = scroll.Content(),
                                                               .playersScroller = scroll,
                                                               .parametersManager = headline,
                                                               .shareButton = &shareButton});
  // Bound last, since the callback needs the finished popup.
  close.onClick.Add({&popup, &RankupViewPopup::Hide});
  return popup;
}

}  // namespace Brackenhold::Social::Leaderboards
