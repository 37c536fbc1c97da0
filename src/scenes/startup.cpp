#include "scenes/startup.h"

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

}  // namespace

StartupPlan GameStartupPlan() {
  StartupPlan plan{.firstScene = SceneNames::kIntro};
  plan.reset.emplace_back(&RegisterScenes);
  plan.beforeFirstScene.emplace_back(&UaMilestoneTracker::Wire);
  plan.beforeFirstScene.emplace_back(&WireTutorialHooks);
  return plan;
}

}  // namespace Brackenhold
