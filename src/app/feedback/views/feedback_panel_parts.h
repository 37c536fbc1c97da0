// What the feedback, word-suggestion and rate-us screens share: the star row, the toast and the alignment of typed
// text.
#pragma once

#include <string_view>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::App {

struct StarRow {
  Node& holder;
  /// "Star_0" to "Star_4", each with its filled picture as its first child.
  std::vector<Node*> stars;
  std::vector<Button*> buttons;
};

/// Five stars in a row that keeps its order in both languages, and runs the other way where `RateUsStars` says.
StarRow AddStarRow(Node& parent, float size, bool tappable);
/// A coin and the line that promises it, with "AMOUNT" to fill.
std::pair<Node*, LocalizedLabel*> AddRewardLine(Node& parent, std::string_view term);
/// Fills the first `count` stars.
void FillStars(Node& holder, int count);

/// The outcome of a send, for two seconds.
void ShowFeedbackToast(std::string_view term);

/// Left or right by the typed text's own first letter, or by the interface without one.
void AlignTypedText(Label& label, std::string_view text, bool topAligned);

}  // namespace Brackenhold::App
