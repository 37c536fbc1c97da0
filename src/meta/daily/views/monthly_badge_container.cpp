/*
 * Fills month cards with their claimed badges and pages them by year. Activation either refreshes
 * the cards in place or, on first use or after a change of calendar, works out the range of years
 * and rebuilds. A rebuild is a routine spread over frames, and the year buttons only move
 * _displayYear and start it anew. The handle _rebuild tells whether one is under way, so each path
 * that cuts it short must also show the content again.
 */
#include "meta/daily/views/monthly_badge_container.h"

#include "engine/scene/node.h"

namespace Brackenhold::Meta::Daily {
namespace {

using Service = DailyChallengeService;
using Tier = DailyChallengeCollectibleTier;

}  // namespace

void MonthlyBadge::Initialize(const std::string& badgeIcon, Tier tier, bool isEarned, bool isPlus) {
  _wiring.badge.SetBadge(badgeIcon);
  _wiring.badge.UpdateMaterial(isPlus, tier);
  _wiring.background.SetColor(TierColor(tier));
  // Only the badge's own node is hidden; the tier-coloured background stays as the empty slot.
  _wiring.badge.GetNode().SetActive(isEarned);
}

void MonthlyBadgeCard::Initialize(const std::string& monthKey, const std::string& monthLabel,
                                  const DailyChallengeMonthlyCollectibleStatus& status) {
  // The key has to be set before RefreshStatus, which does nothing while it is empty and uses it
  // to look up the rewards.
  _monthKey = monthKey;
  _wiring.monthText.SetText(monthLabel);
  RefreshStatus(status);
}

void MonthlyBadgeCard::RefreshStatus(const DailyChallengeMonthlyCollectibleStatus& status) {
  if (_monthKey.empty()) return;
  for (std::size_t i = 0; i < _wiring.badges.size(); ++i) {
    MonthlyBadge* slot = _wiring.badges[i];
    if (!slot) continue;
    slot->GetNode().SetActive(true);
    // The slot's index is taken as the tier, so the array must keep the order of the enum's
    // values.
    const auto tier = static_cast<Tier>(i);
    const bool earned = Service::IsBadgeClaimed(status, tier, false);
    const bool plus = Service::IsBadgeClaimed(status, tier, true);
    const DailyChallengeCollectibleRewardDefinition* reward = Service::GetCollectibleReward(_monthKey, tier);
    // A claim of either kind fills the slot, and the Plus one decides the material: with only the
    // Plus badge claimed, isEarned and isPlus are both true. A tier without a reward gets an empty
    // icon name.
    slot->Initialize(reward ? reward->badgeIcon : std::string(), tier, earned || plus, plus);
  }
}

void MonthlyBadgeContainer::OnActivated() {
  _wiring.nextYearButton.onClick.Add({this, &MonthlyBadgeContainer::GoToNextYear});
  _wiring.previousYearButton.onClick.Add({this, &MonthlyBadgeContainer::GoToPreviousYear});
  // The language may have changed while the album was inactive. Another calendar means other
  // years, months and keys, so a refresh in place won't do and the album starts over.
  if (_initialized && _isPersian == Service::IsPersianLanguage()) return RefreshStatuses();
  _initialized = false;
  Initialize();
}

void MonthlyBadgeContainer::OnDeactivated() {
  // Stopped halfway, the cards may be a mix of two years, so the next activation must initialize
  // again. The content is shown here because the next rebuild would otherwise find it hidden, take
  // that for its wanted state and leave it so.
  if (_rebuild) {
    StopRoutine(_rebuild);
    _rebuild = nullptr;
    _initialized = false;
    _wiring.contentTransform.SetActive(true);
  }
  _wiring.nextYearButton.onClick.Remove({this, &MonthlyBadgeContainer::GoToNextYear});
  _wiring.previousYearButton.onClick.Remove({this, &MonthlyBadgeContainer::GoToPreviousYear});
}

// Year and month are in the album's calendar: month 1 is Farvardin in the Solar Hijri one, January
// otherwise.
DateTime MonthlyBadgeContainer::GetMonthDate(int year, int month) const {
  if (_isPersian) return SolarHijriDate{year, month, 1}.ToDateTime().WithKind(TimeKind::Utc);
  return DateTime(year, month, 1, 0, 0, 0, TimeKind::Utc);
}

int MonthlyBadgeContainer::GetYear(DateTime date) const {
  return _isPersian ? SolarHijriDate::From(date).year : date.Year();
}

void MonthlyBadgeContainer::Initialize() {
  // _initialized stays false here, so a later activation tries again.
  if (!Service::IsInitialized()) return;
  const bool isPersian = Service::IsPersianLanguage();
  if (_initialized && _isPersian == isPersian) return RefreshStatuses();
  _isPersian = isPersian;
  const int now = GetYear(Service::TrustedToday());
  const std::optional<Service::YearBounds> bounds = Service::TryGetCollectibleYearBounds(isPersian);
  _minimumYear = bounds ? bounds->smallest : now;
  // Future years are cut off. With today in 2025, bounds of 2023 to 2026 give 2023 to 2025; bounds
  // of 2026 to 2027 would leave the minimum above the maximum, so the next line makes both 2025.
  _maximumYear = std::min(bounds ? bounds->largest : now, now);
  if (_maximumYear < _minimumYear) _minimumYear = _maximumYear = now;
  _displayYear = _maximumYear;
  _initialized = true;
  Rebuild();
}

// Newest first; a month is shown once it has begun and has challenges.
std::vector<MonthlyBadgeContainer::Month> MonthlyBadgeContainer::GetAvailableMonths() const {
  std::vector<Month> months;
  std::vector<std::string> keys;
  for (int m = 12; m >= 1; --m) {
    const DateTime first = GetMonthDate(_displayYear, m);
    // On 10 March of the current year, months 12 to 4 are skipped and 3, 2 and 1 remain.
    if (first.Date() > Service::TrustedToday().Date()) continue;
    months.push_back({m, Service::GetMonthKey(first), {}});
    keys.push_back(months.back().key);
  }
  const std::map<std::string, DailyChallengeMonthlyCollectibleStatus> statuses =
      Service::GetMonthlyCollectibleStatusesCached(keys);
  std::erase_if(months, [&](Month& month) {
    const auto status = statuses.find(month.key);
    if (status == statuses.end() || status->second.normalChallengeCount <= 0) return true;
    month.status = status->second;
    return false;
  });
  return months;
}

void MonthlyBadgeContainer::Rebuild() {
  // The stopped routine had hidden the content. It is shown again so that the new one records it
  // as active and restores it at its end.
  if (_rebuild) {
    StopRoutine(_rebuild);
    _wiring.contentTransform.SetActive(true);
  }
  _rebuild = StartRoutine(RebuildOverFrames());
}

Routine MonthlyBadgeContainer::RebuildOverFrames() {
  Node& content = _wiring.contentTransform;
  const bool wasActive = content.IsActiveSelf();
  content.SetActive(false);
  Service::RefreshMonthlyCollectibles();
  const std::vector<Month> months = GetAvailableMonths();
  // The count must match before the loop below indexes the cards. Cards are reused between years:
  // going from twelve months to three drops nine and refills the rest.
  co_await EnsureCardCount(months.size());
  _wiring.yearText.SetText(std::to_string(_displayYear));
  for (std::size_t i = 0; i < months.size(); ++i) {
    _spawnedCards[i]->Initialize(months[i].key, GetMonthLabel(months[i].month), months[i].status);
    co_await NextFrame();
  }
  UpdateYearButtons();
  content.SetActive(wasActive);
  _rebuild = nullptr;
}

// A card made or dropped a frame.
Routine MonthlyBadgeContainer::EnsureCardCount(std::size_t count) {
  while (_spawnedCards.size() < count) {
    _spawnedCards.push_back(&_wiring.cardTemplate(_wiring.contentTransform));
    co_await NextFrame();
  }
  while (_spawnedCards.size() > count) {
    _spawnedCards.back()->GetNode().Destroy();
    _spawnedCards.pop_back();
    co_await NextFrame();
  }
}

std::string MonthlyBadgeContainer::GetMonthLabel(int month) const {
  return Game::MonthsNameHelper::GetMonthYearLabel({_displayYear, month}, _isPersian);
}

void MonthlyBadgeContainer::RefreshStatuses() {
  Service::RefreshMonthlyCollectibles();
  const std::vector<Month> months = GetAvailableMonths();
  // A month may have begun since the cards were made, say four months for three cards. The cards
  // then no longer line up with the list, so it is rebuilt.
  if (months.size() != _spawnedCards.size()) return Rebuild();
  for (std::size_t i = 0; i < months.size(); ++i) _spawnedCards[i]->RefreshStatus(months[i].status);
}

void MonthlyBadgeContainer::GoToPreviousYear() {
  // The buttons are updated only at a rebuild's end, so a quick second tap can still arrive at the
  // first year; this check stops it.
  if (_displayYear <= _minimumYear) return;
  --_displayYear;
  Rebuild();
}

void MonthlyBadgeContainer::GoToNextYear() {
  if (_displayYear >= _maximumYear) return;
  ++_displayYear;
  Rebuild();
}

void MonthlyBadgeContainer::UpdateYearButtons() {
  _wiring.previousYearButton.SetInteractable(_displayYear > _minimumYear);
  _wiring.nextYearButton.SetInteractable(_displayYear < _maximumYear);
}

}  // namespace Brackenhold::Meta::Daily
