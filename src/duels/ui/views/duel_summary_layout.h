// The pieces that the duel summaries' layouts share: the dialog and the two player cards.
#pragma once

#include <string>

#include "duels/ui/views/duel_summary_view_base.h"
#include "ui/kit/screens.h"

namespace Brackenhold::Duels::Ui {

struct SummaryDialog {
  Brackenhold::Ui::Kit::Dialog dialog;
  DuelSummaryViewBase::Parts parts;
  /// The row of the word, with its meaning button.
  Node& wordRow;
  Node& cards;
  /// The line between the cards and the buttons, for a note or a status.
  Node& notes;
  /// The first row of buttons, which holds Next.
  Node& mainRow;
  Label& myGain;
  Label& theirGain;
};

struct SummaryDialogOptions {
  /// Holding the dialog shows the board under it.
  bool holdToPeek = false;
  /// False where another button is the screen's main action and Next takes the secondary style.
  bool nextIsMain = true;
};

/// A cream dialog with the plum duel emblem, the round's word, the two cards and the Next button.
SummaryDialog AddSummaryDialog(Node& parent, std::string name, const SummaryDialogOptions& options);

struct ScoringParts {
  Button& button;
  Node& help;
  LocalizedLabel& text;
};

/// "How scoring works" and the help it opens.
ScoringParts AddScoringHelp(Node& parent);

}  // namespace Brackenhold::Duels::Ui
