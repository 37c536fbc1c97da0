/*
 * Writes the statistics as one JSON object, joining the cached text of the games to a freshly
 * encoded summary.
 */
#include "game/statistics/stats_data_variable.h"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace Brackenhold::Game {

std::string StatsDataVariable::SerializeSavedValue(const StatsSaveDataModel& stats) {
  EncodeGames(stats.GameRecords);
  const std::string summary = ToJsonText<StatsSummary>(stats, kLightJson);
  // Drops the summary's opening brace, so that its members carry on the object that GameRecords
  // opens.
  const std::string_view summaryMembers = std::string_view(summary).substr(1);
  return fmt::format(R"({{"GameRecords":[{}],{})", _gamesJson, summaryMembers);
}

void StatsDataVariable::EncodeGames(const std::vector<GameRecord>& games) {
  // Keeps the entries up to the first difference. If the last of three games is removed, the text
  // is cut back to the end of the second.
  auto [stale, game] = std::ranges::mismatch(_encoded, games, {}, &EncodedGame::game);
  _encoded.erase(stale, _encoded.end());
  _gamesJson.resize(_encoded.empty() ? 0 : _encoded.back().end);
  for (; game != games.end(); ++game) {
    if (!_encoded.empty()) _gamesJson += ',';
    _gamesJson += ToJsonText(*game, kLightJson);
    _encoded.push_back({*game, _gamesJson.size()});
  }
}

}  // namespace Brackenhold::Game
