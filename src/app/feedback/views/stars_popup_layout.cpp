/*
 * Builds the rate-us prompt and connects its stars. The dialog's parts come first, then the
 * StarsPopup that takes references to them, and last the star buttons, whose listeners need the
 * finished popup.
 */
#include "app/feedback/rate_game.h"
#include "app/feedback/views/stars_popup.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

Ui::VexaPanel& BuildStarsPopup(Node& parent) {
  // Left by its close button, a tap beside it or the back key, which all mean "not now" without saying so.
  const Dialog dialog =
      AddDialog(parent, "RateUsView", {.title = "RateUs/Title", .emblem = Icon::kStar, .color = Theme::kGold});
  // This term and those of the buttons last until OnPanelShow replaces them with the terms from
  // the settings.
  LocalizedLabel& message = AddText(dialog.body, "RateUs/Message", {.type = Type::Paragraph});
  const StarRow stars =
      AddStarRow(dialog.body, {.size = 132, .tappable = true, .fromTheRight = RateUsStars::Reversed()});
  const TextButtonParts send = AddButton(dialog.actions, "SendButton", {.term = "RateUs/Send", .icon = Icon::kSend});
  // The two refusals share a row under the actions, apart from the send button.
  Node& later = AddRow(dialog.actions, "Later");
  const TextButtonParts never = AddSecondaryButton(later, "NeverButton", {.term = "RateUs/Never"});
  const TextButtonParts notNow = AddSecondaryButton(later, "NotNowButton", {.term = "RateUs/NotNow"});
  auto& popup = dialog.root.Add<StarsPopup>({.frame = dialog.frame,
                                             .mainText = message,
                                             .sendButton = send.text,
                                             .notNowButton = notNow.text,
                                             .neverButton = never.text,
                                             .starsHolder = stars.holder,
                                             .send = send.button,
                                             .notNow = notNow.button,
                                             .never = never.button,
                                             .statsRef = &*Game::statsVariable});
  // The two lists must run in parallel: button i belongs to star i, whose node carries the index
  // in its name.
  for (int i = 0; i < static_cast<int>(stars.buttons.size()); ++i) {
    const Node* star = stars.stars[i];
    // The star pointer is captured by value, as the loop variable ends with each pass; popup
    // refers to the component itself, which outlives this function.
    stars.buttons[i]->onClick.Add({&popup, [&popup, star] { popup.StarClicked(*star); }});
  }
  return popup;
}

}  // namespace Brackenhold::App
