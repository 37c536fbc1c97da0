/*
 * Keeps the button's date and badge in step with the published challenge progress while the button
 * is active. Activation subscribes to the click and to the progress and draws once by hand; each
 * later publication runs the same refresh, which writes the date first and then decides the badge.
 * Deactivation takes both subscriptions back.
 */
#include "app/home/daily_challenge_button.h"

#include "game/content/content_manager.h"
#include "game/language/language_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/util/calendar_utils.h"
#include "meta/daily/progress/daily_challenge_progress.h"
#include "meta/daily/service/daily_challenge_service.h"

namespace Brackenhold::App {

using Meta::Daily::DailyChallengeService;

void DailyChallengeButton::OnActivated() {
  _wiring.button.onClick.Add({this, &DailyChallengeButton::OnClick});
  Meta::Daily::dailyChallengeProgressVariable->onValueSet.RegisterListener({this, &DailyChallengeButton::Refresh});
  // The listener hears only later publications, so the present state is drawn here.
  Refresh();
}

void DailyChallengeButton::OnDeactivated() {
  _wiring.button.onClick.Remove({this, &DailyChallengeButton::OnClick});
  Meta::Daily::dailyChallengeProgressVariable->onValueSet.UnregisterListener({this, &DailyChallengeButton::Refresh});
}

void DailyChallengeButton::Refresh() {
  UpdateLabels();
  RefreshBadge();
}

void DailyChallengeButton::UpdateLabels() {
  const Game::LanguageModel language = Game::languageVariable->Value();
  // Before the service is initialized the day comes from its static reckoning, which takes the
  // language as well.
  const DateTime today = DailyChallengeService::IsInitialized()
                             ? DailyChallengeService::TrustedToday()
                             : DailyChallengeService::GetChallengeTodayDate(&language);
  _wiring.dayText.SetNumber(Game::CalendarUtils::GetDayNumberForLanguage(today, language.isRTL));
  std::string month = Game::CalendarUtils::GetDisplayMonthKey(today, language.name);
  if (Game::PersianLetterReplacer::DoesTextContainPersianLetter(month)) {
    month = Game::PersianLetterReplacer::ReplaceArabicLetters(month);
  }
  _wiring.monthText.SetText(month);
}

void DailyChallengeButton::RefreshBadge() {
  const std::shared_ptr<Meta::Daily::DailyChallengeProgress>& progress =
      Meta::Daily::dailyChallengeProgressVariable->Value();
  // A locked button calls for nothing: its lock covers the whole button, the badge with it.
  const bool open = Game::ContentManager::IsContentUnlocked(Game::ContentName::DailyChallenge);
  // Progress that is still null counts as no free challenge and hides the badge.
  if (open && progress && progress->hasFreeChallenge) return ShowBadge();
  DisableBadge();
}

void DailyChallengeButton::ShowBadge() {
  _wiring.badgeText.SetText("!");
  _wiring.badgeObject.SetActive(true);
}

// A click comes here too, so the badge stays away until the next refresh, even if a free challenge
// still waits.
void DailyChallengeButton::DisableBadge() { _wiring.badgeObject.SetActive(false); }

}  // namespace Brackenhold::App
