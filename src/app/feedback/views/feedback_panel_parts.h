// What the feedback, word-suggestion and rate-us screens share: the reward line, the toast and the alignment of typed
// text.
#pragma once

#include <string_view>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace Brackenhold::App {

/// A coin and the line that promises it, with "AMOUNT" to fill.
std::pair<Node*, LocalizedLabel*> AddRewardLine(Node& parent, std::string_view term);
/// The outcome of a send, for two seconds.
void ShowFeedbackToast(std::string_view term);

/// Left or right by the typed text's own first letter, or by the interface without one.
void AlignTypedText(Label& label, std::string_view text, bool topAligned);

}  // namespace Brackenhold::App
