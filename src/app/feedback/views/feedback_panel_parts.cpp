/*
 * Builds the reward line, shows the result of a send and aligns typed text, with no state kept
 * between calls.
 */
#include "app/feedback/views/feedback_panel_parts.h"

#include "app/feedback/feedback_rules.h"
#include "engine/localization/localization.h"
#include "engine/ui/line_layout.h"
#include "ui/kit/kit.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

std::pair<Node*, LocalizedLabel*> AddRewardLine(Node& parent, std::string_view term) {
  Node& line = AddRow(parent, "RewardLine", {.spacing = Theme::kStep / 2});
  AddPicture(line, Art::kCoin, 64);
  LocalizedLabel& text = AddText(line, std::string(term), {.type = Type::Caption});
  // The node lets a caller hide the whole line, and the label lets it fill in the amount.
  return {&line, &text};
}

void ShowFeedbackToast(std::string_view term) {
  // An outcome without a message shows no toast.
  if (term.empty()) return;
  Ui::ShowToast({.message = std::string(term), .hideDelay = 2});
}

void AlignTypedText(Label& label, std::string_view text, bool topAligned) {
  const bool rightToLeft = FeedbackRules::StartsRightToLeft(text).value_or(Localization::IsRightToLeft());
  // The style is copied, changed in its two alignments and set back, which keeps its other values.
  TextStyle style = label.Style();
  style.align = rightToLeft ? TextAlign::Right : TextAlign::Left;
  style.verticalAlign = topAligned ? VerticalAlign::Top : VerticalAlign::Middle;
  label.SetStyle(style);
}

}  // namespace Brackenhold::App
