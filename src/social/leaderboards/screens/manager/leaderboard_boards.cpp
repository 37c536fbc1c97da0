/*
 * Fetches the board of a given type and turns the service rows into a LeaderboardModel with the
 * player's own row. FetchRequestedLeaderboard picks the route; the usual path is Capture, a report
 * of the player's score, the fetch, CreateLeaderboardModel and then Deliver. The later steps run
 * in callbacks guarded by _context.host but holding a bare this, so this object must live as long
 * as the host. Deliver hands the model to the history and the caller; putting it in the shared
 * leaderboardVariable is left to Publish.
 */
#include "social/leaderboards/screens/manager/leaderboard_boards.h"

#include <algorithm>

#include "backend/core/pelm_services.h"
#include "game/content/content_manager.h"
#include "social/leaderboards/library/additional_leaderboard_service.h"
#include "social/leaderboards/library/leaderboard_prefs.h"
#include "social/leaderboards/library/leaderboard_service_provider.h"
#include "social/leaderboards/library/weekly_leaderboard_prefs.h"
#include "social/leaderboards/library/weekly_leaderboard_service_provider.h"
#include "social/leaderboards/screens/manager/friends_leaderboard_service.h"
#include "social/leaderboards/screens/manager/guarded.h"

namespace Brackenhold::Social::Leaderboards {
namespace {

namespace AllTime = Library::LeaderboardServiceProvider;
namespace Weekly = Library::WeeklyLeaderboardServiceProvider;
namespace Additional = Library::AdditionalLeaderboardService;
using Library::LeaderboardException;
using Library::PlayerModel;

const Pelm::Config::LeaderboardConfig& Config() { return Pelm::Config::LeaderboardConfigPrefs::CurrentInstance(); }

}  // namespace

// Only invalid_argument counts as locked; another exception passes through to the caller.
bool LeaderboardBoards::IsMarathonAvailable() {
  try {
    return Game::ContentManager::IsContentUnlocked(Game::ContentName::MarathonMode);
  } catch (const std::invalid_argument&) {
    // The unlocked features' record that cannot be read is set aside when the content starts; until then, locked.
    return false;
  }
}

// Unknown and NotInitialized both take the default, so a caller cannot tell them apart by the
// string.
std::string LeaderboardBoards::ConvertLeaderboardException(LeaderboardException error, LeaderboardType type) {
  switch (error) {
    case LeaderboardException::ZeroScore:
      return type == LeaderboardType::Weekly ? "Msg/PlayerXpZero" : "Msg/PlayerScoreIsZero";
    case LeaderboardException::NoPlayers: return "Msg/LeaderboardHasNotPlayerYet";
    default: return "Msg/LeaderboardUnavailable";
  }
}

LeaderboardModel LeaderboardBoards::CreateLeaderboardModel(const std::vector<PlayerModel>& rows,
                                                           const PlayerModel& currentPlayer, LeaderboardType type,
                                                           bool withPrizes) const {
  // Without withPrizes, or with no reward tiers configured, each prize is 0 and the config is not
  // asked for amounts.
  const bool prizes =
      withPrizes && Config().weeklySettings.rewardTiers && !Config().weeklySettings.rewardTiers->empty();
  auto prizeOf = [prizes](int rank) { return prizes ? Config().GetGemRewardAmountForRank(rank) : 0; };

  LeaderboardModel model;
  model.leaderboardType = type;
  model.players.reserve(rows.size());
  for (const PlayerModel& row : rows) {
    model.players.emplace_back(row, _context.AvatarOf(row.avatarUrl), prizeOf(row.rank));
  }
  // The own row keeps the id, rank and score of currentPlayer but takes its name and avatar from
  // the local look. The same player's entry in players keeps what the service sent, so the two can
  // differ.
  const PlayerLook own = _context.OwnLook();
  PlayerModel player = currentPlayer;
  player.name = own.name;
  player.avatarUrl = own.avatarUrl;
  model.player = LeaderboardProfileModel(player, own.avatar, prizeOf(player.rank));
  // Must follow the assignment of model.player, whose rank selects playerSegment.
  if (type == LeaderboardType::Weekly) PopulateWeeklySegments(model);
  return model;
}

// Clears both results first, so it can run again on the same model. Groups hold copies of the
// rows, and a segment that matches none still gets an empty group. A row whose rank lies in no
// segment stays in players only.
void LeaderboardBoards::PopulateWeeklySegments(LeaderboardModel& model) {
  model.segments.clear();
  model.playerSegment.reset();
  const std::vector<LeaderboardSegment> segments = Config().weeklySettings.GetValidSegments();
  for (const LeaderboardSegment& segment : segments) {
    LeaderboardSegmentGroup& group = model.segments.emplace_back(LeaderboardSegmentGroup{segment, {}});
    std::ranges::copy_if(model.players, std::back_inserter(group.players),
                         [&segment](const LeaderboardProfileModel& row) { return segment.ContainsRank(row.rank); });
    // A stable sort, so rows that share a rank keep the order of the page.
    std::ranges::stable_sort(group.players, {}, &LeaderboardProfileModel::rank);
  }
  const int rank = model.player ? model.player->rank : 0;
  // If segments overlap, a row is copied into each group that contains its rank, but the player
  // gets only the first matching segment. Without a player the rank tested is 0.
  for (const LeaderboardSegment& segment : segments) {
    if (!segment.ContainsRank(rank)) continue;
    model.playerSegment = segment.segmentName;
    break;
  }
}

// Passes on the board that leaderboardVariable holds at this moment, so the fetch routes call it
// before they report or fetch.
void LeaderboardBoards::Capture(LeaderboardType type) {
  if (_context.history) _context.history->CaptureBeforeUpdate(type, &_context.leaderboardVariable.Value());
}

// The history is updated before the callback, so onSuccess can already rely on the new snapshot
// having been handed over.
void LeaderboardBoards::Deliver(const LeaderboardModel& model, const OnLeaderboardFetched& onSuccess) {
  if (_context.history) _context.history->UpdateCurrentSnapshot(model.leaderboardType, model);
  if (onSuccess) onSuccess(model);
}

void LeaderboardBoards::Publish(const LeaderboardModel& model) { _context.leaderboardVariable.SetValue(model); }

// onSuccess is called without a check, so it must not be empty; FetchRequestedLeaderboard passes a
// lambda that leaves the check to Deliver.
void LeaderboardBoards::FetchWeekly(bool relative, std::function<void(const LeaderboardModel&)> onSuccess,
                                    Library::OnFailed onFailed) {
  Weekly::GetLeaderboard(std::string(LeaderboardBoardIds::Weekly), relative,
                         Guarded<const Library::LeaderboardModel&>(
                             &_context.host,
                             [this, onSuccess](const Library::LeaderboardModel& page) {
                               // A page without players counts as a success with no rows. The
                               // player's own row is read when the answer arrives, not when the
                               // request is made.
                               onSuccess(CreateLeaderboardModel(page.players.value_or(std::vector<PlayerModel>()),
                                                                Library::WeeklyLeaderboardPrefs::CurrentWeeklyPlayer(),
                                                                LeaderboardType::Weekly, true));
                             }),
                         std::move(onFailed));
}

void LeaderboardBoards::FetchMarathon(LeaderboardType type, bool relative,
                                      std::function<void(const LeaderboardModel&)> onSuccess,
                                      Library::OnFailed onFailed) {
  // One callback serves both variants below, which differ only in the provider call. Prizes are
  // off, so marathon rows carry 0.
  auto answered = Guarded<const std::vector<PlayerModel>&>(
      &_context.host, [this, type, onSuccess](const std::vector<PlayerModel>& rows) {
        onSuccess(CreateLeaderboardModel(rows, Library::LeaderboardPrefs::CurrentPlayer(), type, false));
      });
  if (relative) {
    AllTime::GetRelativeLeaderboard(std::string(LeaderboardBoardIds::Global), answered, std::move(onFailed));
  } else {
    AllTime::GetLeaderboard(std::string(LeaderboardBoardIds::Global), answered, std::move(onFailed));
  }
}

void LeaderboardBoards::FetchRequestedLeaderboard(LeaderboardType type, OnLeaderboardFetched onSuccess,
                                                  OnLeaderboardFailed onFailed) {
  const LeaderboardCategory category = LeaderboardSelection::Category(type);
  // Holds its own copy of onFailed, because the branches below move the original. It is called
  // directly for failures found during this call, while failGuarded serves those that arrive
  // later.
  auto fail = [type, onFailed](LeaderboardException error) {
    if (onFailed) onFailed(ConvertLeaderboardException(error, type));
  };
  auto failGuarded = Guarded<LeaderboardException>(&_context.host, fail);
  // Tested before the categories, because a friends type also has a category such as Weekly or
  // Marathon and would otherwise be fetched as the general board.
  if (LeaderboardSelection::IsFriends(type))
    return FetchFriendsLeaderboard(type, std::move(onSuccess), std::move(onFailed));
  if (category != LeaderboardCategory::Weekly && category != LeaderboardCategory::Marathon) {
    return FetchAdditional(type, std::move(onSuccess), std::move(onFailed));
  }
  // Runs before the two availability checks below, so a call that they turn away has captured as
  // well.
  Capture(type);
  if (type == LeaderboardType::Weekly) {
    // The weekly provider answers nothing while the board is off.
    if (!Weekly::WeeklySettings().isEnabled) return fail(LeaderboardException::Unknown);
    // The fetch starts from the report's success callback. A failed report therefore ends in
    // onFailed without a board, unlike on the friends route.
    _reports.ReportWeekly(
        Guarded<>(&_context.host,
                  [this, onSuccess, failGuarded] {
                    FetchWeekly(
                        Weekly::WeeklySettings().IsRelative(),
                        [this, onSuccess](const LeaderboardModel& model) { Deliver(model, onSuccess); }, failGuarded);
                  }),
        failGuarded);
    return;
  }
  // A locked marathon is reported as a zero score, so the caller gets "Msg/PlayerScoreIsZero" and
  // not the text for an unavailable board.
  if (!IsMarathonAvailable()) return fail(LeaderboardException::ZeroScore);
  _reports.ReportGlobal(Guarded<>(&_context.host,
                                  [this, type, onSuccess, failGuarded] {
                                    FetchMarathon(
                                        type, LeaderboardSelection::IsRelative(type),
                                        [this, onSuccess](const LeaderboardModel& model) { Deliver(model, onSuccess); },
                                        failGuarded);
                                  }),
                        failGuarded);
}

void LeaderboardBoards::FetchAdditional(LeaderboardType type, OnLeaderboardFetched onSuccess,
                                        OnLeaderboardFailed onFailed) {
  const LeaderboardCategory category = LeaderboardSelection::Category(type);
  const std::string id = _context.ids.AdditionalLeaderboardId(category);
  auto failGuarded = Guarded<LeaderboardException>(&_context.host, [type, onFailed](LeaderboardException error) {
    if (onFailed) onFailed(ConvertLeaderboardException(error, type));
  });
  Capture(type);
  // Kept as a plain lambda and guarded only where it is handed to the report. The answer brings
  // the own row along with the page, so no stored player is read here.
  auto fetch = [this, id, type, onSuccess, failGuarded] {
    Additional::Get(id, LeaderboardSelection::IsRelative(type),
                    Guarded<const std::vector<PlayerModel>&, const PlayerModel&>(
                        &_context.host,
                        [this, type, onSuccess](const std::vector<PlayerModel>& rows, const PlayerModel& own) {
                          Deliver(CreateLeaderboardModel(rows, own, type, false), onSuccess);
                        }),
                    failGuarded);
  };
  // A failed report skips the fetch; failGuarded is given to both stages, so either one can end
  // the call.
  _reports.ReportAdditionalScore(category, Guarded<>(&_context.host, fetch), failGuarded);
}

// The score is reported first, and the board fetched whether or not that worked.
void LeaderboardBoards::FetchFriendsLeaderboard(LeaderboardType type, OnLeaderboardFetched onSuccess,
                                                OnLeaderboardFailed onFailed) {
  const LeaderboardCategory category = LeaderboardSelection::Category(type);
  auto failGuarded = Guarded<LeaderboardException>(&_context.host, [type, onFailed](LeaderboardException error) {
    if (onFailed) onFailed(ConvertLeaderboardException(error, type));
  });
  // Checked before Capture, so a locked marathon leaves the history untouched on this route.
  if (category == LeaderboardCategory::Marathon && !IsMarathonAvailable()) {
    return failGuarded(LeaderboardException::ZeroScore);
  }
  Capture(type);
  const std::string id = _context.ids.FriendsLeaderboardId(category);
  auto fetch = Guarded<>(&_context.host, [this, id, type, onSuccess, failGuarded] {
    FriendsLeaderboardService::Get(id,
                                   Guarded<const std::vector<PlayerModel>&>(
                                       &_context.host,
                                       [this, type, onSuccess](const std::vector<PlayerModel>& rows) {
                                         const std::string& ownId = Pelm::Core::PelmServices::UserInfo().uuid;
                                         // Starts as a bare id with rank 0 and no score, which is
                                         // what the model shows when the page lacks the player. If
                                         // the page lists the player at rank 12, that whole row
                                         // replaces it.
                                         PlayerModel own{.playerId = ownId};
                                         const auto found = std::ranges::find(rows, ownId, &PlayerModel::playerId);
                                         if (found != rows.end()) own = *found;
                                         Deliver(CreateLeaderboardModel(rows, own, type, false), onSuccess);
                                       }),
                                   failGuarded);
  });
  // Drops the report's error and runs the same guarded fetch, so the caller sees only failures of
  // the board itself.
  auto anyway = [fetch](LeaderboardException) { fetch(); };
  switch (category) {
    case LeaderboardCategory::Marathon: return _reports.ReportGlobal(fetch, anyway);
    case LeaderboardCategory::Weekly:
      // With the weekly board off the report is skipped and the friends page still fetched,
      // whereas FetchRequestedLeaderboard fails for the general weekly board.
      if (!Weekly::WeeklySettings().isEnabled) return fetch();
      return _reports.ReportWeekly(fetch, anyway);
    default: return _reports.ReportAdditionalScore(category, fetch, anyway);
  }
}

}  // namespace Brackenhold::Social::Leaderboards
