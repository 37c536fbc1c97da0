/*
 * Decides which features are open and records each new unlock once. Remote configuration fills the
 * content list, the saved model tells what has been opened, and HandlePlayerLevelInfoChanged
 * compares both with the Journey level at start-up, on a level change and on each load of the
 * menu. A feature found there goes through Unlock, which stores it, raises the event and shows its
 * toast or defers it. The duels item gets extra care, since a switch overrides its configured
 * status.
 */
#include "game/content/content_manager.h"

#include <algorithm>
#include <array>
#include <stdexcept>

#include "backend/data/config/content_unlock_config.h"
#include "backend/data/config/feature_flags_config.h"
#include "backend/data/config/remote_config_controller.h"
#include "duels/core/duel_analytics.h"
#include "duels/core/duel_gate.h"
#include "engine/core/log.h"
#include "foundation/analytics/analytics_events.h"
#include "foundation/events/game_event_listener.h"
#include "foundation/scene_names.h"
#include "game/content/game_content_variable.h"
#include "game/menu/menu_events.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "meta/shop/rewards/daily_reward_variable.h"
#include "ui/framework/panel_signals.h"
#include "ui/popups/notiff_message_popup.h"

namespace Brackenhold::Game {
namespace {

/// Remote configuration may change these items but never take them away.
constexpr std::array kKeptItems = {ContentName::MosaicRestore, ContentName::Spinner, ContentName::Duels};

std::vector<ContentModel>& ContentList() { return gameContentVariable->Edit().content; }

// The pointer leads into the shared list, so it must not be held across a refill by
// SetRemoteConfigContent.
const ContentModel* FindItem(ContentName name) {
  const std::vector<ContentModel>& list = gameContentVariable->Value().content;
  const auto found = std::ranges::find(list, name, &ContentModel::ContentName);
  return found == list.end() ? nullptr : &*found;
}

}  // namespace

bool ContentManager::IsContentUnlocked(ContentName name) {
  const ContentModel* item = FindItem(name);
  if (!item) return false;
  switch (item->ContentStatus) {
    case ContentStatus::Unlocked: return true;
    case ContentStatus::Locked:
      // A recorded unlock outlasts a later rise of the level: a feature opened at level 10 stays
      // open for a player at 12 even if configuration moves it to 20.
      return UnlockedContent().IsUnlocked(name) ||
             playerLevelInfoVariable->Value().CurrentJourneyLevel >= item->LevelToUnlock;
    // This takes in ComingSoon, so duels that are switched off count as closed whatever the level
    // or the record says.
    default: return false;
  }
}

std::string ContentManager::GetUnlockMessageTerm(ContentName name) {
  switch (name) {
    case ContentName::MarathonMode: return "ContentManager/UnlockNotiffMessages/Marathon";
    case ContentName::DailyChallenge:
    case ContentName::Quests:
    case ContentName::DailyReward:
    case ContentName::MosaicRestore:
    case ContentName::Spinner:
    // The term contains the enumerator's name, so renaming one of these also changes the key that
    // is looked up.
    case ContentName::Duels: return "ContentManager/UnlockNotiffMessages/" + EnumName(name);
    case ContentName::None:
    case ContentName::Shop:
    case ContentName::Leaderboard:
    case ContentName::Statistics:
    case ContentName::FreeGem:
    case ContentName::AskFriend: return {};
  }
  // Reached only by a value that no case names, such as a newly added feature.
  Log::Warning("No unlock message term defined for content name: {0}", static_cast<int>(name));
  return {};
}

void ContentManager::OnCreated() {
  Listen(this, *playerLevelInfoGameEvent, &ContentManager::HandlePlayerLevelInfoChanged);
  Listen(this, *checkForUnlockContent, &ContentManager::CheckForUnlockContent);
}

void ContentManager::OnActivated() {
  Scenes::Loaded().Add({this, &ContentManager::OnSceneLoaded});
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &ContentManager::SetRemoteConfigContent});
}

void ContentManager::OnDeactivated() {
  Scenes::Loaded().Remove({this, &ContentManager::OnSceneLoaded});
  Pelm::Config::RemoteConfigController::OnDataFill->Remove({this, &ContentManager::SetRemoteConfigContent});
}

void ContentManager::Initialize() {
  // The order matters: the list must be configured before levels are compared with it, and the
  // saved unlocks loaded before the scan, or features opened long ago would be unlocked again.
  SetRemoteConfigContent();
  LoadPlayerInfo();
  _defersNotifications = true;
  HandlePlayerLevelInfoChanged(playerLevelInfoVariable->Value());
  _defersNotifications = false;
}

void ContentManager::CheckForUnlockContent(ContentName name, const Delegate<bool>& answer) const {
  if (answer) answer(IsContentUnlocked(name));
}

// Reads the store again, which the cloud save may have rewritten. What cannot be read starts afresh: the levels open
// the same features again, and only their elements play the unlock once more.
void ContentManager::LoadPlayerInfo() {
  try {
    // Null, when there is nothing to load, ends at the empty model below, just as invalid data
    // does.
    if (const UnlockedContentModel* saved = unlockedContentVariable->Load()) {
      return unlockedContentVariable->SetValue(*saved);
    }
  } catch (const std::invalid_argument& error) {
    Log::Warning("[Content] {}", error.what());
  }
  unlockedContentVariable->SetValue(UnlockedContentModel{});
}

void ContentManager::SetRemoteConfigContent() {
  const std::vector<ContentModel>& configured = Pelm::Config::ContentUnlockConfigPrefs::CurrentInstance().content;
  if (!configured.empty()) {
    // Taken before the list is first replaced, as afterwards the defaults are gone. A missing item
    // still takes a place as nullopt, so the vector is not empty and this runs only once.
    if (_defaults.empty()) {
      for (const ContentName name : kKeptItems) {
        const ContentModel* item = FindItem(name);
        _defaults.push_back(item ? std::optional(*item) : std::nullopt);
      }
    }
    std::vector<ContentModel> list;
    // Drops entries whose name is not in the enum.
    std::ranges::copy_if(configured, std::back_inserter(list),
                         [](const ContentModel& item) { return IsEnumMember(item.ContentName); });
    for (const std::optional<ContentModel>& kept : _defaults) {
      // If the configuration lists Spinner but not Duels, Spinner comes from it and Duels from the
      // defaults.
      if (kept && std::ranges::find(list, kept->ContentName, &ContentModel::ContentName) == list.end())
        list.push_back(*kept);
    }
    ContentList() = std::move(list);
  }
  // Also runs when the configuration is empty, for the switch may have changed while the list
  // stayed.
  ApplyDuelsStatus();
}

void ContentManager::ApplyDuelsStatus() {
  std::vector<ContentModel>& list = ContentList();
  const auto duels = std::ranges::find(list, ContentName::Duels, &ContentModel::ContentName);
  if (duels == list.end()) return;
  // An item that differs from the last one written here is fresh configuration. Say it comes as
  // Locked with the switch off: Locked is remembered and ComingSoon written. On the next call the
  // item equals the written one, so ComingSoon is not mistaken for configuration, and switching on
  // brings Locked back. On the first call nothing has been written, so the remembered item is
  // always set before it is read.
  if (*duels != _duelsEntry) _duelsConfigured = *duels;
  duels->ContentStatus = DuelsSwitchedOn() ? _duelsConfigured->ContentStatus : ContentStatus::ComingSoon;
  _duelsEntry = *duels;
}

void ContentManager::HandlePlayerLevelInfoChanged(const PlayerLevelInfo& info) {
  // Copied, for an unlock writes the variable that the list lives in.
  const std::vector<ContentModel> list = gameContentVariable->Value().content;
  const ContentModel* duels = nullptr;
  for (const ContentModel& item : list) {
    if (item.ContentName == ContentName::Duels) duels = &item;
    if (item.ContentStatus == ContentStatus::ComingSoon || !IsAvailable(item.ContentName, DuelsSwitchedOn())) continue;
    if (item.LevelToUnlock > info.CurrentJourneyLevel) continue;
    const UnlockedContentModel& unlocked = UnlockedContent();
    // Being in either list is enough to skip, which makes repeated scans at the same level
    // harmless.
    if (unlocked.IsUnlocking(item.ContentName) || unlocked.IsUnlocked(item.ContentName)) continue;
    Unlock(item.ContentName);
    if (item.ContentName == ContentName::Duels) Duels::Core::DuelAnalytics::Unlocked(info.CurrentJourneyLevel);
  }
  // Reported on every scan, unlike the event above, which is sent only when duels are newly
  // unlocked.
  Duels::Core::DuelAnalytics::NoteUnlocked(IsContentUnlocked(ContentName::Duels));
  // The duels' gate knows their level from here, whether or not they are switched on yet.
  if (duels) {
    Duels::Core::DuelGate::SetUnlockLevel(duels->LevelToUnlock);
    Duels::Core::DuelGate::SetLevelReached(info.CurrentJourneyLevel >= duels->LevelToUnlock);
  }
}

void ContentManager::Unlock(ContentName name) {
  UnlockedContentModel unlocked = UnlockedContent();
  unlocked.UnlockingContentName.push_back(name);
  // Stored before the event is raised, so that listeners already find the name in the variable.
  SetUnlockedContent(unlocked);
  unlockedContentGameEvent->Raise(&*unlockedContentVariable);
  if (_defersNotifications) {
    _deferredNotifications.push_back(name);
  } else {
    ShowUnlockedContentNotification(name);
  }
  _isUnlocking = true;
}

void ContentManager::OnSceneLoaded(const Scene& scene) {
  if (scene.name != SceneNames::kMenu) return;
  // The daily reward waits for a visit of the menu that follows no new unlock.
  if (!_isUnlocking) CheckAndOpenDailyReward();
  // Cleared before the scan, not after: an unlock found below sets it again and holds the daily
  // reward back on the next visit too. After an unlock at start-up, the first visit shows the
  // toast and the second may offer the reward.
  _isUnlocking = false;
  LoadPlayerInfo();
  HandlePlayerLevelInfoChanged(playerLevelInfoVariable->Value());
  // The exchange empties the member first, so each deferred toast is handled once.
  for (const ContentName name : std::exchange(_deferredNotifications, {})) ShowUnlockedContentNotification(name);
}

// Opens at most one thing per visit: the daily reward if it is ready, otherwise the special offer
// once the shop is open. With no tutorial gate set, nothing holds them back.
void ContentManager::CheckAndOpenDailyReward() const {
  if (const ITutorialGate* tutorial = TutorialGate(); tutorial && tutorial->IsTutorialInterveningInMenu()) {
    return;
  }
  if (IsContentUnlocked(ContentName::DailyReward) && Meta::Shop::ReadDailyReward().isRewardReady) {
    Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::DAILYREWARD, {}, Ui::PanelShowMode::Queue});
  } else if (IsContentUnlocked(ContentName::Shop)) {
    requestToShowSpecialOffer->Raise();
  }
}

void ContentManager::ShowUnlockedContentNotification(ContentName name) const {
  if (!Pelm::Config::FeatureFlagsConfigPrefs::IsUnlockContentNotificationEnabled()) return;
  const std::string term = GetUnlockMessageTerm(name);
  // Having a term is not enough; the feature must also be among the announced ones. Analytics
  // below count only toasts that pass these checks.
  if (term.empty() || std::ranges::find(_wiring.announced, name) == _wiring.announced.end()) return;
  Ui::ShowToast({.message = term, .hideDelay = 3}, Ui::PanelShowMode::Queue);
  sendAnalyticsDesignGameEvent->Raise(
      {.costumFIelds = {TimestampField()},
       .steps = {AnalyticsDesignEventPrefix::GameInteraction, "unlockedNotiff", EnumName(name)}});
}

}  // namespace Brackenhold::Game
