// The sample scenes, by name, and the run that opens one of them. Nothing in the game refers to them: they show a
// developer how each client module of the backend is called.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/runtime.h"
#include "engine/scene/node.h"

namespace Brackenhold::Samples {

struct SampleScene {
  std::string_view name;
  /// The caption of its button on the switcher's row.
  std::string_view term;
  void (*build)(Node& root);
};

/// In the order of the switcher's buttons; the shell comes first.
std::span<const SampleScene> SampleScenes();
bool IsSampleScene(std::string_view name);

inline constexpr std::string_view kShellScene = "Shell";

/// Where the samples save without `--data`: a folder of their own in the user's data directory, never the game's,
/// since they store settings for good and write real saves and balances.
std::filesystem::path DefaultDataFolder();

/// Registers every sample scene and opens `firstScene` with the switcher's row over it. The row is the shell's: a run
/// that starts elsewhere brings it along before its first scene.
StartupPlan SamplesStartupPlan(std::string firstScene = std::string(kShellScene));

// Each scene's layout, in its sample's folder.
void BuildShellScene(Node& root);
void BuildLinkingScene(Node& root);
void BuildCloudSaveScene(Node& root);
void BuildLeaderboardScene(Node& root);
void BuildEconomyScene(Node& root);
void BuildFriendsScene(Node& root);
void BuildFriendRequestsScene(Node& root);
void BuildRemoteConfigScene(Node& root);
void BuildHouseAdsScene(Node& root);
void BuildNativeAdScene(Node& root);
void BuildAnalyticsScene(Node& root);
void BuildSignInScene(Node& root);
void BuildDailyRewardScene(Node& root);

}  // namespace Brackenhold::Samples
