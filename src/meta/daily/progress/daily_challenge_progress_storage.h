// Where each language's daily-challenge record is stored, and the one move of the older record that both languages
// once shared.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "game/records/language_type.h"
#include "meta/daily/progress/daily_challenge_progress.h"

namespace Brackenhold::Meta::Daily::DailyChallengeProgressStorage {

inline constexpr std::string_view BaseSaveKey = "DailyChallengeProgress";
inline constexpr std::string_view LegacySaveKey = "DailyChallengeProgress";
/// A copy of the moved text, which nothing reads.
inline constexpr std::string_view LegacyBackupSaveKey = "DailyChallengeProgress_LegacyBackup";
inline constexpr std::string_view LegacyMigrationVersionKey = "DailyChallengeProgress_LegacyMigrationVersion";
inline constexpr int LegacyMigrationVersion = 1;

/// "DailyChallengeProgress_English", "DailyChallengeProgress_Persian".
std::string GetSaveKey(Game::LanguageType language);
/// Never null. Nothing stored gives a new empty record; unreadable text is set aside under the key with ".Unreadable"
/// first, so that the next save cannot write over the player's days.
std::shared_ptr<DailyChallengeProgress> Load(Game::LanguageType language);
/// The record's stored text, as `ToJsonText` writes it; the text of a day that did not change since the last call is
/// not written again.
std::string ToText(const DailyChallengeProgress& progress);
/// The whole record, then a flush. Null is written as an empty record.
void Save(const DailyChallengeProgress* progress, Game::LanguageType language);
/// The language's key exists, or the older record would move into it at the next load.
bool HasSavedProgress(Game::LanguageType language);
bool CanMigrateLegacyProgress(Game::LanguageType language);

}  // namespace Brackenhold::Meta::Daily::DailyChallengeProgressStorage
