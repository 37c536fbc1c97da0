/*
 * Keeps progress as JSON texts in a replaceable store: a record for each language and one shared
 * Marathon record. Loading takes the Journey level from the language's record and lays the shared
 * Marathon over it; saving writes both. Journey levels and the shared Marathon counts are clamped
 * when read and when written. The store and the set of keys already reported are state that all
 * callers share.
 */
#include "game/progress/player_level_info_repository.h"

#include <algorithm>
#include <set>

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"

namespace Brackenhold::Game {
namespace {

struct RepositoryState {
  // Filled from the start, and SetStore replaces null, so Store() can dereference it unchecked.
  std::shared_ptr<IPlayerLevelInfoStore> store = std::make_shared<PrefsStore>();
  std::set<std::string> reportedKeys;
};

PerRun<RepositoryState> state;

}  // namespace

std::string PrefsStore::GetString(const std::string& key) { return Prefs::GetString(key); }

void PrefsStore::SetString(const std::string& key, const std::string& value) { Prefs::SetString(key, value); }

IPlayerLevelInfoStore& PlayerLevelInfoRepository::Store() { return *state->store; }

void PlayerLevelInfoRepository::SetStore(std::shared_ptr<IPlayerLevelInfoStore> store) {
  state->store = store ? std::move(store) : std::make_shared<PrefsStore>();
  state->reportedKeys.clear();
}

std::string PlayerLevelInfoRepository::PerLanguageKey(LanguageType language) {
  return std::string(PerLanguageKeyPrefix) + "_" + EnumName(language);
}

PlayerLevelInfo PlayerLevelInfoRepository::Load(LanguageType language) {
  const Records records = ReadAllPerLanguage();
  const auto own = records.find(language);
  PlayerLevelInfo info;
  info.CurrentJourneyLevel = own != records.end() ? own->second.CurrentJourneyLevel : FirstJourneyLevel;
  // The language record's own Marathon fields count only in the merge. Passing `records` on spares
  // that merge a second read of every language.
  return WithMarathon(info, LoadMarathon(&records));
}

void PlayerLevelInfoRepository::Save(const PlayerLevelInfo& info, LanguageType language) {
  const PlayerLevelInfo repaired = SanitizeJourney(info);
  Store().SetString(PerLanguageKey(language), ToJsonText(repaired));
  SaveMarathon(MarathonOf(repaired));
}

MarathonProgress PlayerLevelInfoRepository::LoadMarathon(const Records* records) {
  const std::string key(SharedMarathonKey);
  const std::string text = Store().GetString(key);
  // Only an absent text leads to the merge. Storing its result, even all zeros, makes the text
  // non-empty, so later loads skip this branch.
  if (text.empty()) {
    // Stays empty when the caller brought records. Being a named const map, it lets the loop's
    // conditional yield a reference instead of a copy.
    const Records read = records ? Records{} : ReadAllPerLanguage();
    std::vector<PlayerLevelInfo> all;
    for (const auto& [language, info] : records ? *records : read) all.push_back(info);
    const MarathonProgress merged = Merge(all);
    SaveMarathon(merged);
    return merged;
  }
  MarathonProgress progress;
  // An unreadable text gives zeros without a merge, and stays stored until the next SaveMarathon.
  return TryParse(text, key, progress) ? Sanitize(progress) : MarathonProgress{};
}

void PlayerLevelInfoRepository::SaveMarathon(const MarathonProgress& progress) {
  Store().SetString(std::string(SharedMarathonKey), ToJsonText(Sanitize(progress)));
}

MarathonProgress PlayerLevelInfoRepository::Merge(const std::vector<PlayerLevelInfo>& records) {
  int sum = 0;
  int longest = 0;
  int best = 0;
  int played = 0;
  bool allUnbroken = true;
  for (const PlayerLevelInfo& record : records) {
    const int streak = std::max(0, record.CurrentMarathonStreak);
    const int rounds = std::max(0, record.CurrentMarathonPlayed);
    sum += streak;
    longest = std::max(longest, streak);
    // A language never played has 0 of 0, so it does not prevent the sum.
    allUnbroken = allUnbroken && streak == rounds;
    best = std::max(best, record.BestMarathonStreak);
    played += rounds;
  }
  // Streaks of 3 in 3 rounds and 2 in 2 give 5; 3 in 3 and 2 in 4 give 3, with 7 played. Sanitize
  // then lifts a best of 3 to 5 in the first case.
  return Sanitize({.CurrentStreak = allUnbroken ? sum : longest, .BestStreak = best, .Played = played});
}

PlayerLevelInfo PlayerLevelInfoRepository::WithMarathon(PlayerLevelInfo info, const MarathonProgress& progress) {
  info.CurrentMarathonStreak = progress.CurrentStreak;
  info.BestMarathonStreak = progress.BestStreak;
  info.CurrentMarathonPlayed = progress.Played;
  return info;
}

MarathonProgress PlayerLevelInfoRepository::MarathonOf(const PlayerLevelInfo& info) {
  return Sanitize({.CurrentStreak = info.CurrentMarathonStreak,
                   .BestStreak = info.BestMarathonStreak,
                   .Played = info.CurrentMarathonPlayed});
}

PlayerLevelInfo PlayerLevelInfoRepository::SanitizeJourney(PlayerLevelInfo info) {
  info.CurrentJourneyLevel = std::max(FirstJourneyLevel, info.CurrentJourneyLevel);
  return info;
}

MarathonProgress PlayerLevelInfoRepository::Sanitize(MarathonProgress progress) {
  progress.CurrentStreak = std::max(0, progress.CurrentStreak);
  progress.Played = std::max(0, progress.Played);
  // Comes after the current streak is clamped, and keeps the best from falling below it.
  progress.BestStreak = std::max({0, progress.BestStreak, progress.CurrentStreak});
  return progress;
}

PlayerLevelInfoRepository::Records PlayerLevelInfoRepository::ReadAllPerLanguage() {
  Records records;
  for (const LanguageType language : EnumValues<LanguageType>()) {
    PlayerLevelInfo info;
    // Absent or unreadable languages get no entry, which Load turns into the first Journey level.
    if (TryRead(PerLanguageKey(language), info)) records.emplace(language, SanitizeJourney(info));
  }
  return records;
}

template <class Record>
bool PlayerLevelInfoRepository::TryRead(const std::string& key, Record& record) {
  const std::string text = Store().GetString(key);
  return !text.empty() && TryParse(text, key, record);
}

template <class Record>
bool PlayerLevelInfoRepository::TryParse(const std::string& json, const std::string& key, Record& record) {
  // `record` is assigned only once the conversion has succeeded, so a failure leaves it as the
  // caller had it.
  try {
    const Json parsed = Json::Parse(json);
    // A JSON null parses without an error, so it needs its own check.
    if (parsed.IsNull()) {
      ReportUnreadableOnce(key, "it holds no record");
      return false;
    }
    // A field that is missing keeps its default, so a partial record is read, not refused.
    record = FromJson<Record>(parsed, kLightJson);
    return true;
  } catch (const JsonError& error) {
    ReportUnreadableOnce(key, error.what());
    return false;
  }
}

void PlayerLevelInfoRepository::ReportUnreadableOnce(const std::string& key, const std::string& reason) {
  // Load reads every language's record, so one bad text would otherwise be logged again at each
  // call.
  if (!state->reportedKeys.insert(key).second) return;
  Log::Warning("[PlayerLevelInfoRepository] Ignoring {}, starting that record over: {}", key, reason);
}

}  // namespace Brackenhold::Game
