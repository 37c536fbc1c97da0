#include "app/feedback/views/feedback_panel_parts.h"
#include "app/feedback/views/word_suggestion_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

Ui::VexaPanel& BuildWordSuggestionView(Node& parent) {
  using View = WordSuggestionView;
  const Dialog dialog =
      AddDialog(parent, "WordSuggestionView",
                {.title = std::string(View::TitleTerm), .emblem = Icon::kIdea, .color = Theme::kGold});
  AddText(dialog.body, std::string(View::PromptTerm), {.type = Type::Paragraph});
  // Mirrored by the kit in Persian: the box stands at the right of its add button there.
  Node& inputRow = AddRow(dialog.body, "InputRow");
  TextField& input = AddTextField(inputRow, "WordInput", {.placeholder = std::string(View::PlaceholderTerm)});
  const IconButtonParts add = AddIconButton(inputRow, "AddWordButton", Icon::kAdd, {.color = Theme::kGreen});
  // The hint's two colours are light ones, so it stands on a dark strip.
  Node& hintStrip = AddCard(dialog.body, "HintStrip", Theme::kInk).GetNode();
  MakeRow(hintStrip, {.padding = {Theme::kStep, Theme::kStep, Theme::kStep / 2, Theme::kStep / 2}});
  LocalizedLabel& hint = AddText(hintStrip, std::string(View::RulesTerm), {.type = Type::Note});
  // Two to a row: a word of wide Persian letters needs the room beside its remove button.
  Node& chips = AddGrid(dialog.body, "Chips", 2, {410, Theme::kTouchSize}, Theme::kStep / 2);
  LocalizedLabel& count = AddText(dialog.body, std::string(View::CountTerm), {.type = Type::Caption});
  const auto [rewardLine, rewardText] = AddRewardLine(dialog.body, View::RewardLineTerm);
  const TextButtonParts send =
      AddButton(dialog.actions, "SendButton", {.term = std::string(View::SendTerm), .icon = Icon::kSend});
  return dialog.root.Add<WordSuggestionView>({.frame = dialog.frame,
                                              .input = input,
                                              .addButton = add.button,
                                              .hint = hint,
                                              .chipsGrid = chips,
                                              .count = count,
                                              .sendButton = send.button,
                                              .sendLabel = send.text,
                                              .rewardLine = *rewardLine,
                                              .rewardText = *rewardText});
}

}  // namespace Brackenhold::App
