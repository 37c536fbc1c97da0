/*
 * Turns calls from the duels into analytics events, reducing free text and codes to fixed words on
 * the way. Design events pass through Send and round progress through Progress; both log instead
 * of sending while muted, and both catch standard exceptions from the provider so that they don't
 * reach the caller. Stored lists of ids keep repeated calls for a match or round quiet, and stored
 * counters drive the milestones. The muting check and the clock are called without an emptiness
 * test, so they must hold a function, while an empty event or progression provider just drops the
 * report.
 */
#include "duels/core/duel_analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/core/text.h"
#include "engine/storage/prefs.h"
#include "foundation/analytics/analytics_manager.h"

namespace Brackenhold::Duels::Core::DuelAnalytics {
namespace {

using EventFunc = std::function<void(const CustomFields&, const EventSteps&)>;
using ProgressionFunc = std::function<void(BrackenholdProgressionStatus, const std::string&, const std::string&, int)>;

// The providers, the analytics services by default, for one run.
PerRun<EventFunc> trackEvent{[] {
  return EventFunc(
      [](const CustomFields& fields, const EventSteps& steps) { AnalyticsManager::DesignEvent(fields, steps); });
}};
PerRun<ProgressionFunc> trackProgression{[] {
  return ProgressionFunc([](BrackenholdProgressionStatus status, const std::string& type, const std::string& level,
                            int score) { AnalyticsManager::ProgressionEvent(status, type, level, score); });
}};
PerRun<std::function<bool()>> muted{[] { return std::function<bool()>([] { return false; }); }};
PerRun<std::function<DateTime()>> utcNow{[] { return std::function<DateTime()>([] { return DateTime::UtcNow(); }); }};

template <std::size_t N>
std::string Known(std::string_view value, const std::array<std::string_view, N>& set, std::string_view fallback) {
  // The caller names the fallback, which need not be the first word of the set: an unlisted start
  // mode becomes "join", the last of StartModes.
  return std::string(std::ranges::find(set, value) != set.end() ? value : fallback);
}

void Send(CustomFields fields, EventSteps steps) {
  // Puts the common root in front, so {"Start", "random"} goes out as Duel, Start, random.
  steps.insert(steps.begin(), "Duel");
  if (Muted()()) {
    std::vector<std::string> shown;
    for (const CustomFields::Field& field : fields)
      shown.push_back(fmt::format("{0}={1}", field.name, field.value.ToString()));
    Log::Info("[Duels] Analytics (mock, not sent): {} {}", Text::Join(steps, ":"), Text::Join(shown, ", "));
    return;
  }
  try {
    if (TrackEvent()) TrackEvent()(fields, steps);
  } catch (const std::exception& error) {
    Log::Warning("[Duels] Analytics failed: {}", error.what());
  }
}

void AddMatch(CustomFields& fields, const DuelMatch* match) {
  // Without a match the language, origin and bot fields are absent rather than sent with defaults.
  if (!match) return;
  fields.Set("lang", match->Language == "fa" ? "fa" : "en");
  fields.Set("origin", EnumName(match->Origin));
  fields.Set("bot", static_cast<std::int64_t>(match->OpponentIsBot() ? 1 : 0));
}

std::string LevelType(const DuelMatch* match) {
  // Gives "Duel_fa" or "Duel_en"; a null match and any language but "fa" count as English.
  return std::string("Duel_") + (match && match->Language == "fa" ? "fa" : "en");
}

void Progress(BrackenholdProgressionStatus status, const DuelMatch* match, int round, int score) {
  const std::string type = LevelType(match);
  if (Muted()()) {
    Log::Info("[Duels] Analytics (mock, not sent): progression {} {} {} {}", EnumName(status), type, round, score);
    return;
  }
  try {
    if (TrackProgression()) TrackProgression()(status, type, std::to_string(round), score);
  } catch (const std::exception& error) {
    Log::Warning("[Duels] Analytics failed: {}", error.what());
  }
}

/// Whether the id is new to the list, which then holds it among its last hundred.
bool Remember(std::string_view key, const std::string& id) {
  // The ids are stored as one text joined by "|", so an id must not contain that sign.
  std::vector<std::string> ids = Text::Split(Prefs::GetString(key), "|", {.skipEmpty = true});
  if (std::ranges::find(ids, id) != ids.end()) return false;
  ids.push_back(id);
  // Drops the oldest from the front: at 101 ids the first one goes. A dropped id counts as new if
  // it comes again. Round starts and round ends share one list, so a hundred places hold about
  // fifty finished rounds.
  if (ids.size() > MaxRemembered) ids.erase(ids.begin(), ids.end() - static_cast<std::ptrdiff_t>(MaxRemembered));
  Prefs::SetString(key, Text::Join(ids, "|"));
  return true;
}

DateTime Since() {
  // The first call stores the current time and later calls read it back; text that doesn't parse
  // is replaced by the current time. NoteMatch leaves out matches that ended before this moment.
  if (const std::optional<std::int64_t> ticks = Text::ParseInt64(Prefs::GetString(SinceKey))) {
    return DateTime::FromTicks(*ticks, TimeKind::Utc);
  }
  const DateTime now = UtcNow()();
  Prefs::SetString(SinceKey, std::to_string(now.Ticks()));
  return now;
}

void Count(std::string_view key) { Prefs::SetInt(key, Prefs::GetInt(key) + 1); }

// Several codes fold into one word. StartAnswered compares the word with StartedOutcomes, so
// renaming "new" or "joined" here alone would turn successful starts into failures.
std::string StartOutcome(DuelCode code) {
  switch (code) {
    case DuelCode::Ok: return "joined";
    case DuelCode::Created: return "new";
    case DuelCode::MatchExists: return "exists";
    case DuelCode::NotFound:
    case DuelCode::CodeExpired: return "expired";
    case DuelCode::MaxActive: return "maxActive";
    case DuelCode::MatchFull:
    case DuelCode::SeatsUnavailable: return "full";
    case DuelCode::Offline:
    case DuelCode::NotReady: return "offline";
    default: return "refused";
  }
}

std::string TierName(DuelTier tier) {
  switch (tier) {
    case DuelTier::Medium: return "medium";
    case DuelTier::Hard: return "hard";
    case DuelTier::VeryHard: return "veryHard";
    case DuelTier::Custom: return "custom";
    default: return "easy";
  }
}

std::string PushKind(std::string_view kindName) {
  const std::string_view prefix = "match_";
  // "match_turn" gives "turn"; a name without the prefix gives an empty kind, which ends as
  // "other", as does an unlisted kind.
  const std::string_view kind = kindName.starts_with(prefix) ? kindName.substr(prefix.size()) : std::string_view();
  return Known(kind, PushKinds, "other");
}

std::string EndResult(const DuelMatch& match) {
  // The order decides: a match nobody joined is "unfilled" whatever its status, a result outranks
  // the expired status, and the end reason is read last.
  if (!match.OpponentPlayer()) return "unfilled";
  if (match.HasResult) {
    if (!match.WinnerSeat) return "draw";
    return *match.WinnerSeat == match.MySeat ? "win" : "lose";
  }
  if (match.Status == DuelStatus::Expired) return "expired";
  switch (match.EndReason) {
    case DuelEndReason::Deleted: return "deleted";
    case DuelEndReason::Blocked: return "blocked";
    case DuelEndReason::Expired: return "expired";
    case DuelEndReason::Declined: return "declined";
    case DuelEndReason::Redundant: return "redundant";
    default: return "other";
  }
}

std::int64_t Flag(bool value) { return value ? 1 : 0; }

}  // namespace

std::function<void(const CustomFields&, const EventSteps&)>& TrackEvent() { return *trackEvent; }

std::function<void(BrackenholdProgressionStatus, const std::string&, const std::string&, int)>& TrackProgression() {
  return *trackProgression;
}

std::function<bool()>& Muted() { return *muted; }

std::function<DateTime()>& UtcNow() { return *utcNow; }

void Unlocked(int level) {
  Send({{"level", static_cast<std::int64_t>(level)}}, {"Unlocked"});
  NoteUnlocked(true);
}

void NoteUnlocked(bool unlocked) {
  // Goes one way: false leaves a stored 1 in place, and a repeated true writes nothing.
  if (unlocked && Prefs::GetInt(UnlockedKey) == 0) Prefs::SetInt(UnlockedKey, 1);
}

void HomeTapped(std::string_view state) { Send({{"state", Known(state, HomeStates, "connecting")}}, {"Home"}); }

void LobbyOpened(std::string_view source) { Send({{"source", Known(source, LobbySources, "other")}}, {"Lobby"}); }

void StartBlockedByHearts(std::string_view mode) {
  Send({{"mode", Known(mode, StartModes, "join")}, {"reason", "hearts"}}, {"StartFailed"});
}

void StartAnswered(std::string_view mode, const DuelMatchResult* result) {
  // No answer, or an answer for an account that has since changed, is not reported at all.
  if (!result || result->Code == DuelCode::AccountChanged) return;
  const std::string outcome = StartOutcome(result->Code);
  const std::string known = Known(mode, StartModes, "join");
  CustomFields fields{{"code", EnumName(result->Code)}};
  AddMatch(fields, result->Match ? &*result->Match : nullptr);
  // With mode "random", Created gives "new", sends Duel, Start, random and raises the started
  // counter unless muted. MatchFull gives "full" and sends StartFailed with that reason; "exists"
  // also takes the failure path.
  if (std::ranges::find(StartedOutcomes, outcome) != StartedOutcomes.end()) {
    fields.Set("outcome", outcome);
    Send(fields, {"Start", known});
    if (!Muted()()) Count(StartedKey);
    return;
  }
  fields.Set("mode", known);
  fields.Set("reason", outcome);
  Send(fields, {"StartFailed"});
}

void SearchCancelled(double seconds, bool seatOpen) {
  // Halves round to the even second in the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
  Send({{"seconds", static_cast<std::int64_t>(std::nearbyint(seconds))}, {"seatOpen", Flag(seatOpen)}},
       {"SearchCancel"});
}

void WordPicked(const DuelMatch* match, int round, DuelTier tier, int paid) {
  CustomFields fields{
      {"tier", TierName(tier)}, {"round", static_cast<std::int64_t>(round)}, {"paid", static_cast<std::int64_t>(paid)}};
  AddMatch(fields, match);
  Send(fields, {"Pick"});
}

void OffersRefreshed(const DuelMatch* match, int paid) {
  CustomFields fields{{"paid", static_cast<std::int64_t>(paid)}};
  AddMatch(fields, match);
  Send(fields, {"PickRefresh"});
}

void RoundStarted(const DuelMatch* match, int round) {
  if (!match || match->Id.empty()) return;
  // Round 2 of match "abc" is remembered as "abc:2". The id is stored while muted too, so a start
  // that was only logged isn't sent later.
  if (Remember(RoundsKey, fmt::format("{0}:{1}", match->Id, round))) {
    Progress(BrackenholdProgressionStatus::StartLevel, match, round, 0);
  }
}

void RoundEnded(const DuelMatch* match, int round, bool solved, int score) {
  if (!match || match->Id.empty()) return;
  // The end has its own key, such as "abc:2:end", checked first so that a repeated call reports
  // nothing.
  if (!Remember(RoundsKey, fmt::format("{0}:{1}:end", match->Id, round))) return;
  // Reports the start if it hasn't been remembered yet, so that the end follows a start; otherwise
  // this does nothing.
  RoundStarted(match, round);
  Progress(solved ? BrackenholdProgressionStatus::CompleteLevel : BrackenholdProgressionStatus::FailLevel, match, round,
           score);
}

void NoteMatch(const DuelMatch& match) {
  if (match.Id.empty() || match.IsLive()) return;
  if (match.Status != DuelStatus::Ended && match.Status != DuelStatus::Expired) return;
  // The last update stands in for a missing end time; with neither, the match is not reported.
  const std::optional<DateTime> endedAt = match.EndedAt ? match.EndedAt : match.UpdatedAt;
  // Remember comes last because it writes: a match turned away by its date takes no place in the
  // list.
  if (!endedAt || *endedAt < Since() || !Remember(EndedKey, match.Id)) return;
  const std::string result = EndResult(match);
  const DuelSeat* me = match.Me();
  const DuelSeat* opponent = match.Opponent();
  CustomFields fields{{"result", result},
                      {"reason", EnumName(match.EndReason)},
                      {"rounds", static_cast<std::int64_t>(match.Round)},
                      {"myScore", static_cast<std::int64_t>(me ? me->Score : 0)},
                      {"theirScore", static_cast<std::int64_t>(opponent ? opponent->Score : 0)},
                      {"forfeit", match.ILeft()      ? "me"
                                  : match.TheyLeft() ? "them"
                                                     : "none"},
                      {"rematch", !match.Follows.empty()}};
  AddMatch(fields, &match);
  // The step has fewer words than the field: an expired match without a result sends result
  // "expired" but the step "noResult".
  Send(fields, {"End", Known(result, EndNames, "noResult")});
  // Only matches with a result count as played, and muted ones don't count.
  if (!match.HasResult || Muted()()) return;
  Count(PlayedKey);
  const int played = Prefs::GetInt(PlayedKey);
  // The counter rises by one each time, so an exact comparison catches each milestone as it is
  // reached: the third counted match sends Played, 3, the fourth nothing.
  if (std::ranges::find(PlayedMilestones, played) != PlayedMilestones.end()) {
    Send({}, {"Played", std::to_string(played)});
  }
}

void Shared(std::string_view what, bool shared) {
  // Whatever isn't "round" is reported as an invite.
  Send({{"shared", Flag(shared)}}, {"Share", what == "round" ? "round" : "invite"});
}

void Nudged(const DuelMatch* match, DuelCode code) {
  // Both Ok and NudgeSent mean "sent"; the exact code goes along as a field, which keeps the
  // failures apart.
  const std::string outcome = code == DuelCode::Ok || code == DuelCode::NudgeSent ? "sent"
                              : code == DuelCode::NudgeTooSoon                    ? "tooSoon"
                                                                                  : "failed";
  CustomFields fields{{"outcome", outcome}, {"code", EnumName(code)}};
  AddMatch(fields, match);
  Send(fields, {"Nudge"});
}

void ReplaySkipped(const DuelMatch* match, int rowsLeft, int rows) {
  CustomFields fields{{"left", static_cast<std::int64_t>(rowsLeft)}, {"rows", static_cast<std::int64_t>(rows)}};
  AddMatch(fields, match);
  Send(fields, {"ReplaySkip"});
}

void Deleted(const DuelMatch* match) {
  // A null match is reported as not live.
  CustomFields fields{{"live", Flag(match && match->IsLive())}};
  AddMatch(fields, match);
  Send(fields, {"Delete"});
}

void PushOpened(std::string_view kindName) { Send({{"kind", PushKind(kindName)}}, {"Push"}); }

}  // namespace Brackenhold::Duels::Core::DuelAnalytics
