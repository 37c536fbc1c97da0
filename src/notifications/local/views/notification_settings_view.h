// The player's switches of the game's notifications: the local reminders and the push groups. Where the phone blocks
// the game's notifications every switch shows off, and a touch opens the phone's settings instead of changing a
// choice. Coming back from them shows the stored choices again.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/localization/localized_label.h"
#include "engine/scene/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::Notifications {

class NotificationSettingsView final : public Ui::VexaPanel {
 public:
  static constexpr const char* TitleTerm = "NotificationSettings/Title";
  static constexpr const char* RemindersTerm = "NotificationSettings/Reminders";
  static constexpr const char* RemindersHintTerm = "NotificationSettings/RemindersHint";
  static constexpr const char* FriendsTerm = "NotificationSettings/Friends";
  static constexpr const char* FriendsHintTerm = "NotificationSettings/FriendsHint";
  static constexpr const char* RewardsTerm = "NotificationSettings/Rewards";
  static constexpr const char* RewardsHintTerm = "NotificationSettings/RewardsHint";
  static constexpr const char* CompetitionTerm = "NotificationSettings/Competition";
  static constexpr const char* CompetitionHintTerm = "NotificationSettings/CompetitionHint";
  static constexpr const char* NewsTerm = "NotificationSettings/News";
  static constexpr const char* NewsHintTerm = "NotificationSettings/NewsHint";
  static constexpr const char* MatchesTerm = "NotificationSettings/Matches";
  static constexpr const char* MatchesHintTerm = "NotificationSettings/MatchesHint";
  static constexpr const char* PhoneHintTerm = "NotificationSettings/PhoneHint";
  static constexpr const char* PhoneBlockedTerm = "NotificationSettings/PhoneBlocked";
  static constexpr const char* OpenPhoneSettingsTerm = "NotificationSettings/OpenPhoneSettings";
  static constexpr const char* RowTerm = "NotificationSettings/Row";
  static constexpr const char* RowButtonTerm = "NotificationSettings/RowButton";
  /// How long after a return from the phone's settings the view looks again, in real seconds.
  static constexpr double RefreshAgainSeconds = 0.5;

  struct Wiring {
    Ui::PanelFrame frame;
    Toggle& reminders;
    Toggle& friends;
    Toggle& rewards;
    Toggle& competition;
    Toggle& news;
    /// May be missing.
    Toggle* matches = nullptr;
    Node& friendsRow;
    Node& rewardsRow;
    Node& competitionRow;
    Node& newsRow;
    Node* matchesRow = nullptr;
    LocalizedLabel& phoneNote;
    Button& phoneButton;
    /// The frame whose height follows the content.
    Node& popup;
    Node& body;
    /// The frame around the body: title and margins.
    float chromeHeight = 0;
  };

  explicit NotificationSettingsView(const Wiring& wiring);

  static void Open();
  void Refresh();
  void Resize();
  /// Without a change event.
  static void Show(Toggle& toggle, bool on);
  void Change(Toggle& toggle, const std::string& kind, bool on, const std::function<void(bool)>& save);
  static void Track(const std::string& kind, const std::string& status);
  static bool ShowsMatches(bool pushAvailable, bool duelsEnabled) { return pushAvailable && duelsEnabled; }

  /// The analytics sink, `Track` unless a test replaces it.
  static inline PerRun<std::function<void(const std::string& kind, const std::string& status)>> TrackEvent{
      [] { return std::function<void(const std::string&, const std::string&)>(&Track); }};

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnAppFocusChanged(bool hasFocus) override;

  void OpenPhoneSettings();
  void Listen(bool listening);
  Routine RefreshAgain();

  Wiring _wiring;
  RoutineHandle _refreshAgain;
  std::vector<std::pair<Toggle*, Delegate<bool>>> _listeners;
};

/// Opens the view from the button on its own node.
class NotificationSettingsButton final : public Component {
 public:
  explicit NotificationSettingsButton(Button& button) : _button(button) {}

 private:
  void OnActivated() override { _button.onClick.Add({this, &NotificationSettingsView::Open}); }
  void OnDeactivated() override { _button.onClick.Remove({this, &NotificationSettingsView::Open}); }

  Button& _button;
};

NotificationSettingsView& BuildNotificationSettingsView(Node& parent);
/// The row of the settings panel that opens the view.
void AddNotificationSettingsRow(Node& list);

}  // namespace Brackenhold::Notifications
