// The face that the quest tab's card and the board's quest card share: the quest's text, its bar and count, the
// rewards, and the claim button with the check mark that replaces it.
#pragma once

#include <string>

#include "engine/localization/localized_label.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "meta/daily/quests/views/quest_cards.h"
#include "ui/kit/theme.h"
#include "ui/widgets/extended_slider.h"

namespace Brackenhold::Meta::Daily {

struct QuestCardFace {
  /// The slot that the list lays out.
  Node& card;
  /// What flies in and out inside the slot; a lesson points at it.
  Node& container;
  LocalizedLabel& title;
  Ui::ExtendedSlider& bar;
  Label& count;
  Node& prizes;
  /// The epic tab card's swap button, between the bar and the claim; null without one.
  Button* refresh;
  /// Where the claim button and the check mark stand, one over the other.
  Node& state;
  Button& claim;
  Node& checkMark;
};

struct QuestCardFaceOptions {
  std::string name = "QuestCard";
  bool withRefresh = false;
  /// Light over a dialog, so that its dark text reads.
  Color face = Ui::Kit::Theme::kCard;
};

QuestCardFace AddQuestCardFace(Node& parent, const QuestCardFaceOptions& options);
/// What a card component is handed of the face.
QuestCardBase::Face FaceOf(const QuestCardFace& face);

}  // namespace Brackenhold::Meta::Daily
