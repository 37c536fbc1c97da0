// The backend's boards: report the player's score, delete it, and fetch a page. Every failure is a `PelmException`,
// apart from an unreadable answer, which fails with the JSON reader's own error.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "backend/leaderboard/leaderboard_models.h"
#include "engine/core/cancellation.h"
#include "engine/core/json_tree.h"
#include "engine/core/task.h"

namespace Brackenhold::Pelm::Leaderboard::Leaderboard {

std::string LeaderboardV2BaseUrl();
std::string ReportScoreUrl();
std::string LeaderboardV3BaseUrl();
std::string FetchLeaderboardUrl();

bool Ready();

Task<UserScore> ReportScore(double score, std::string leaderboardId, CancellationToken cancellationToken = {});
/// A text that reads as a number is sent as that number; any other text travels as it is, as a JSON string.
Task<UserScore> ReportScore(std::string score, std::string leaderboardId, CancellationToken cancellationToken = {});
/// The body as the caller gives it; it holds "score" and "leaderboard_identifier".
Task<UserScore> ReportScore(Json payload, CancellationToken cancellationToken = {});

/// Succeeds on 204, and on 404, when there was no score to delete.
Task<> DeleteScore(std::string leaderboardId, CancellationToken cancellationToken = {});

/// Keeps the answer's text under `LeaderboardPrefs::CacheKey`.
Task<LeaderboardResponse> FetchLeaderboardAsync(std::string leaderboardId, int count, bool relative,
                                                CancellationToken cancellationToken = {},
                                                std::optional<std::string> iteration = std::nullopt);

}  // namespace Brackenhold::Pelm::Leaderboard::Leaderboard
