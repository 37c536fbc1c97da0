/*
 * Holds the table of sample scenes and makes from it the startup plan of a run. Registration, the
 * name check and the switcher's buttons all read this one table, so a new entry reaches each of
 * them. The plan registers the scenes in its reset step and, unless the run opens on the shell,
 * brings the switcher in before the first scene.
 */
#include "samples/sample_scenes.h"

#include <array>
#include <cstdlib>
#include <stdexcept>

#include "engine/scene/scenes.h"

namespace Brackenhold::Samples {

// Defined beside the shell scene. Declared inside the unnamed namespace below, it would name a
// different function with no body.
void BuildSceneSwitcher(Node& parent);

namespace {

// The count also sets the height each page leaves free: 13 entries in 5 columns take (13 + 4) / 5
// = 3 rows, and a 16th would add a fourth.
constexpr std::array kScenes = {
    SampleScene{kShellScene, "Samples/Scene/Shell", &BuildShellScene},
    SampleScene{"Linking", "Samples/Scene/Linking", &BuildLinkingScene},
    SampleScene{"CloudSave", "Samples/Scene/CloudSave", &BuildCloudSaveScene},
    SampleScene{"Leaderboard", "Samples/Scene/Leaderboard", &BuildLeaderboardScene},
    SampleScene{"Economy", "Samples/Scene/Economy", &BuildEconomyScene},
    SampleScene{"Friends", "Samples/Scene/Friends", &BuildFriendsScene},
    SampleScene{"FriendRequests", "Samples/Scene/FriendRequests", &BuildFriendRequestsScene},
    SampleScene{"RemoteConfig", "Samples/Scene/RemoteConfig", &BuildRemoteConfigScene},
    SampleScene{"HouseAds", "Samples/Scene/HouseAds", &BuildHouseAdsScene},
    SampleScene{"NativeAd", "Samples/Scene/NativeAd", &BuildNativeAdScene},
    SampleScene{"Analytics", "Samples/Scene/Analytics", &BuildAnalyticsScene},
    SampleScene{"SignIn", "Samples/Scene/SignIn", &BuildSignInScene},
    SampleScene{"DailyReward", "Samples/Scene/DailyReward", &BuildDailyRewardScene},
};

void RegisterScenes() {
  for (const SampleScene& scene : kScenes) Scenes::Register(std::string(scene.name), scene.build);
}

void BringTheSwitcher() { BuildSceneSwitcher(Scenes::AddKeptNode("Switcher")); }

}  // namespace

std::span<const SampleScene> SampleScenes() { return kScenes; }

// A variable that is set but empty counts as unset. Without XDG_DATA_HOME, a HOME of /home/dev
// gives /home/dev/.local/share/lurbin-samples. Only the path is made here, not the folder.
std::filesystem::path DefaultDataFolder() {
  constexpr const char* kFolder = "lurbin-samples";
  if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) return std::filesystem::path(data) / kFolder;
  if (const char* home = std::getenv("HOME"); home && *home) {
    return std::filesystem::path(home) / ".local/share" / kFolder;
  }
  throw std::runtime_error("There is no home folder to save in; choose a folder with --data");
}

bool IsSampleScene(std::string_view name) {
  for (const SampleScene& scene : kScenes) {
    if (scene.name == name) return true;
  }
  return false;
}

StartupPlan SamplesStartupPlan(std::string firstScene) {
  StartupPlan plan{.firstScene = std::move(firstScene)};
  plan.reset.emplace_back(&RegisterScenes);
  // `firstScene` has been moved from by now, so the plan's own string is compared. The shell
  // builds the row itself when none stands.
  if (plan.firstScene != kShellScene) plan.beforeFirstScene.emplace_back(&BringTheSwitcher);
  return plan;
}

}  // namespace Brackenhold::Samples
