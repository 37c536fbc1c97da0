// The variable that holds and stores the statistics. Only the statistics manager writes it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/variables/saved_variable.h"
#include "game/statistics/stats_save_data_model.h"

namespace Brackenhold::Game {

/// It remembers the JSON of the games that it last wrote, so that a save encodes only the new ones.
class StatsDataVariable final : public SavedVariable<StatsSaveDataModel> {
 public:
  StatsDataVariable() : SavedVariable("Stats_Data") {}

 private:
  struct EncodedGame {
    GameRecord game;
    /// Where its JSON ends in `_gamesJson`.
    std::size_t end = 0;
  };

  std::string SerializeSavedValue(const StatsSaveDataModel& stats) override;
  void EncodeGames(const std::vector<GameRecord>& games);

  std::vector<EncodedGame> _encoded;
  /// The games' objects with commas between them.
  std::string _gamesJson;
};

inline PerRun<StatsDataVariable> statsVariable;

}  // namespace Brackenhold::Game
