/*
 * Shows the shared quest list as cards and keeps them in step with it while the panel is up.
 * Showing builds the cards and then binds three event listeners; hiding unbinds them. Progress and
 * completion events give just a quest's id, and the value shown is read from
 * currentQuestsVariable. A changed list rebuilds the cards, while a paid refresh swaps the epic
 * one alone.
 */
#include "meta/daily/quests/views/quest_in_game_view.h"

#include <algorithm>
#include <cmath>

#include "engine/tween/tweens.h"
#include "game/language/persian_letter_replacer.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "meta/daily/quests/views/quest_refresh_view.h"
#include "meta/mosaic/model/mosaic_shard_reward_adapter.h"
#include "meta/shop/widgets/prize_info.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Daily {

namespace {

// A target of 0 reads as 1, so that no fraction divides by it.
float FractionOf(const QuestData& quest) {
  // Nothing caps the result: 3 of 4 gives 0.75, 5 of 4 gives 1.25.
  return static_cast<float>(quest.progress) / static_cast<float>(std::max(quest.target, 1));
}

// The pointer leads into the shared list, so use it at once and don't keep it past a change of the
// list. Null when no quest has this id.
const QuestData* FindQuest(const std::string& id) {
  for (const QuestData& quest : currentQuestsVariable->Value().quests) {
    if (quest.questId == id) return &quest;
  }
  return nullptr;
}

}  // namespace

QuestInGameView::QuestInGameView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::QUESTINGAMEVIEW, wiring.frame), _wiring(wiring) {}

void QuestInGameView::OnCreated() {
  VexaPanel::OnCreated();
  // The listeners are added once, with the panel; their responses come and go with each show and
  // hide.
  _onQuestProgress = &GetNode().Add<GameEventListenerOf<std::string, int>>(*onQuestProgress);
  _onQuestCompleted = &GetNode().Add<GameEventListenerOf<std::string>>(*onQuestCompleted);
  _onQuestListChanged = &GetNode().Add<GameEventListenerOf<CurrentQuestsVariable*>>(*onQuestListChanged);
}

void QuestInGameView::OnPanelShow(const Ui::PanelData& /*data*/) {
  Initialize();
  _onQuestProgress->response.Add({this, &QuestInGameView::UpdateQuestProgress});
  _onQuestCompleted->response.Add({this, &QuestInGameView::MakeQuestComplete});
  _onQuestListChanged->response.Add({this, &QuestInGameView::ShowReplacedList});
}

void QuestInGameView::OnPanelHide() {
  _onQuestProgress->response.RemoveAllOf(this);
  _onQuestCompleted->response.RemoveAllOf(this);
  _onQuestListChanged->response.RemoveAllOf(this);
}

// The cards stand in place at once; only a swapped quest flies in.
void QuestInGameView::Initialize() {
  // This appends to questCards without clearing it, so a caller with cards already up must clear
  // them first, as ShowReplacedList does.
  const std::vector<QuestData>& quests = currentQuestsVariable->Value().quests;
  for (std::size_t i = 0; i < quests.size(); ++i) {
    AddQuestCard(static_cast<int>(i), quests[i]).Init(quests[i], {});
  }
}

QuestInGameCard& QuestInGameView::AddQuestCard(int /*index*/, const QuestData& data) {
  // The quest's own tier picks the epic card, not its place in the list.
  QuestInGameCard& card = BuildQuestInGameCard(_wiring.questCardsContainer, data.tierIndex == kEpicTier);
  questCards.push_back(&card);
  return card;
}

// The panel left up past midnight would otherwise hold yesterday's quests, which the manager no longer claims, until it
// is opened again; a change of language would keep the old language's control values in the titles.
void QuestInGameView::ShowReplacedList(CurrentQuestsVariable* /*variable*/) {
  ClearQuestCards();
  Initialize();
}

void QuestInGameView::ClearQuestCards() {
  // The pointers are dropped right after their nodes are destroyed, so that no later event reaches
  // a dead card.
  for (QuestInGameCard* card : questCards) card->GetNode().Destroy();
  questCards.clear();
}

void QuestInGameView::UpdateQuestProgress(const std::string& id, int /*previousProgress*/) { ShowProgressOf(id); }

void QuestInGameView::MakeQuestComplete(const std::string& id) { ShowProgressOf(id); }

// Both events end here. The list must already hold the new progress when they are raised, since
// the event's own number is not used. An id without a card or without a quest is ignored.
void QuestInGameView::ShowProgressOf(const std::string& id) {
  const auto card = std::ranges::find_if(questCards, [&id](const QuestInGameCard* c) { return c->IsIdMatched(id); });
  if (card == questCards.end()) return;
  const QuestData* quest = FindQuest(id);
  if (!quest) return;
  (*card)->UpdateProgress(FractionOf(*quest), 0);
}

void QuestInGameView::OpenRefreshConfirm() { ShowQuestRefreshView({this, &QuestInGameView::RefreshCurrentDayQuest}); }

void QuestInGameView::RefreshCurrentDayQuest() {
  // This hides the confirm panel and asks for the swap before it returns the quest now in the epic
  // place.
  const QuestData* quest = TakeAnotherEpicQuest();
  const auto position = static_cast<std::size_t>(kEpicTier);
  // The epic card is the third, at index 2, so fewer than three cards leave nothing to replace.
  if (!quest || questCards.size() <= position) return;
  questCards[position]->MoveToOutOfScreen(0.2f);
  // The old card's node is still flying out, but off the list it gets no more progress. With three
  // cards shown, the new one is appended at index 2 again.
  questCards.erase(questCards.begin() + static_cast<std::ptrdiff_t>(position));
  QuestInGameCard& card = AddQuestCard(kEpicTier, *quest);
  card.Init(*quest, {});
  card.MoveToInScreen(0.4f);
}

}  // namespace Brackenhold::Meta::Daily
