// A returning English player who may duel and has chosen a name, without lessons or ads in the way, at the menu of a
// game played through the driver against the local backend with duels on.
#pragma once

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <string_view>
#include <vector>

#include "drive/commands.h"
#include "drive/driver.h"
#include "drive/on_screen.h"
#include "drive/profiles.h"
#include "duels/core/duel_records.h"
#include "engine/core/json_tree.h"
#include "engine/storage/prefs.h"
#include "local_backend/backend.h"
#include "temp_folder/temp_folder.h"

namespace Brackenhold::Duels {

inline void PrepareDuellingPlayer() {
  Drive::Profiles::EnglishPastTheLessons();
  Prefs::SetString("PlayerLevelInfo_English", R"({"CurrentJourneyLevel":6})");
  Prefs::SetInt("Profile.NameChosen", 1);
  Prefs::SetInt("IsAdPurchased", 1);
}

/// Whether a text stands on the screen as it is.
inline bool ShowsText(std::string_view text) {
  const std::vector<std::string> texts = Drive::OnScreen::Texts();
  return std::ranges::find(texts, text) != texts.end();
}

/// Duels in every section, as the service would list them.
inline std::vector<Core::DuelMatch> ListedDuels(int count, int version) {
  std::vector<Core::DuelMatch> matches;
  for (int i = 0; i < count; ++i) {
    Core::DuelMatch match{.Id = fmt::format("m{}", i),
                          .Language = "en",
                          .Status = i % 5 == 0 ? Core::DuelStatus::Ended : Core::DuelStatus::Active,
                          .Version = version,
                          .IsMyTurn = i % 2 == 0,
                          .Round = 1 + i % 6};
    match.Seats = {{.Index = 0, .Player = Core::DuelPlayer{.Uuid = "me", .Name = "Me"}, .Score = i, .IsMe = true},
                   {.Index = 1,
                    .Player = Core::DuelPlayer{.Uuid = fmt::format("p{}", i), .Name = fmt::format("Player {}", i)},
                    .Score = count - i}};
    matches.push_back(std::move(match));
  }
  return matches;
}

/// A figure of the driver's `stats`; 0 when it has none.
inline double Counter(const Json& stats, std::string_view name) { return stats[name].AsDouble().value_or(0); }

/// Prints the live nodes, tweens and textures after the first openings of a screen and after the hundredth; answers
/// whether none grew.
inline bool NothingLeftBehind(const Json& first, const Json& last, std::string_view firstOpenings) {
  bool steady = true;
  for (const std::string_view name : {"nodes", "tweens", "textures"}) {
    fmt::print("    {} after {} {:.0f}, after the hundredth {:.0f}\n", name, firstOpenings, Counter(first, name),
               Counter(last, name));
    steady = steady && Counter(last, name) <= Counter(first, name);
  }
  return steady;
}

/// The duelling player's game, settled at the menu; its folders go with it.
class DuellingGame {
 public:
  explicit DuellingGame(std::string_view name) : _folder(name), player(Fresh(_folder.Path())), commands(player, 1) {
    PrepareDuellingPlayer();
    player.device.Backend().Run("set-config", {"multiplayer", R"({"duelsEnabled":true})"});
    player.Until("Menu");
    player.Wait(3);
  }
  DuellingGame(const DuellingGame&) = delete;
  DuellingGame& operator=(const DuellingGame&) = delete;

 private:
  static Drive::Device::Options Fresh(const Path& folder) {
    return {.dataFolder = folder / "device",
            .backendFolder = folder / "backend",
            .echoLog = false,
            .showsPermissionSheet = false};
  }

  // Made before the player, and so removed after the game's last write.
  TempFolder _folder;

 public:
  Drive::Driver player;
  Drive::Commands commands;

  /// From the menu to a random search, opened from the lobby's start view.
  void SearchARandomOpponent() {
    player.TapWhenReady("DuelsButton");
    player.Until("DuelsLobbyView");
    player.TapWhenReady("StartButton");
    player.TapWhenReady("RandomButton");
  }
};

}  // namespace Brackenhold::Duels
