/*
 * Builds the notification settings dialog and the settings row that leads to it. The body is
 * filled from top to bottom with the switches, the phone note and the phone button; then the card
 * is measured, and references to the parts are handed to a `NotificationSettingsView` on the
 * dialog's root. From there on the view does the drawing and listening. The order of the calls is
 * the order of the rows on the screen.
 */
#include "engine/ui/layout.h"
#include "notifications/local/views/notification_settings_view.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Notifications {
namespace {

using namespace Ui::Kit;
using View = NotificationSettingsView;

// The term is the row's main text and the hint its detail text.
Toggle& AddSwitch(Node& body, std::string name, const char* term, const char* hint, const Glyph& icon) {
  return AddToggleRow(body, std::move(name), {.term = term, .icon = icon, .detailTerm = hint});
}

}  // namespace

NotificationSettingsView& BuildNotificationSettingsView(Node& parent) {
  // The height is fixed because the view sets it itself: `Resize` fits the card to the body
  // whenever the state is redrawn.
  const Dialog dialog =
      AddDialog(parent, "NotificationSettingsView",
                {.title = View::TitleTerm, .emblem = Icon::kBell, .color = Theme::kPlum, .fixedHeight = true});
  // The switches save at the touch, so the dialog's action area has no use. It is turned off
  // before the card is measured, so the chrome height is taken from the card as the player sees
  // it.
  dialog.actions.SetActive(false);
  Node& body = dialog.body;
  Toggle& reminders = AddSwitch(body, "RemindersToggle", View::RemindersTerm, View::RemindersHintTerm, Icon::kClock);
  Toggle& friends = AddSwitch(body, "FriendsToggle", View::FriendsTerm, View::FriendsHintTerm, Icon::kFriends);
  Toggle& rewards = AddSwitch(body, "RewardsToggle", View::RewardsTerm, View::RewardsHintTerm, Icon::kGift);
  Toggle& competition =
      AddSwitch(body, "CompetitionToggle", View::CompetitionTerm, View::CompetitionHintTerm, Icon::kTrophy);
  Toggle& news = AddSwitch(body, "NewsToggle", View::NewsTerm, View::NewsHintTerm, Icon::kCampaign);
  Toggle& matches = AddSwitch(body, "MatchesToggle", View::MatchesTerm, View::MatchesHintTerm, Icon::kTarget);
  // The hint is only the starting text; `Refresh` swaps in the blocked term when the phone forbids
  // notifications.
  LocalizedLabel& note = AddText(body, View::PhoneHintTerm, {.type = Type::Note});
  note.GetNode().SetName("PhoneNote");
  const TextButtonParts phone =
      AddSecondaryButton(body, "PhoneSettingsButton", {.term = View::OpenPhoneSettingsTerm, .icon = Icon::kSettings});

  // The card's height is the body's and what stands around it: the emblem's half, the title and the margins.
  Layout::RebuildNow(dialog.card);
  // Both heights must be taken with the same content, or the difference would not be the frame
  // alone. A card of 1100 around a body of 900 gives 200; when rows hide and the body shrinks to
  // 700, `Resize` makes the card 900.
  const float chrome = Layout::PreferredHeight(dialog.card) - Layout::PreferredHeight(body);
  // The wiring holds references and pointers, so these parts must live as long as the view. Each
  // row is the toggle's own node, so hiding it takes the whole switch away. `matches` is always
  // given here, though the view also accepts a wiring without it.
  return dialog.root.Add<NotificationSettingsView>({.frame = dialog.frame,
                                                    .reminders = reminders,
                                                    .friends = friends,
                                                    .rewards = rewards,
                                                    .competition = competition,
                                                    .news = news,
                                                    .matches = &matches,
                                                    .friendsRow = friends.GetNode(),
                                                    .rewardsRow = rewards.GetNode(),
                                                    .competitionRow = competition.GetNode(),
                                                    .newsRow = news.GetNode(),
                                                    .matchesRow = &matches.GetNode(),
                                                    .phoneNote = note,
                                                    .phoneButton = phone.button,
                                                    .popup = dialog.card,
                                                    .body = body,
                                                    .chromeHeight = chrome});
}

void AddNotificationSettingsRow(Node& list) {
  const TextButtonParts row =
      AddButtonRow(list, "NotificationSettingsButton",
                   {.term = View::RowTerm, .icon = Icon::kBell, .detailTerm = View::RowButtonTerm});
  // The component sits on the row's own node and keeps a reference to its button, opening the view
  // on a click while it is active.
  row.node.Add<NotificationSettingsButton>(row.button);
}

}  // namespace Brackenhold::Notifications
