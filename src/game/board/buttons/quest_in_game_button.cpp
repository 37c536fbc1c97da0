/*
 * Shows the quest button over the board, counts the quests ready to claim on its badge, and opens
 * the quest panel. Visibility needs both the feature flag and the content lock, whose answer comes
 * back through UpdateContentUnlock. The check runs at creation and again whenever remote
 * configuration arrives while the button is active.
 */
#include "game/board/buttons/quest_in_game_button.h"

#include "backend/data/config/feature_flags_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "foundation/events/game_event_listener.h"
#include "game/records/content_events.h"
#include "meta/daily/quests/quest_records.h"
#include "meta/shop/rewards/reward_events.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::Game::Board {

using Pelm::Config::FeatureFlagsConfigPrefs;

void QuestInGameButton::OnCreated() {
  _wiring.button.onClick.Add({this, &QuestInGameButton::QuestButtonOnClick});
  Listen(this, *Meta::Daily::onQuestCompleted, &QuestInGameButton::OnQuestCompleted);
  // Claiming a reward can lower the number of quests still waiting, so the badge is counted again.
  Listen(this, *Meta::Shop::claimRewardGameEvent, [this](const Meta::Shop::RewardDefinition&) { CheckForBadge(); });
  // Hidden until the content lock answers.
  ChangeButtonVisualStatus(false);
  // This follows the hiding above, because an answer given inside the raise would otherwise be
  // overwritten by it.
  CheckIsQuestUnlocked();
}

void QuestInGameButton::OnActivated() {
  CheckForBadge();
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &QuestInGameButton::CheckIsQuestUnlocked});
}

void QuestInGameButton::OnDeactivated() { Pelm::Config::RemoteConfigController::OnDataFill->RemoveAllOf(this); }

void QuestInGameButton::CheckIsQuestUnlocked() {
  if (!FeatureFlagsConfigPrefs::IsInGameQuestEnabled()) {
    ChangeButtonVisualStatus(false);
    return;
  }
  if (_wiring.contentName != ContentName::None) {
    checkForUnlockContent->Raise(_wiring.contentName, {this, &QuestInGameButton::UpdateContentUnlock});
  }
}

void QuestInGameButton::UpdateContentUnlock(bool unlocked) {
  // The flag is read again with the answer, so an unlock cannot show the button while quests are
  // switched off.
  ChangeButtonVisualStatus(unlocked && FeatureFlagsConfigPrefs::IsInGameQuestEnabled());
}

void QuestInGameButton::ChangeButtonVisualStatus(bool isEnable) {
  _wiring.canvasGroup.SetOpacity(isEnable ? 1 : 0);
  _wiring.canvasGroup.SetInteractable(isEnable);
  _wiring.canvasGroup.SetBlocksTouch(isEnable);
}

void QuestInGameButton::CheckForBadge() {
  const int ready = Meta::Daily::currentQuestsVariable->Value().ReadyToClaimCount();
  // With 0 ready the badge disappears; with 2 it shows the number 2.
  _wiring.badge.SetActive(ready > 0);
  _wiring.badgeCount.SetNumber(ready);
}

void QuestInGameButton::OnQuestCompleted(const std::string& /*questId*/) { CheckForBadge(); }

void QuestInGameButton::QuestButtonOnClick() {
  if (!FeatureFlagsConfigPrefs::IsInGameQuestEnabled()) return;
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::QUESTINGAMEVIEW, {}, Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::Game::Board
