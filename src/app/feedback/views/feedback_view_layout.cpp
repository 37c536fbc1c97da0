/*
 * Puts the feedback panel together and hands its changing parts to FeedbackView, which later sets
 * their texts and visibility. The parts are made first, since the view takes references to them in
 * its constructor.
 */
#include "app/feedback/rate_game.h"
#include "app/feedback/views/feedback_panel_parts.h"
#include "app/feedback/views/feedback_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

Ui::VexaPanel& BuildFeedbackView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "FeedbackView",
                {.title = std::string(FeedbackView::TitleTerm), .emblem = Icon::kChat, .color = Theme::kTurquoise});
  // A column around the stars, so that the view can hide them through one node.
  Node& starsRow = AddColumn(dialog.body, "StarsRow", {.spacing = 0});
  // Takes its direction from the same call as the row in the rate-us prompt, so the rating just
  // given looks the same here.
  const StarRow stars = AddStarRow(starsRow, {.size = 96, .fromTheRight = RateUsStars::Reversed()});
  LocalizedLabel& prompt = AddText(dialog.body, std::string(FeedbackView::PromptTerm), {.type = Type::Paragraph});
  TextField& input = AddTextField(dialog.body, "FeedbackInput",
                                  {.placeholder = std::string(FeedbackView::PlaceholderTerm), .lines = 4});
  Node& notes = AddRow(dialog.body, "Notes");
  AddText(notes, std::string(FeedbackView::AnonymousTerm), {.type = Type::Caption, .align = Side::Start});
  AddSpacer(notes);
  LocalizedLabel& counter = AddText(notes, std::string(FeedbackView::CharactersLeftTerm), {.type = Type::Caption});
  // Both come as pointers and are dereferenced for the wiring below, which holds references.
  const auto [rewardLine, rewardText] = AddRewardLine(dialog.body, FeedbackView::RewardLineTerm);
  // Button and label are wired separately, because a send disables the one and changes the term of
  // the other.
  const TextButtonParts send =
      AddButton(dialog.actions, "SendButton", {.term = std::string(FeedbackView::SendTerm), .icon = Icon::kSend});
  return dialog.root.Add<FeedbackView>({.frame = dialog.frame,
                                        .prompt = prompt,
                                        .starsRow = starsRow,
                                        .starsHolder = stars.holder,
                                        .input = input,
                                        .counter = counter,
                                        .sendButton = send.button,
                                        .sendLabel = send.text,
                                        .rewardLine = *rewardLine,
                                        .rewardText = *rewardText});
}

}  // namespace Brackenhold::App
