// The day's quests over the board: their progress moves while the level is played, and a finished quest is claimed
// without leaving it. Its cards are the quest tab's, without the tab's own actions.
#pragma once

#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "foundation/events/game_event_listener.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/daily/quests/quest_save_data.h"
#include "meta/daily/quests/views/quest_cards.h"
#include "ui/framework/vexa_panel.h"
#include "ui/widgets/extended_slider.h"

namespace Brackenhold::Meta::Daily {

class QuestInGameView final : public Ui::VexaPanel {
 public:
  struct Wiring {
    Ui::PanelFrame frame;
    Node& questCardsContainer;
  };

  explicit QuestInGameView(const Wiring& wiring);

  void Initialize();
  QuestInGameCard& AddQuestCard(int index, const QuestData& data);
  void OpenRefreshConfirm();
  /// Once the refresh is paid: the manager swaps the epic quest, and its card flies out and the new one in.
  void RefreshCurrentDayQuest();
  void UpdateQuestProgress(const std::string& id, int previousProgress);
  void MakeQuestComplete(const std::string& id);
  /// A new day's list, or one whose texts changed, takes the place of the cards shown.
  void ShowReplacedList(CurrentQuestsVariable* variable);

  const std::vector<QuestInGameCard*>& Cards() const { return questCards; }

 private:
  void OnCreated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;
  void ShowProgressOf(const std::string& id);
  void ClearQuestCards();

  Wiring _wiring;
  std::vector<QuestInGameCard*> questCards;
  GameEventListenerOf<std::string, int>* _onQuestProgress = nullptr;
  GameEventListenerOf<std::string>* _onQuestCompleted = nullptr;
  GameEventListenerOf<CurrentQuestsVariable*>* _onQuestListChanged = nullptr;
};

/// A card of the panel; the epic one for the quest of the hardest tier.
QuestInGameCard& BuildQuestInGameCard(Node& parent, bool epic);
QuestInGameView& BuildQuestInGameView(Node& parent);

}  // namespace Brackenhold::Meta::Daily
