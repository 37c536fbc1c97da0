#include "app/feedback/views/feedback_panel_parts.h"

#include "app/feedback/feedback_rules.h"
#include "app/feedback/rate_game.h"
#include "engine/localization/localization.h"
#include "engine/ui/line_layout.h"
#include "ui/kit/kit.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::App {

using namespace Ui::Kit;

StarRow AddStarRow(Node& parent, float size, bool tappable) {
  Node& holder = parent.AddChild("Stars");
  // The first star stands where the language starts a row, and always at the right on the store that asks for it.
  auto& layout = holder.Add<RowLayout>({.spacing = Theme::kStep / 2});
  FollowDirection(
      holder, {&layout, [&layout](bool rightToLeft) { layout.SetReversed(rightToLeft || RateUsStars::Reversed()); }});
  StarRow row{.holder = holder, .stars = {}, .buttons = {}};
  for (int i = 0; i < 5; ++i) {
    Node& star = Fix(holder.AddChild("Star_" + std::to_string(i)), Vec2(size));
    Pin(AddIcon(star, Icon::kStar, size, Theme::kGold).GetNode(), Anchor::kCenter);
    Pin(AddIcon(star, Icon::kStarOutline, size, Theme::kMute).GetNode(), Anchor::kCenter);
    row.stars.push_back(&star);
    if (tappable) {
      CatchTouches(star);
      auto& button = star.Add<Button>();
      AddClickFeedback(button);
      row.buttons.push_back(&button);
    }
  }
  FillStars(holder, 0);
  return row;
}

std::pair<Node*, LocalizedLabel*> AddRewardLine(Node& parent, std::string_view term) {
  Node& line = AddRow(parent, "RewardLine", {.spacing = Theme::kStep / 2});
  AddPicture(line, Art::kCoin, 64);
  LocalizedLabel& text = AddText(line, std::string(term), {.type = Type::Caption});
  return {&line, &text};
}

void FillStars(Node& holder, int count) {
  const std::vector<Node*> stars = holder.Children();
  for (int i = 0; i < static_cast<int>(stars.size()); ++i) {
    stars[i]->Child(0).SetActive(i < count);
    stars[i]->Child(1).SetActive(i >= count);
  }
}

void ShowFeedbackToast(std::string_view term) {
  if (term.empty()) return;
  Ui::ShowToast({.message = std::string(term), .hideDelay = 2});
}

void AlignTypedText(Label& label, std::string_view text, bool topAligned) {
  const bool rightToLeft = FeedbackRules::StartsRightToLeft(text).value_or(Localization::IsRightToLeft());
  TextStyle style = label.Style();
  style.align = rightToLeft ? TextAlign::Right : TextAlign::Left;
  style.verticalAlign = topAligned ? VerticalAlign::Top : VerticalAlign::Middle;
  label.SetStyle(style);
}

}  // namespace Brackenhold::App
