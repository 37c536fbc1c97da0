/*
 * Builds two sheets that each put one yes-or-no matter to the player and report a bool through a
 * callback. Both stand on a root with an overlay and a one-shot answer component; the buttons and,
 * for the settings, the back key go through it, so whichever comes first decides and takes the
 * sheet down.
 */
#include "platform/desktop/screens/notification_sheets_screen.h"

#include <utility>

#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"
#include "platform/desktop/screens/stand_in_card.h"
#include "ui/kit/kit.h"

namespace Brackenhold::Platform::Desktop {

using namespace Ui::Kit;

namespace {

/// Answers once, and the sheet goes before its answer is heard.
template <class T>
class OneAnswer final : public Component {
 public:
  explicit OneAnswer(std::function<void(T)> onAnswer) : _onAnswer(std::move(onAnswer)) {}

  void Answer(T value) {
    // The flag is set before anything else happens, so a later call returns here: Allow and then
    // Don't allow on the same sheet report true alone.
    if (std::exchange(_answered, true)) return;
    GetNode().Destroy();
    _onAnswer(value);
  }

 private:
  std::function<void(T)> _onAnswer;
  bool _answered = false;
};

Node& AddSheet(std::string name) {
  Node& root = AddPhoneScreen(std::move(name));
  root.AddChild("Overlay").Stretch().Add<Shape>({.color = Theme::kOverlay});
  return root;
}

}  // namespace

void ShowPermissionSheet(std::function<void(bool allowed)> onAnswer) {
  Node& root = AddSheet("NotificationPermissionSheet");
  Node& card = AddCreamCard(AddSafeArea(root, BannerRoom::No));
  AddPicture(card, Art::kAppIcon, 160);
  AddText(card, "PhoneNotifications/Question", {.type = Type::Heading, .wrap = true});
  Node& actions = AddColumn(card, "Actions");
  const TextButtonParts allow = AddButton(actions, "AllowButton", {.term = "PhoneNotifications/Allow"});
  const TextButtonParts refuse =
      AddSecondaryButton(actions, "DontAllowButton", {.term = "PhoneNotifications/DontAllow"});
  SpeakPhoneLanguage(card);

  // Added to the root rather than the card, so that destroying its node takes the overlay and the
  // card along.
  auto& sheet = root.Add<OneAnswer<bool>>(std::move(onAnswer));
  allow.button.onClick.Add({&sheet, [&sheet] { sheet.Answer(true); }});
  refuse.button.onClick.Add({&sheet, [&sheet] { sheet.Answer(false); }});
  // The question must be answered: the back key reaches nothing behind it.
  HoldBackKey(root);
}

void ShowNotificationSettingsSheet(bool on, std::function<void(bool on)> onClosed) {
  Node& root = AddSheet("NotificationSettingsSheet");
  Node& card = AddCreamCard(AddSafeArea(root, BannerRoom::No));
  AddText(card, "PhoneNotifications/SettingsTitle", {.type = Type::Heading, .wrap = true});
  Toggle& toggle = AddToggleRow(
      card, "PhoneNotificationsToggle",
      {.term = "PhoneNotifications/Switch", .icon = Icon::kBell, .detailTerm = "PhoneNotifications/SwitchHint"});
  toggle.SetOnSilently(on);
  const TextButtonParts done = AddButton(card, "DoneButton", {.term = "PhoneNotifications/Done"});
  SpeakPhoneLanguage(card);

  auto& sheet = root.Add<OneAnswer<bool>>(std::move(onClosed));
  // The switch is read only here and on the back key; flipping it reports nothing by itself, so
  // off, on and then Done reports true once.
  done.button.onClick.Add({&sheet, [&sheet, &toggle] { sheet.Answer(toggle.IsOn()); }});
  // Handles, not references: with the sheet or the switch gone, the back key does nothing.
  HoldBackKey(root, [sheet = Handle<OneAnswer<bool>>(sheet), toggle = Handle<Toggle>(toggle)] {
    if (auto* shown = sheet.Get(); shown && toggle.Get()) shown->Answer(toggle.Get()->IsOn());
  });
}

}  // namespace Brackenhold::Platform::Desktop
