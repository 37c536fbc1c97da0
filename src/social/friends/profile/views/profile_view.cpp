/*
 * Fills the profile panel from the stored profile, statistics and progression each time it is
 * shown, and switches between its overview and friends tabs. While the panel is active, changes to
 * the profile update the name and picture; the statistics keep their values until the next show.
 * Button and tab callbacks are added on activation and removed on deactivation, and the share
 * button is set up on show and released on hide. Name changes are left to a separate panel, whose
 * result comes back through the profile variable.
 */
#include "social/friends/profile/views/profile_view.h"

#include "backend/data/config/economy_config.h"
#include "engine/core/format.h"
#include "engine/localization/localization.h"
#include "foundation/events/game_event_listener.h"
#include "game/language/persian_letter_replacer.h"
#include "meta/daily/service/daily_challenge_service.h"
#include "social/friends/profile/friends/player_name_digits.h"
#include "social/friends/profile/views/change_name_view.h"

namespace Brackenhold::Social::Friends {
namespace {

// Cards are optional: a layout without one passes null, and its value is skipped.
void Set(ProfileStatCardView* card, const FormatValue& value, std::string_view style = {}) {
  if (card) card->SetValue(ToText(value, style));
}

}  // namespace

ProfileView::ProfileView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::PROFILEVIEW, wiring.frame), _wiring(wiring) {}

void ProfileView::OnCreated() {
  VexaPanel::OnCreated();
  // Heard only while the panel is active, as its listener stands on the panel.
  Listen(this, _wiring.profileVariable.onValueSet, &ProfileView::OnProfileChanged);
}

void ProfileView::OnActivated() {
  VexaPanel::OnActivated();
  // Each Add here has its Remove in OnDeactivated with the same object and method; without it, a
  // panel opened twice would answer one tap twice.
  for (Button* button : _wiring.editProfileButtons) button->onClick.Add({this, &ProfileView::OpenChangeNameView});
  _wiring.tabs.Selected.Add({this, &ProfileView::ShowTab});
  if (_wiring.referralRewardAmount) {
    const int amount = Pelm::Config::EconomyPrefs::CurrentInstance().referralRewardAmount;
    _wiring.referralRewardAmount->SetParameter("value", amount);
    // A code that brings nothing is not said to bring "0 coins".
    _wiring.referralRewardAmount->GetNode().SetActive(amount > 0);
  }
}

void ProfileView::OnDeactivated() {
  for (Button* button : _wiring.editProfileButtons) button->onClick.Remove({this, &ProfileView::OpenChangeNameView});
  _wiring.tabs.Selected.Remove({this, &ProfileView::ShowTab});
  // The base class goes last here and first in OnActivated, so the panel's own callbacks are added
  // and removed inside its active time.
  VexaPanel::OnDeactivated();
}

void ProfileView::OnPanelShow(const Ui::PanelData& data) {
  const auto* tab = data.As<ProfileTab>();
  // The tab is null when the panel is opened without one, and the overview is chosen.
  _wiring.tabs.Select(tab ? *tab : ProfileTab::Overview);
  // Called directly so that the content matches the tab without relying on the Selected event.
  // ShowTab just sets visibility, so a second call changes nothing.
  ShowTab(_wiring.tabs.Current());
  Fill();
}

void ProfileView::OnPanelHide() {
  if (_wiring.shareButton) _wiring.shareButton->Deinitialize();
  // Returns to the overview, so the friends content is not left showing for the next opening.
  _wiring.tabs.Select(ProfileTab::Overview);
  ShowTab(ProfileTab::Overview);
}

void ProfileView::ShowTab(ProfileTab tab) {
  for (Node* node : _wiring.overviewContent) node->SetActive(tab == ProfileTab::Overview);
  _wiring.friendsContent.SetActive(tab == ProfileTab::Friends);
}

// Serves both the change event and Fill, so the two show a profile in the same way. An empty
// picture keeps the one already shown.
void ProfileView::OnProfileChanged(ProfileModel profile) {
  SetNameWithCorrection(profile.name);
  if (profile.profilePic) _wiring.avatarBlock.SetSprite(profile.profilePic);
}

void ProfileView::SetNameWithCorrection(const std::string& name) {
  // Before the first registration the player is "You", in the game's language.
  if (name == kUnregisteredName) return _wiring.nameText.SetText(Localization::Translate("Profile/DefaultName"));
  // The label shapes and orders Persian itself: only the Arabic forms of letters are replaced.
  const std::string shown = Game::PersianLetterReplacer::DoesTextContainPersianLetter(name)
                                ? Game::PersianLetterReplacer::ReplaceArabicLetters(name)
                                : name;
  // Runs after the letters are replaced, on the text that will be shown. The default name has
  // already returned above and skips both steps.
  _wiring.nameText.SetText(PlayerNameDigits::Keep(shown, _wiring.nameText));
}

void ProfileView::Fill() {
  // Comes before Value(), as with the statistics and progression below, so that an unreadable
  // store is set aside before it is read.
  _wiring.profileVariable.SetAsideIfUnreadable();
  const ProfileModel profile = _wiring.profileVariable.Value();
  OnProfileChanged(profile);
  _wiring.statsDataReference.SetAsideIfUnreadable();
  const Game::StatsSaveDataModel& stats = _wiring.statsDataReference.Value();
  _wiring.progressionVariable.SetAsideIfUnreadable();
  const ProfileStatCards& cards = _wiring.cards;
  Set(cards.totalWinsCard, stats.TotalWordsGuessed());
  Set(cards.totalXpCard, _wiring.progressionVariable.Value().totalXP);
  Set(cards.winRateCard, Format("{0}%", stats.WinRate()));
  Set(cards.currentStreakCard, stats.currentStreak);
  Set(cards.bestStreakCard, stats.bestStreak);
  Set(cards.dailyChallengesCard, stats.DailyChallengesCompleted());
  Set(cards.badgeCountCard, Meta::Daily::DailyChallengeService::GetEarnedBadgeCount());
  // This style shows at most two decimals and no trailing zeros: 4.25 stays "4.25", and 4 is "4".
  Set(cards.averageGuessesCard, stats.AverageGuess(), "0.##");
  // Without a wired level variable, the card falls back on the journey level kept in the
  // statistics.
  Set(cards.journeyLevelCard, _wiring.playerLevelInfoVariable
                                  ? _wiring.playerLevelInfoVariable->Value().CurrentJourneyLevel
                                  : stats.journeyCurrentLevel);
  if (_wiring.guessDistribution) _wiring.guessDistribution->SetDistribution(stats);
  if (_wiring.weeklyLeaderboardMedals) {
    _wiring.weeklyLeaderboardMedals->SetRecords(stats.weeklyLeaderboardRankRecords, stats.BestWeeklyLeaderboardRank());
  }
  if (_wiring.shareButton) {
    // Repeated on each show, as OnPanelHide deinitializes the button.
    _wiring.shareButton->Initialize({.messageTerm = "Share/Profile/Message",
                                     .subjectTerm = "Share/AskFriend/Subject",
                                     .placement = SharingPlacement::Profile,
                                     .shareOnly = true,
                                     .attacheScreenshot = true});
  }
}

void ProfileView::OpenChangeNameView() {
  _wiring.profileVariable.SetAsideIfUnreadable();
  const ProfileModel& profile = _wiring.profileVariable.Value();
  // Passes the stored name, not the label's text, which may be the translated default or have its
  // letters replaced. The form therefore receives what was saved, and can receive
  // kUnregisteredName.
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::CHANGENAMEVIEW,
                                         ChangeNameViewModel{.PlayerCurrentNameString = profile.name,
                                                             .PlayerCurrentAvatarUrl = profile.profilePicUrl,
                                                             .AllowUnchanged = false},
                                         Ui::PanelShowMode::Stack});
}

}  // namespace Brackenhold::Social::Friends
