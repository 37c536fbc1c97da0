#include "cloud_save/snapshot/snapshot_compaction.h"

#include <algorithm>
#include <vector>

#include "cloud_save/snapshot/cloud_player_info.h"
#include "engine/core/json.h"
#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"
#include "game/records/game_mode.h"

namespace Brackenhold::CloudSave {
namespace {

std::string KindOf(int mode, int result, int guesses) { return fmt::format("{}|{}|{}", mode, result, guesses); }

std::vector<std::string> SplitOnBar(std::string_view text) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    const size_t bar = text.find('|', start);
    parts.emplace_back(text.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

bool IsEmptyList(const Json* value) { return !value || value->IsNull() || (value->IsArray() && value->Size() == 0); }
bool IsTrue(const Json* value) { return value && value->AsBool().value_or(false); }

/// A board that was never started, with nothing on it.
bool IsBlankBoard(const Json& board) {
  return board.IsObject() && IsEmptyList(board.Find("guesses")) && IsEmptyList(board.Find("removedLetters")) &&
         IsEmptyList(board.Find("revealedLetters")) && !IsTrue(board.Find("isLevelStartedBefore")) &&
         !IsTrue(board.Find("hasExtraGuess")) && board["maxAttempts"].AsInt().value_or(0) == -1;
}

Json WithoutDefaults(const Json& object) {
  Json kept = Json::Object();
  for (const auto& [name, value] : object.Members()) {
    if (value.IsNull() || value == Json(false) || (value.IsInteger() && value == 0)) continue;
    kept.Set(name, value);
  }
  return kept;
}

}  // namespace

CompactStats ReadCompactStats(std::string_view statsText, std::int64_t nowTicks) {
  CompactStats compact;
  if (!statsText.empty()) compact.statsJson = std::string(statsText);
  std::optional<Json> stats = Json::TryParse(statsText);
  if (!stats || !stats->IsObject()) return compact;

  const std::int64_t today = nowTicks / kTicksPerDay;
  std::map<std::string, int> games, days;
  for (const Json& game : (*stats)[CloudPlayerInfo::GameRecordsField].Items()) {
    if (!game.IsObject()) continue;
    const Json& guesses = game["guesses"];
    const std::string kind = KindOf(game["mode"].AsInt().value_or(0), game["result"].AsInt().value_or(0),
                                    guesses.IsArray() ? static_cast<int>(guesses.Size()) : 0);
    ++games[kind];
    const Json* completed = game.Find("completedAtUtcTicks");
    const std::optional<std::int64_t> ticks = completed ? Text::ParseInt64(completed->ToString()) : std::nullopt;
    if (ticks && *ticks > 0 && *ticks / kTicksPerDay >= today - (CloudPlayerInfo::RecentGameDays - 1) &&
        *ticks <= nowTicks) {
      ++days[fmt::format("{}|{}", kind, *ticks / kTicksPerDay)];
    }
  }
  stats->Remove(CloudPlayerInfo::GameRecordsField);
  compact.statsJson = stats->Dump();
  if (!games.empty()) compact.statsGames = std::move(games);
  if (!days.empty()) compact.recentGameDays = std::move(days);
  return compact;
}

std::string CompactDailyChallenge(std::string_view text) {
  std::optional<Json> progress = Json::TryParse(text);
  if (!progress || !progress->IsObject() || !(*progress)["days"].IsArray()) return std::string(text);

  Json days = Json::Array();
  for (const Json& day : (*progress)["days"].Items()) {
    if (!day.IsObject()) continue;
    Json kept = day;
    for (const char* board : {"normalSave", "plusSave"}) {
      if (IsBlankBoard(kept[board])) kept.Set(board, nullptr);
    }
    const bool recordsSomething = IsTrue(kept.Find("normalCompleted")) || IsTrue(kept.Find("plusCompleted")) ||
                                  IsTrue(kept.Find("normalFreePlayUsed")) || IsTrue(kept.Find("plusFreePlayUsed")) ||
                                  kept["normalSave"].IsObject() || kept["plusSave"].IsObject();
    if (recordsSomething) days.Push(WithoutDefaults(kept));
  }
  progress->Set("days", std::move(days));
  if (const Json* collectibles = progress->Find("monthlyCollectibles"); collectibles && collectibles->IsArray()) {
    Json thinned = Json::Array();
    for (const Json& collectible : collectibles->Items()) {
      thinned.Push(collectible.IsObject() ? WithoutDefaults(collectible) : collectible);
    }
    progress->Set("monthlyCollectibles", std::move(thinned));
  }
  return progress->Dump();
}

namespace {

/// The kind of a game count, when it is one a restore can rebuild.
struct GameKind {
  int mode = 0;
  int result = 0;
  int guesses = 0;
};

std::optional<GameKind> ReadKind(const std::string& key, int count) {
  const std::vector<std::string> parts = SplitOnBar(key);
  std::optional<int> mode, result, guesses;
  if (parts.size() == 3) {
    mode = Text::ParseInt(parts[0]), result = Text::ParseInt(parts[1]), guesses = Text::ParseInt(parts[2]);
  }
  if (!mode || !result || !guesses || *guesses < 0 || count <= 0) {
    MyDebug::LogWarning("[CloudRestore] Ignoring unreadable game count '{}'", key);
    return std::nullopt;
  }
  if (!IsEnumMember(static_cast<Game::Modes>(*mode)) || !IsEnumMember(static_cast<Game::Result>(*result))) {
    MyDebug::LogWarning("[CloudRestore] Ignoring '{}' - no such mode or result", key);
    return std::nullopt;
  }
  if (*guesses > CloudPlayerInfo::MaxGuessesPerGame) {
    MyDebug::LogWarning("[CloudRestore] Ignoring '{}' - {} guesses is not a game", key, *guesses);
    return std::nullopt;
  }
  return GameKind{*mode, *result, *guesses};
}

/// The dated games of a kind, in map order: (day, count).
std::vector<std::pair<std::int64_t, int>> DaysOf(const std::string& kind,
                                                 const std::optional<std::map<std::string, int>>& recentGameDays,
                                                 std::int64_t today) {
  std::vector<std::pair<std::int64_t, int>> days;
  if (!recentGameDays) return days;
  const std::string prefix = kind + "|";
  for (auto entry = recentGameDays->lower_bound(prefix);
       entry != recentGameDays->end() && entry->first.starts_with(prefix); ++entry) {
    if (entry->second < 1 || SplitOnBar(entry->first).size() != 4) continue;
    const std::optional<std::int64_t> day = Text::ParseInt64(std::string_view(entry->first).substr(prefix.size()));
    if (!day || *day < today - (CloudPlayerInfo::RecentGameDays - 1) || *day > today) continue;
    days.emplace_back(*day, entry->second);
  }
  return days;
}

}  // namespace

std::string RebuildGames(const std::map<std::string, int>& statsGames,
                         const std::optional<std::map<std::string, int>>& recentGameDays, std::int64_t nowTicks) {
  const std::int64_t today = nowTicks / kTicksPerDay;
  std::string games = "[";
  int total = 0;
  const auto append = [&](const std::string& record, std::string_view ending) {
    if (total > 0) games += ',';
    games += record;
    games += ending;
    ++total;
  };
  for (const auto& [key, claimed] : statsGames) {
    const std::optional<GameKind> kind = ReadKind(key, claimed);
    if (!kind) continue;
    const int room = CloudPlayerInfo::MaxRebuiltGames - total;
    if (room <= 0) {
      MyDebug::LogWarning("[CloudRestore] Stopping at {} games - the payload claims more than an account can hold",
                          CloudPlayerInfo::MaxRebuiltGames);
      break;
    }
    int count = claimed;
    if (count > room) {
      MyDebug::LogWarning("[CloudRestore] Trimming '{}' from {} to {}", key, count, room);
      count = room;
    }
    std::string guesses;
    for (int guess = 0; guess < kind->guesses; ++guess) guesses += guess == 0 ? "\"\"" : ",\"\"";
    const std::string record =
        fmt::format(R"({{"mode":{},"word":"","guesses":[{}],"result":{})", kind->mode, guesses, kind->result);
    for (const auto& [day, onDay] : DaysOf(key, recentGameDays, today)) {
      for (int copy = 0; copy < onDay && count > 0; ++copy, --count) {
        append(record, fmt::format(R"(,"completedAtUtcTicks":{}}})", day * kTicksPerDay));
      }
    }
    for (; count > 0; --count) append(record, "}");
  }
  return games + "]";
}

}  // namespace Brackenhold::CloudSave
