// Where the player's progress is kept: the Journey level of each language, and one Marathon record for all of them,
// so that a change of language keeps the streak. What it reads is repaired, and an unreadable record starts over.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/json.h"
#include "game/records/language_type.h"
#include "game/records/player_level_info.h"

namespace Brackenhold::Game {

/// The Marathon part of `PlayerLevelInfo`.
struct MarathonProgress {
  int CurrentStreak = 0;
  int BestStreak = 0;
  int Played = 0;

  bool operator==(const MarathonProgress&) const = default;

  LURBIN_JSON(CurrentStreak, BestStreak, Played)
};

/// The texts that the repository goes through; tests give it one of their own.
class IPlayerLevelInfoStore {
 public:
  virtual ~IPlayerLevelInfoStore() = default;
  /// Empty when the key holds nothing.
  virtual std::string GetString(const std::string& key) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
};

/// The preference store. It is flushed later, by the level manager or the engine.
class PrefsStore final : public IPlayerLevelInfoStore {
 public:
  std::string GetString(const std::string& key) override;
  void SetString(const std::string& key, const std::string& value) override;
};

class PlayerLevelInfoRepository {
 public:
  static constexpr std::string_view PerLanguageKeyPrefix = "PlayerLevelInfo";
  static constexpr std::string_view SharedMarathonKey = "MarathonProgress_Shared";
  static constexpr int FirstJourneyLevel = 1;

  using Records = std::map<LanguageType, PlayerLevelInfo>;

  static IPlayerLevelInfoStore& Store();
  /// Null goes back to the preference store. Unreadable records are then reported again.
  static void SetStore(std::shared_ptr<IPlayerLevelInfoStore> store);

  /// "PlayerLevelInfo_English".
  static std::string PerLanguageKey(LanguageType language);

  /// The language's Journey level with the shared Marathon progress. Writes only to build a missing shared record.
  static PlayerLevelInfo Load(LanguageType language);
  /// Writes the language's record, and its Marathon fields to the shared record.
  static void Save(const PlayerLevelInfo& info, LanguageType language);

  /// Built from the per-language records (`records`, or those stored) the first time, and stored then.
  static MarathonProgress LoadMarathon(const Records* records = nullptr);
  static void SaveMarathon(const MarathonProgress& progress);
  /// One streak from the languages' own, for the move to the shared record: the sum when no language ever lost a
  /// round, else the longest.
  static MarathonProgress Merge(const std::vector<PlayerLevelInfo>& records);

  static PlayerLevelInfo WithMarathon(PlayerLevelInfo info, const MarathonProgress& progress);
  static MarathonProgress MarathonOf(const PlayerLevelInfo& info);
  static PlayerLevelInfo NewPlayer() { return {}; }
  static PlayerLevelInfo SanitizeJourney(PlayerLevelInfo info);
  static MarathonProgress Sanitize(MarathonProgress progress);

  /// The readable per-language records, journey levels repaired.
  static Records ReadAllPerLanguage();

 private:
  template <class Record>
  static bool TryRead(const std::string& key, Record& record);
  template <class Record>
  static bool TryParse(const std::string& json, const std::string& key, Record& record);
  static void ReportUnreadableOnce(const std::string& key, const std::string& reason);
};

}  // namespace Brackenhold::Game
