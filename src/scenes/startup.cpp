#include "scenes/startup.h"

#include "ads/ad_hubs.h"
#include "backend/data/config/exchange_rates.h"
#include "engine/scene/scenes.h"
#include "foundation/acquisition/ua_milestone_tracker.h"
#include "foundation/scene_names.h"
#include "scenes/game_scenes.h"

namespace Brackenhold {
namespace {

void RegisterScenes() {
  Scenes::Register(SceneNames::kIntro, &BuildIntroScene);
  Scenes::Register(SceneNames::kMenu, &BuildMenuScene);
  Scenes::Register(SceneNames::kMain, &BuildMainScene);
}

void ReportAdRevenueMilestones(const Ads::AdIlrdMetaData& record) {
  UaMilestoneTracker::OnILRD(record.ToImpression(), Pelm::Config::ExchangeRatesPrefs::IRRExchangeRate());
}

/// The milestones that no screen reports: sessions from analytics, rewarded ads and revenue from the ad hub.
void WireAcquisitionMilestones() {
  UaMilestoneTracker::Wire();
  Ads::Events::OnRewardAdCompleted->Add(&UaMilestoneTracker::OnRewardAdCompleted);
  Ads::Events::OnILRD->Add(&ReportAdRevenueMilestones);
}

}  // namespace

StartupPlan GameStartupPlan() {
  StartupPlan plan{.firstScene = SceneNames::kIntro};
  plan.reset.emplace_back(&RegisterScenes);
  plan.beforeFirstScene.emplace_back(&WireAcquisitionMilestones);
  return plan;
}

}  // namespace Brackenhold
