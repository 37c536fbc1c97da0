// One entry of a board in the samples: the player's name, rank and score, on a face that the player's own row tints.
#pragma once

#include "backend/leaderboard/leaderboard_models.h"
#include "engine/scene/component.h"
#include "engine/ui/label.h"

namespace Brackenhold::Pelm::Leaderboard::Demo {

class LeaderboardRow final : public Component {
 public:
  struct Wiring {
    Label& nameText;
    Label& rankText;
    Label& scoreText;
  };

  explicit LeaderboardRow(const Wiring& wiring) : _wiring(wiring) {}

  void SetData(const UserScore& userScore);
  /// Tints the row's first image yellow for the player's own entry; others keep the template's colour.
  void SetPlayer(bool isPlayer);

 private:
  Wiring _wiring;
};

LeaderboardRow& BuildLeaderboardRow(Node& parent);

}  // namespace Brackenhold::Pelm::Leaderboard::Demo
