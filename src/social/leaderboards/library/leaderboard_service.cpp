/*
 * Puts the backend's leaderboard client behind callbacks. A board call first checks that the
 * client is ready, then starts Fetch or Report as a detached coroutine, which awaits the client,
 * converts rows with ToPlayerModel and hands the outcome to the callbacks. DeleteScore differs: it
 * returns a task, so its errors reach whoever awaits it.
 */
#include "social/leaderboards/library/leaderboard_service.h"

#include <algorithm>

#include "backend/core/errors/failures.h"
#include "backend/core/pelm_services.h"
#include "backend/leaderboard/leaderboard.h"
#include "engine/core/text.h"
#include "foundation/logging/my_debug.h"

namespace Brackenhold::Social::Leaderboards::Library {
namespace {

namespace Client = Pelm::Leaderboard::Leaderboard;

// Counted in UTF-16 units, not in bytes or visible characters.
constexpr std::size_t kMaxNameLength = 20;

// Returns true in every case, so that callers can chain it after the readiness test and leave in
// one line. The failure callback runs before the board call returns.
bool NotReady(const OnFailed& onFailed) {
  MyDebug::Verbose("Leaderboard service is not initialized");
  if (onFailed) onFailed(LeaderboardException::NotInitialized);
  return true;
}

// Parameters are taken by value because the coroutine goes on after its caller has returned.
Task<> Fetch(std::string leaderboardID, bool relative, OnBoard onSuccess, OnFailed onFailed) {
  const Task<Pelm::Leaderboard::LeaderboardResponse> fetch =
      Client::FetchLeaderboardAsync(leaderboardID, LeaderboardService::RangeLimit, relative);
  // Waits for the fetch to end; the result may be read only past this check.
  if (co_await Pelm::Core::FailureOf(fetch)) {
    if (onFailed) onFailed(LeaderboardException::Unknown);
    co_return;
  }
  const Pelm::Leaderboard::LeaderboardResponse& page = fetch.Result();
  LeaderboardModel model{.players = std::vector<PlayerModel>(), .nextReset = page.next_reset};
  // An answer without a list gives an empty list, not a failure, so the caller decides what an
  // empty page means.
  if (page.user_scores) {
    for (const auto& row : *page.user_scores) model.players->push_back(PelmLeaderboardService::ToPlayerModel(row));
  }
  if (onSuccess) onSuccess(model);
}

Task<> Report(Task<Pelm::Leaderboard::UserScore> report, OnRow onSuccess, OnFailed onFailed) {
  if (!co_await Pelm::Core::FailureOf(report)) {
    try {
      if (onSuccess) onSuccess(PelmLeaderboardService::ToPlayerModel(report.Result()));
      // Leaves here so that a report that went well does not fall through to the failure callback
      // below.
      co_return;
    } catch (const std::exception& error) {
      MyDebug::LogWarning("[Leaderboard] A report's answer failed its caller: {}", error.what());
    }
  }
  if (onFailed) onFailed(LeaderboardException::Unknown);
}

}  // namespace

std::string LeaderboardService::NormalizeName(std::string_view name) {
  // Marks are removed before the cut, so they do not use up the length: "A-n_n" becomes "Ann", and
  // 20 letters with 5 marks between them keep all 20 letters.
  std::u16string kept = Text::ToUtf16(name);
  std::erase_if(kept, [](char16_t unit) { return SpecialChars.find(unit) != std::u16string_view::npos; });
  if (kept.size() > kMaxNameLength) kept.resize(kMaxNameLength);
  return Text::ToUtf8(kept);
}

// The backend's uuid becomes the player id, which is what lets the caching providers find the
// player's own row by comparing it with their user record.
PlayerModel PelmLeaderboardService::ToPlayerModel(const Pelm::Leaderboard::UserScore& score) {
  return {.playerId = score.uuid,
          .rank = static_cast<int>(static_cast<std::uint32_t>(score.rank)),
          .name = score.name,
          .scientificScore = score.score_scientific,
          .avatarUrl = score.avatar_asset};
}

bool PelmLeaderboardService::IsInitialized() const { return Client::Ready(); }

// The start is not awaited; IsInitialized tells when board calls can go through.
void PelmLeaderboardService::Initialize() { Pelm::Core::PelmServices::InitializeAsync(); }

void PelmLeaderboardService::GetLeaderboard(std::string leaderboardID, OnBoard onSuccess, OnFailed onFailed) {
  if (!IsInitialized() && NotReady(onFailed)) return;
  // Nobody awaits the task, so the callbacks are the only way the outcome gets out.
  Fetch(std::move(leaderboardID), false, std::move(onSuccess), std::move(onFailed)).Forget();
}

void PelmLeaderboardService::GetRelativeLeaderboard(std::string leaderboardID, OnBoard onSuccess, OnFailed onFailed) {
  if (!IsInitialized() && NotReady(onFailed)) return;
  Fetch(std::move(leaderboardID), true, std::move(onSuccess), std::move(onFailed)).Forget();
}

void PelmLeaderboardService::UpdateScore(std::string leaderboardID, double score, OnRow onSuccess, OnFailed onFailed,
                                         bool /*force*/) {
  if (!IsInitialized() && NotReady(onFailed)) return;
  Report(Client::ReportScore(score, std::move(leaderboardID)), std::move(onSuccess), std::move(onFailed)).Forget();
}

void PelmLeaderboardService::UpdateScore(std::string leaderboardID, std::string scoreInFullString, OnRow onSuccess,
                                         OnFailed onFailed) {
  if (!IsInitialized() && NotReady(onFailed)) return;
  Report(Client::ReportScore(std::move(scoreInFullString), std::move(leaderboardID)), std::move(onSuccess),
         std::move(onFailed))
      .Forget();
}

// Has neither a readiness test nor callbacks; an error from the client passes through the await to
// the caller.
Task<> PelmLeaderboardService::DeleteScore(std::string leaderboardID) {
  co_await Client::DeleteScore(std::move(leaderboardID));
}

}  // namespace Brackenhold::Social::Leaderboards::Library
