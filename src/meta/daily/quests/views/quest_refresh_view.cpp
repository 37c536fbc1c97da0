/*
 * Offers the epic quest's swap for coins or an ad and reports the payment through one callback.
 * ShowQuestRefreshView sends the price and the callback as panel data, OnPanelShow keeps them, and
 * both ways of paying end in ExtraGuessButtonClicked, which runs the callback. The callback's
 * owner then calls TakeAnotherEpicQuest for the swap itself.
 */
#include "meta/daily/quests/views/quest_refresh_view.h"

#include "backend/data/config/economy_config.h"
#include "engine/core/log.h"
#include "game/resources/resource_events.h"
#include "meta/daily/quests/quest_panel_data.h"
#include "meta/daily/quests/quest_records.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Meta::Daily {

QuestRefreshView::QuestRefreshView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::QUESTREFRESHVIEW, wiring.frame), _wiring(wiring) {}

void QuestRefreshView::OnActivated() {
  VexaPanel::OnActivated();
  // Bound on activation and released in OnDeactivated, so that a panel activated again does not
  // answer one click twice.
  _wiring.payCoinRefreshButton.onClick.Add({this, &QuestRefreshView::PayCoinRefreshQuestOnClick});
  _wiring.adRefreshButton.Initialize({this, [this] { ExtraGuessButtonClicked(); }});
}

void QuestRefreshView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.payCoinRefreshButton.onClick.RemoveAllOf(this);
  _wiring.adRefreshButton.DeInitialize();
}

void QuestRefreshView::OnPanelShow(const Ui::PanelData& data) {
  const auto* refresh = data.As<QuestRefreshViewData>();
  if (!refresh) return;
  _onRefresh = refresh->referesh;
  _cost = refresh->cost;
  _wiring.payCoinRefreshButtonText.SetNumber(_cost);
}

void QuestRefreshView::OnPanelHide() {
  // A payment answered after the panel is hidden finds no callback and swaps nothing.
  _onRefresh = {};
  _cost = 0;
}

// A short balance answers false and opens the shortage of coins.
void QuestRefreshView::PayCoinRefreshQuestOnClick() {
  // The click itself refreshes nothing: the swap waits for the answer, and false leaves the panel
  // as it is.
  Game::consumeResourceGameEvent->Raise({.type = Game::ResourceType::Coin,
                                         .callback = {this, [this](bool success) { ExtraGuessButtonClicked(success); }},
                                         .amount = _cost,
                                         .reason = "refreshQuest",
                                         .source = "RefreshQuest"});
}

void QuestRefreshView::ExtraGuessButtonClicked() {
  if (_onRefresh) _onRefresh();
}

void QuestRefreshView::ExtraGuessButtonClicked(bool success) {
  if (success) ExtraGuessButtonClicked();
}

void ShowQuestRefreshView(Callback referesh) {
  Log::Info("Open Refresh Confirm");
  Ui::PanelSignals::ShowPanel->Dispatch(
      {Ui::LurbinPanelIds::QUESTREFRESHVIEW,
       QuestRefreshViewData{.referesh = std::move(referesh),
                            .cost = Pelm::Config::EconomyPrefs::CurrentInstance().RefreshQuestsPrice},
       Ui::PanelShowMode::Stack});
}

const QuestData* TakeAnotherEpicQuest() {
  Ui::PanelSignals::HidePanel->Dispatch({Ui::LurbinPanelIds::QUESTREFRESHVIEW, Ui::PanelHideMode::Stack});
  // The order matters: the list is read after the event, so that the quest returned is the new one
  // and not the one given up.
  onResetQuestInTier->Raise(kEpicTier);
  const std::vector<QuestData>& quests = currentQuestsVariable->Value().quests;
  // Index 2 needs at least three quests. The pointer leads into the shared list and holds until
  // that list changes.
  return quests.size() > static_cast<std::size_t>(kEpicTier) ? &quests[kEpicTier] : nullptr;
}

}  // namespace Brackenhold::Meta::Daily
