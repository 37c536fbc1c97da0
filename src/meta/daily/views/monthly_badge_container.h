// The album of the monthly badges: a card for each month of the shown year that has begun and has challenges, newest
// first, with its three badge slots; years step back and forth within those that have badge art. Cards are laid out
// one a frame behind a hidden content, so that a year of twelve does not cost one long frame. It only reads.
#pragma once

#include <array>
#include <map>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/util/months_name_helper.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "meta/daily/views/badge.h"

namespace Brackenhold::Meta::Daily {

/// One slot of a month's card: the tier's empty frame, and in it the badge once claimed.
class MonthlyBadge final : public Component {
 public:
  struct Wiring {
    Graphic& background;
    Badge& badge;
  };

  explicit MonthlyBadge(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(const std::string& badgeIcon, DailyChallengeCollectibleTier tier, bool isEarned, bool isPlus);

 private:
  Wiring _wiring;
};

class MonthlyBadgeCard final : public Component {
 public:
  struct Wiring {
    Label& monthText;
    /// Bronze, Silver, Gold.
    std::array<MonthlyBadge*, 3> badges;
  };

  explicit MonthlyBadgeCard(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize(const std::string& monthKey, const std::string& monthLabel,
                  const DailyChallengeMonthlyCollectibleStatus& status);
  void RefreshStatus(const DailyChallengeMonthlyCollectibleStatus& status);

 private:
  Wiring _wiring;
  std::string _monthKey;
};

class MonthlyBadgeContainer final : public Component {
 public:
  using CardTemplate = MonthlyBadgeCard& (*)(Node& content);

  struct Wiring {
    CardTemplate cardTemplate;
    Node& contentTransform;
    Button& nextYearButton;
    Button& previousYearButton;
    Label& yearText;
  };

  explicit MonthlyBadgeContainer(const Wiring& wiring) : _wiring(wiring) {}

  void Initialize();
  void RefreshStatuses();
  void Rebuild();
  void GoToPreviousYear();
  void GoToNextYear();
  int DisplayYear() const { return _displayYear; }

 private:
  struct Month {
    int month;
    std::string key;
    DailyChallengeMonthlyCollectibleStatus status;
  };

  void OnActivated() override;
  void OnDeactivated() override;
  Routine RebuildOverFrames();
  Routine EnsureCardCount(std::size_t count);
  /// "Month year" of the displayed year, in the album's calendar.
  std::string GetMonthLabel(int month) const;
  void UpdateYearButtons();
  std::vector<Month> GetAvailableMonths() const;
  DateTime GetMonthDate(int year, int month) const;
  int GetYear(DateTime date) const;

  Wiring _wiring;
  std::vector<MonthlyBadgeCard*> _spawnedCards;
  int _displayYear = 0;
  int _minimumYear = 0;
  int _maximumYear = 0;
  bool _isPersian = false;
  bool _initialized = false;
  RoutineHandle _rebuild;
};

}  // namespace Brackenhold::Meta::Daily
