// Builds the player's own public profile from the game's records.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "backend/leaderboard/scientific_score.h"
#include "cloud_save/public_profile/public_profile_model.h"

namespace Brackenhold::CloudSave::PublicProfile {

/// The name and picture that the player chose.
struct OwnProfile {
  std::string name;
  std::string avatarUrl;
};

/// The player's own row of the all-time board, as last stored.
struct OwnBoardRow {
  std::string name;
  std::string avatarUrl;
  int rank = 0;
  std::optional<Pelm::Leaderboard::ScientificScore> score;
};

class PublicProfileDataProvider {
 public:
  struct Wiring {
    /// None while the player has no profile.
    std::function<std::optional<OwnProfile>()> playerProfile;
    std::function<OwnBoardRow()> boardRow;
  };

  explicit PublicProfileDataProvider(Wiring wiring) : _wiring(std::move(wiring)) {}

  /// None while the statistics are not there yet.
  std::optional<PublicProfileModel> BuildPublicProfile() const;

 private:
  Wiring _wiring;
};

}  // namespace Brackenhold::CloudSave::PublicProfile
