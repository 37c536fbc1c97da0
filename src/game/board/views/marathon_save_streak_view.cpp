#include "game/board/views/marathon_save_streak_view.h"

#include <fmt/format.h>

#include "engine/core/text.h"
#include "game/resources/resource_events.h"

namespace Brackenhold::Game::Board {

MarathonSaveStreakView::MarathonSaveStreakView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::MARATHONSAVESTREAK, wiring.frame), _wiring(wiring) {}

void MarathonSaveStreakView::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.payCoinSaveStreakButton.onClick.Add({this, &MarathonSaveStreakView::PaySaveStreakOnClick});
  _wiring.noThanksButton.onClick.Add({this, &MarathonSaveStreakView::NoThanksButtonClicked});
}

void MarathonSaveStreakView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.payCoinSaveStreakButton.onClick.Remove({this, &MarathonSaveStreakView::PaySaveStreakOnClick});
  _wiring.noThanksButton.onClick.Remove({this, &MarathonSaveStreakView::NoThanksButtonClicked});
}

void MarathonSaveStreakView::OnPanelShow(const Ui::PanelData& data) {
  if (const auto* offer = data.As<MarathonSaveStreakViewData>()) {
    *_activeInstance = this;
    _currentStreak = offer->currentStreak;
    _cost = offer->cost;
    _wiring.streakText.SetText(fmt::format("{}", offer->currentStreak));
    _wiring.costText.SetText(fmt::format("{}", offer->cost));
    _noThanks = offer->noThanks;
    _onSave = offer->onSaveStreak;
  }
  _wiring.showAdSaveStreakButton.Initialize({this, [this] { SaveStreak(); }});
}

// Once the panel has let go of the mode's action, as it does while it leaves, a tap must not take coins for nothing.
void MarathonSaveStreakView::PaySaveStreakOnClick() {
  if (!_onSave) return;
  consumeResourceGameEvent->Raise({.type = ResourceType::Coin,
                                   .callback = {this, [this](bool success) { SaveStreak(success); }},
                                   .amount = Text::ParseInt(_wiring.costText.Text()).value_or(0),
                                   .reason = "saveStreak",
                                   .source = "MarathonSaveStreakView"});
}

void MarathonSaveStreakView::SaveStreak(bool success) const {
  if (success) _onSave();
}

void MarathonSaveStreakView::OnPanelHide() {
  if (ActiveInstance() == this) *_activeInstance = nullptr;
  _noThanks = {};
  _onSave = {};
  _wiring.showAdSaveStreakButton.DeInitialize();
}

}  // namespace Brackenhold::Game::Board
