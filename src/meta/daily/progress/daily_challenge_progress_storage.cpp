#include "meta/daily/progress/daily_challenge_progress_storage.h"

#include "engine/core/log.h"
#include "engine/core/per_run.h"
#include "engine/storage/prefs.h"
#include "foundation/variables/saved_variable.h"

namespace Brackenhold::Meta::Daily::DailyChallengeProgressStorage {
namespace {

/// The record as last read or written under its key, and the key's revision then: the daily mode reads the record
/// before every change, and parsing it again would cost more than the change.
struct ReadRecord {
  std::string key;
  std::uint64_t revision = 0;
  DailyChallengeProgress progress;
};
PerRun<ReadRecord> lastRecord;

/// Each day's text as last written, by its place in the record: a guess changes one day, and writing the hundreds of
/// others again would cost many times the guess.
struct WrittenDay {
  DailyChallengeDayProgress day;
  std::string text;
};
PerRun<std::vector<WrittenDay>> writtenDays;

const std::string& DayText(std::size_t place, const DailyChallengeDayProgress& day) {
  std::vector<WrittenDay>& written = *writtenDays;
  if (written.size() <= place) written.resize(place + 1);
  WrittenDay& kept = written[place];
  if (kept.text.empty() || kept.day != day) kept = {.day = day, .text = ToJsonText(day)};
  return kept.text;
}

void Remember(const std::string& key, const DailyChallengeProgress& progress) {
  *lastRecord = {.key = key, .revision = Prefs::Revision(key), .progress = progress};
}

bool CanTakeLegacyText(Game::LanguageType language) {
  return CanMigrateLegacyProgress(language) && !Prefs::HasKey(LegacyMigrationVersionKey);
}

void CompleteMigration(const std::string& key, const std::string& text) {
  Prefs::SetString(key, text);
  Prefs::SetString(LegacyBackupSaveKey, text);
  Prefs::SetInt(LegacyMigrationVersionKey, LegacyMigrationVersion);
  Prefs::DeleteKey(LegacySaveKey);
  Prefs::Flush();
}

}  // namespace

std::string ToText(const DailyChallengeProgress& progress) {
  std::string text = R"({"days":[)";
  for (std::size_t place = 0; place < progress.days.size(); ++place) {
    if (place > 0) text += ',';
    text += DayText(place, progress.days[place]);
  }
  text += R"(],"monthlyCollectibles":)";
  text += ToJsonText(progress.monthlyCollectibles);
  text += R"(,"hasFreeChallenge":)";
  text += progress.hasFreeChallenge ? "true" : "false";
  text += '}';
  return text;
}

std::string GetSaveKey(Game::LanguageType language) { return std::string(BaseSaveKey) + "_" + EnumName(language); }

std::shared_ptr<DailyChallengeProgress> Load(Game::LanguageType language) {
  const std::string key = GetSaveKey(language);
  if (lastRecord->key == key && lastRecord->revision != 0 && lastRecord->revision == Prefs::Revision(key)) {
    return std::make_shared<DailyChallengeProgress>(lastRecord->progress);
  }
  std::string text = Prefs::GetString(key);
  bool isMigration = false;
  if (text.empty() && CanTakeLegacyText(language)) {
    text = Prefs::GetString(LegacySaveKey);
    isMigration = !text.empty();
  }
  if (HoldsNoRecord(text)) return std::make_shared<DailyChallengeProgress>();
  try {
    auto progress = std::make_shared<DailyChallengeProgress>(FromJsonText<DailyChallengeProgress>(text));
    if (isMigration) CompleteMigration(key, text);
    Remember(key, *progress);
    return progress;
  } catch (const JsonError& error) {
    // An older text that fails stays where it is, to be tried again; the language's own text moves aside.
    const std::string reason = std::string("Failed to load daily challenge progress: ") + error.what();
    if (isMigration)
      Log::Warning("{}", reason);
    else
      SetAsideUnreadableSave(key, reason);
    return std::make_shared<DailyChallengeProgress>();
  }
}

void Save(const DailyChallengeProgress* progress, Game::LanguageType language) {
  const std::string key = GetSaveKey(language);
  const DailyChallengeProgress empty;
  Prefs::SetString(key, ToText(progress ? *progress : empty));
  Remember(key, progress ? *progress : empty);
  Prefs::Flush();
}

bool HasSavedProgress(Game::LanguageType language) {
  return Prefs::HasKey(GetSaveKey(language)) || (CanTakeLegacyText(language) && Prefs::HasKey(LegacySaveKey));
}

bool CanMigrateLegacyProgress(Game::LanguageType language) {
  return language == Game::LanguageType::English || language == Game::LanguageType::Persian;
}

}  // namespace Brackenhold::Meta::Daily::DailyChallengeProgressStorage
