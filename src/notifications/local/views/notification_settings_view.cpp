/*
 * Runs the notification settings panel. While active it listens to the switches and the phone
 * button, and it redraws them from a fresh `NotificationState` when shown or when the app regains
 * focus. A touched switch goes through `Change`, which reads the state once more and then either
 * saves through that switch's own function or turns to the phone's settings. Redraws set the
 * toggles silently, so they don't come back as the player's changes.
 */
#include "notifications/local/views/notification_settings_view.h"

#include "backend/push/push.h"
#include "duels/runtime/duel_runtime.h"
#include "engine/core/waits.h"
#include "engine/ui/layout.h"
#include "foundation/analytics/analytics_events.h"
#include "notifications/local/notification_hooks.h"
#include "notifications/local/notification_preferences.h"

namespace Brackenhold::Notifications {
namespace {

namespace Push = Pelm::Push::Push;
using Pelm::Push::Logic::PushGroup;

// The group is captured by value, because the returned function is called long after this one has
// ended.
std::function<void(bool)> PushSave(PushGroup group) {
  return [group](bool on) { Push::SetEnabled(group, on); };
}

}  // namespace

NotificationSettingsView::NotificationSettingsView(const Wiring& wiring)
    : VexaPanel(Ui::LurbinPanelIds::NOTIFICATIONSETTINGSVIEW, wiring.frame), _wiring(wiring) {}

void NotificationSettingsView::Open() {
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::NOTIFICATIONSETTINGSVIEW, {}, Ui::PanelShowMode::Stack});
}

void NotificationSettingsView::OnActivated() {
  VexaPanel::OnActivated();
  Listen(true);
}

void NotificationSettingsView::OnDeactivated() {
  VexaPanel::OnDeactivated();
  Listen(false);
}

// Both directions start by removing what was added, so a repeated activation can't leave a switch
// with two listeners.
void NotificationSettingsView::Listen(bool listening) {
  // Removal takes the stored delegate, since each one wraps a lambda of its own that can't be
  // named again here.
  for (auto& [toggle, listener] : _listeners) toggle->onValueChanged.Remove(listener);
  _listeners.clear();
  _wiring.phoneButton.onClick.Remove({this, &NotificationSettingsView::OpenPhoneSettings});
  if (!listening) return;
  const auto hear = [this](Toggle* toggle, std::string kind, std::function<void(bool)> save) {
    // `matches` may be null in the wiring; such a switch gets no listener.
    if (!toggle) return;
    Delegate<bool> listener{this, [this, toggle, kind, save](bool on) { Change(*toggle, kind, on, save); }};
    toggle->onValueChanged.Add(listener);
    _listeners.emplace_back(toggle, listener);
  };
  hear(&_wiring.reminders, "reminders", &NotificationPreferences::SetRemindersEnabled);
  hear(&_wiring.friends, "friends", PushSave(PushGroup::Friends));
  hear(&_wiring.rewards, "rewards", PushSave(PushGroup::Rewards));
  hear(&_wiring.competition, "competition", PushSave(PushGroup::Competition));
  hear(&_wiring.news, "news", PushSave(PushGroup::News));
  hear(_wiring.matches, "matches", PushSave(PushGroup::Matches));
  _wiring.phoneButton.onClick.Add({this, &NotificationSettingsView::OpenPhoneSettings});
}

void NotificationSettingsView::OnPanelShow(const Ui::PanelData& /*data*/) { Refresh(); }

void NotificationSettingsView::Refresh() {
  // One snapshot serves the switches, the rows and the note, so they agree with each other. With
  // `Friends` true and the phone blocked, `Shows` gives true && false, and the switch is drawn off
  // while the stored choice stays on.
  const NotificationState state = (*NotificationPreferences::Read)();
  Show(_wiring.reminders, state.Shows(state.Reminders));
  Show(_wiring.friends, state.Shows(state.Friends));
  Show(_wiring.rewards, state.Shows(state.Rewards));
  Show(_wiring.competition, state.Shows(state.Competition));
  Show(_wiring.news, state.Shows(state.News));
  if (_wiring.matches) Show(*_wiring.matches, state.Shows(state.Matches));
  // The reminders row isn't in this list: reminders are local and don't depend on push.
  for (Node* row : {&_wiring.friendsRow, &_wiring.rewardsRow, &_wiring.competitionRow, &_wiring.newsRow}) {
    row->SetActive(state.PushAvailable);
  }
  // This row also needs duels: with push available but duels disabled it hides while the other
  // push rows stay.
  if (_wiring.matchesRow) {
    _wiring.matchesRow->SetActive(ShowsMatches(state.PushAvailable, Duels::DuelRuntime::Enabled()));
  }
  _wiring.phoneNote.SetTerm(state.PhoneAllows ? PhoneHintTerm : PhoneBlockedTerm);
  // Comes last, because hidden rows and the note's new text change the body's height.
  Resize();
}

void NotificationSettingsView::Resize() {
  // The body is laid out first so that its preferred height is current; the popup is rebuilt
  // afterwards at its new size. A body of 900 with a chrome of 200 makes a popup of 1100.
  Layout::RebuildNow(_wiring.body);
  _wiring.popup.SetHeight(Layout::PreferredHeight(_wiring.body) + _wiring.chromeHeight);
  Layout::RebuildNow(_wiring.popup);
}

void NotificationSettingsView::Show(Toggle& toggle, bool on) { toggle.SetOnSilently(on); }

void NotificationSettingsView::Change(Toggle& toggle, const std::string& kind, bool on,
                                      const std::function<void(bool)>& save) {
  // Read at the touch, as the permission may have changed since the last refresh.
  const NotificationState state = (*NotificationPreferences::Read)();
  if (state.PhoneAllows) {
    save(on);
    (*TrackEvent)(kind, on ? "on" : "off");
    return;
  }
  // A blocked phone stores no choice: the player is sent where the block can be lifted.
  Show(toggle, false);
  (*TrackEvent)(kind, "phoneBlocked");
  Push::OpenNotificationSettings();
}

void NotificationSettingsView::OpenPhoneSettings() {
  (*TrackEvent)("phone", "open");
  Push::OpenNotificationSettings();
}

// Turning friends off is reported with "friends" as the last step and "off" as the status.
void NotificationSettingsView::Track(const std::string& kind, const std::string& status) {
  CustomFields fields;
  fields.Set("source", "settings");
  fields.Set("status", status);
  sendAnalyticsDesignGameEvent->Raise(
      {.costumFIelds = fields, .steps = {AnalyticsDesignEventPrefix::UserInteraction, "notificationSetting", kind}});
}

void NotificationSettingsView::OnAppFocusChanged(bool hasFocus) {
  VexaPanel::OnAppFocusChanged(hasFocus);
  // Only a gain of focus while the panel is active matters; `OnPanelShow` refreshes it otherwise.
  if (!hasFocus || !IsActiveAndEnabled()) return;
  Refresh();
  // Drops a delayed refresh still waiting from an earlier return. Returns at 0 s and 0.3 s leave a
  // single one, due at 0.8 s.
  StopRoutine(_refreshAgain);
  _refreshAgain = StartRoutine(RefreshAgain());
}

// The second look picks up a permission that reads differently shortly after the return.
Routine NotificationSettingsView::RefreshAgain() {
  co_await DelayRealtime(RefreshAgainSeconds);
  Refresh();
}

}  // namespace Brackenhold::Notifications
