/*
 * Builds the plan by which the game starts: the name of the first scene and three lists of
 * functions, one for reset, one for before the first scene and one for after it. GameStartupPlan
 * only stores pointers, so no scene is registered and no listener hooked until the lists are run.
 * Scene registration and the duel screens' config belong to the reset steps, listeners and boots
 * come before the first scene, and the duel runtime starts after it.
 */
#include "scenes/startup.h"

#include "ads/ad_hubs.h"
#include "backend/data/config/exchange_rates.h"
#include "backend/matches/matches.h"
#include "backend/push/firebase_bridge.h"
#include "backend/push/push.h"
#include "duels/runtime/duel_runtime.h"
#include "duels/ui/duel_flow.h"
#include "duels/ui/duel_hearts.h"
#include "duels/ui/duel_terms.h"
#include "duels/ui/duel_ui_config.h"
#include "duels/ui/duel_unlisted_matches.h"
#include "engine/scene/scenes.h"
#include "foundation/acquisition/ua_milestone_tracker.h"
#include "foundation/scene_names.h"
#include "foundation/sharing/share_request_data.h"
#include "game/records/game_mode.h"
#include "game/resources/resource_events.h"
#include "notifications/push/pelm_push_bootstrap.h"
#include "scenes/game_scenes.h"
#include "social/friends/avatar_database.h"
#include "social/friends/profile/friends/friend_link_flow.h"
#include "social/friends/profile/friends/friends_toast.h"
#include "social/friends/service/friend_links.h"
#include "social/friends/service/friends_poller.h"
#include "social/friends/service/friends_service.h"

namespace Brackenhold {
namespace {

// Ties each scene name to its builder. kIntro has to be among them, because the plan names it as
// the first scene.
void RegisterScenes() {
  Scenes::Register(SceneNames::kIntro, &BuildIntroScene);
  Scenes::Register(SceneNames::kMenu, &BuildMenuScene);
  Scenes::Register(SceneNames::kMain, &BuildMainScene);
}

// Adapts the ad hub's record to the tracker, which wants an impression and an exchange rate. The
// rate is read at each event, not when the listener is added.
void ReportAdRevenueMilestones(const Ads::AdIlrdMetaData& record) {
  UaMilestoneTracker::OnILRD(record.ToImpression(), Pelm::Config::ExchangeRatesPrefs::IRRExchangeRate());
}

/// The milestones that no screen reports: sessions from analytics, rewarded ads and revenue from the ad hub.
void WireAcquisitionMilestones() {
  UaMilestoneTracker::Wire();
  Ads::Events::OnRewardAdCompleted->Add(&UaMilestoneTracker::OnRewardAdCompleted);
  Ads::Events::OnILRD->Add(&ReportAdRevenueMilestones);
}

/// The duel screens reach the game's resources, avatars and sharing through this one record.
void InstallDuelUiConfig() {
  // `&*` reaches the object inside each holder and takes its address, so the record owns none of
  // these and they must outlive its use. As a reset step, this takes the addresses anew whenever
  // the reset list is run.
  Duels::Ui::DuelUiConfig::Install(Duels::Ui::DuelUiConfig{
      .gameMode = &*Game::gameModeVariable,
      .consumeResource = &*Game::consumeResourceGameEvent,
      .addResource = &*Game::addResourceGameEvent,
      .canConsumeResource = &*Game::canConsumeResourceGameEvent,
      .avatars = &Social::Friends::ShippedAvatars(),
      .share = &*shareRequestGameEvent,
  });
}

}  // namespace

StartupPlan GameStartupPlan() {
  StartupPlan plan{.firstScene = SceneNames::kIntro};
  plan.reset.emplace_back(&RegisterScenes);
  plan.reset.emplace_back(&Pelm::Push::Push::ResetState);
  plan.reset.emplace_back(&Pelm::Push::FirebaseBridge::PelmFirebaseMessagingBridge::ResetState);
  plan.reset.emplace_back(&Pelm::Matches::Matches::ResetState);
  plan.reset.emplace_back(&Duels::DuelRuntime::ResetStatics);
  plan.reset.emplace_back(&InstallDuelUiConfig);
  plan.beforeFirstScene.emplace_back(&WireAcquisitionMilestones);
  // Steps stand in their list in the order of these calls: the messaging bridge's Listen comes
  // ahead of Push::Boot, and Matches::Boot ahead of the duel hooks.
  plan.beforeFirstScene.emplace_back(&Pelm::Push::FirebaseBridge::PelmFirebaseMessagingBridge::Listen);
  plan.beforeFirstScene.emplace_back(&Pelm::Push::Push::Boot);
  plan.beforeFirstScene.emplace_back(&Pelm::Matches::Matches::Boot);
  plan.beforeFirstScene.emplace_back(&Duels::DuelRuntime::ListenForLinks);
  plan.beforeFirstScene.emplace_back(&Duels::Ui::DuelFlow::HookToasts);
  plan.beforeFirstScene.emplace_back(&Duels::Ui::DuelFlow::HookCodeField);
  plan.beforeFirstScene.emplace_back(&Notifications::PelmPushBootstrap::Hook);
  // These two still join the reset list, behind InstallDuelUiConfig, although they are written
  // after steps of the next list.
  plan.reset.emplace_back(&Social::Friends::FriendLinks::ResetStatics);
  plan.reset.emplace_back(&Social::Friends::FriendsWatcher::ResetStatics);
  plan.beforeFirstScene.emplace_back(&Social::Friends::FriendLinks::Listen);
  plan.beforeFirstScene.emplace_back(&Social::Friends::FriendsService::ListenForAccountChanges);
  plan.beforeFirstScene.emplace_back(&Social::Friends::FriendsToast::Listen);
  // The duel code is split over the lists: it listens for links and hooks its toasts and code
  // field before the first scene, while its start and the hooks for terms, hearts, unsent payments
  // and unlisted matches come after.
  plan.afterFirstScene.emplace_back(&Pelm::Push::Push::ReportLastLaunchesTaps);
  plan.afterFirstScene.emplace_back(&Duels::DuelRuntime::Start);
  plan.afterFirstScene.emplace_back(&Duels::Ui::DuelTerms::Hook);
  plan.afterFirstScene.emplace_back(&Duels::Ui::DuelHearts::Hook);
  plan.afterFirstScene.emplace_back(&Duels::Ui::DuelFlow::HookUnsentPayments);
  plan.afterFirstScene.emplace_back(&Duels::Ui::DuelUnlistedMatches::Hook);
  plan.afterFirstScene.emplace_back(&Notifications::PelmPushBootstrap::FollowLanguage);
  plan.afterFirstScene.emplace_back(&Social::Friends::FriendsWatcher::OnAppLoaded);
  plan.afterFirstScene.emplace_back(&Social::Friends::FriendLinkFlow::Create);
  return plan;
}

}  // namespace Brackenhold
