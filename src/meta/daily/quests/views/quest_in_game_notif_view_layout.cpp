/*
 * Builds the toast's nodes on a sliding banner and hands them to QuestInGameNotifView: the title
 * above, the bar with its count below it, then a row for the prizes. The banner's own parts, its
 * start and target positions among them, go to the SlidingPopup base through the wiring.
 */
#include "meta/daily/quests/views/quest_in_game_notif_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

QuestInGameNotifView& BuildQuestInGameNotifView(Node& parent) {
  Node& root = parent.AddChild("QuestInGameNotifView").Stretch();
  const Ui::SlidingBanner banner = Ui::AddSlidingBanner(root);
  MakeColumn(banner.banner,
             {.spacing = kStep / 2, .padding = {kMargin, kMargin, 1.5f * kStep, 1.5f * kStep + kLipTile}});
  LocalizedLabel& title = AddText(banner.banner, "", {.type = Type::Action, .wrap = true});
  Node& progress = FixHeight(AddRow(banner.banner, "Progress", {.spacing = kStep}), 48);
  Ui::ExtendedSlider& bar = AddProgressBar(progress, "ProgressBar");
  Grow(bar.GetNode());
  Label& count = AddLabel(progress, "ProgressText", {.type = Type::Body});
  // A fixed width keeps the growing bar from changing length as the count gains digits.
  Fix(count.GetNode(), {150, 48});
  // The row is empty until the view adds the prizes on show, so its height is set here.
  Node& prizes = FixHeight(AddRow(banner.banner, "Prizes", {.spacing = kStep}), 170);
  return root.Add<QuestInGameNotifView>({.popup = {.rootBlock = banner.banner,
                                                   .canvasGroup = banner.canvasGroup,
                                                   .messageLocalize = title,
                                                   .targetPosition = banner.targetPosition,
                                                   .startPosition = banner.startPosition},
                                         .prizeContainer = prizes,
                                         .progressBar = bar,
                                         .progressText = count});
}

}  // namespace Brackenhold::Meta::Daily
