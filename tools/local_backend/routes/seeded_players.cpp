// Other players to meet: the one seeder of friends and boards, with names as players write them (Persian, with
// digits, Latin), for most the public profile that they would have published, and a score on every board.

#include <fmt/format.h>

#include <array>

#include "engine/core/text.h"
#include "local_backend/players.h"
#include "local_backend/route_group.h"

namespace Brackenhold::LocalBackend {

// Fills the database with made-up players through the one command "seed-players". SeedPlayers
// creates each player, gives them a name and an avatar, stores a made-up profile for four in five
// and then calls SeedBoardScores. Names, avatars and profile figures follow from a running index
// rather than from chance, so the same index gives the same figures.
void SeedBoardScores(const Context& context, const std::string& player, int standing, int count);

namespace {

constexpr int kMostSeeded = 5000;

constexpr std::array<std::string_view, 16> kNames = {
    "علی",   "مینا", "سارا ۲۱", "رضا",        "Reza 7", "نیلوفر", "Sam",       "امید 99",
    "پریسا", "Kian", "مهسا",    "Leila 1990", "حسین",   "Nora",   "بهار ۱۴۰۳", "Dariush",
};
constexpr std::array<std::string_view, 12> kAvatars = {"lion", "fox",    "owl",  "cat",     "panda", "rabbit",
                                                       "bear", "turtle", "deer", "peacock", "fish",  "camel"};

/// What a player of this standing would have published of themselves.
Json PublicProfile(const Json& player, int index) {
  // Multiplying by 37 before the remainder scatters neighbours over 3 to 402 wins: index 1 gets 40
  // and index 2 gets 77.
  const int wins = 3 + (index * 37) % 400;
  const int level = 1 + (index * 7) % 50;
  Json distribution = Json::Array();
  // The weights (7 - guesses) * guesses are 6, 10, 12, 12, 10 and 6, which add up to 56, so the
  // bars share out the wins. Rounding down may lose up to five: 40 wins give 4, 7, 8, 8, 7 and 4,
  // or 38.
  for (int guesses = 1; guesses <= 6; ++guesses) distribution.Push((wins * (7 - guesses) * guesses) / 56);
  return Json::Object({{"playerId", player["uuid"]},
                       {"publicId", player["public_id"]},
                       {"name", player["name"]},
                       {"avatarUrl", player["avatar_asset"]},
                       {"level", level},
                       {"marathonRank", 0},
                       {"leaderboardScore", Json()},
                       {"totalWins", wins},
                       {"winRate", static_cast<double>(50 + index % 50)},
                       {"bestStreak", 1 + index % 30},
                       {"totalCups", index % 12},
                       {"dailyChallengeDaysCompleted", index % 40},
                       {"earnedBadgeCount", index % 9},
                       {"averageGuesses", 3.5},
                       {"journeyLevel", 1 + (index * 13) % 300},
                       {"guessDistribution", distribution},
                       {"weeklyLeaderboardRankRecords", Json::Array()},
                       {"bestWeeklyLeaderboardRank", 0}});
}

std::string SeedPlayers(const Context& context, const std::vector<std::string>& arguments) {
  const std::optional<int> count = Text::ParseInt(arguments[0]);
  if (!count || *count < 1 || *count > kMostSeeded) {
    throw Refusal(400, "INVALID", fmt::format("Seed 1 to {} players", kMostSeeded));
  }
  // The index goes on from the players in the table, of whatever origin, so that a second call
  // does not repeat the plain names.
  const int already = static_cast<int>(context.db.Row("SELECT COUNT(*) AS n FROM players")["n"].AsInt64().value_or(0));
  std::string lines;
  for (int made = 0; made < *count; ++made) {
    const int index = already + made;
    const std::string uuid = Players::Create(context);
    // Index 3 gets the fourth name as it stands; from 16 on the index is added, so 20 gives the
    // fifth name with " 20" after it.
    const std::string name = fmt::format("{}{}", kNames[index % kNames.size()],
                                         index < static_cast<int>(kNames.size()) ? "" : fmt::format(" {}", index));
    context.db.Execute("UPDATE players SET name = ?, avatar_asset = ? WHERE uuid = ?",
                       {name, kAvatars[index % kAvatars.size()], uuid});
    // Read back for the public id, and after the update, so that the profile carries the new name.
    const Json player =
        context.db.Row("SELECT uuid, public_id, name, avatar_asset FROM players WHERE uuid = ?", {uuid});
    // One in five never published.
    if (index % 5 != 4) {
      context.db.Execute("INSERT OR REPLACE INTO saves VALUES (?, 'PublicProfile', ?, 1)",
                         {uuid, PublicProfile(player, index).Dump()});
    }
    // The standing counts within this call, from 0 to count - 1, unlike the index.
    SeedBoardScores(context, uuid, made, *count);
    lines += Json::Object({{"uuid", uuid}, {"public_id", player["public_id"]}, {"name", name}}).Dump() + "\n";
  }
  return lines;
}

}  // namespace

RouteGroup SeededPlayerRoutes() {
  return {
      .commands = {{"seed-players",
                    "Make COUNT other players with names and avatars, most with a published profile, and print them",
                    {"count"},
                    SeedPlayers}}};
}

}  // namespace Brackenhold::LocalBackend
