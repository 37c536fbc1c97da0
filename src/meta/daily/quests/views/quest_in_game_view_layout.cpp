/*
 * Builds the panel's dialog and its cards, which use the quest tab's card face in sand.
 */
#include "meta/daily/quests/views/quest_card_layout.h"
#include "meta/daily/quests/views/quest_in_game_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Meta::Daily {

using namespace Ui::Kit;
using namespace Ui::Kit::Theme;

QuestInGameCard& BuildQuestInGameCard(Node& parent, bool epic) {
  // Here the epic flag changes just the node's name; the rest of the face is the same for both.
  const QuestCardFace face =
      AddQuestCardFace(parent, {.name = epic ? "QuestInGameCardEpic" : "QuestInGameCard", .face = kSand});
  return face.card.Add<QuestInGameCard>(FaceOf(face));
}

QuestInGameView& BuildQuestInGameView(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "QuestInGameView", {.title = "Quests/Title", .emblem = Icon::kStar, .color = kGold});
  // The column starts empty: QuestInGameView adds a card for each quest when it is shown.
  Node& cards = AddColumn(dialog.body, "QuestCardsContainer", {.spacing = kStep});
  return dialog.root.Add<QuestInGameView>({.frame = dialog.frame, .questCardsContainer = cards});
}

}  // namespace Brackenhold::Meta::Daily
