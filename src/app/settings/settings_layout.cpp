/*
 * Builds the settings dialog row by row, then adds the SettingsContainer with references to the
 * parts it drives. Rows with behaviour of their own, such as sound, language and support, get a
 * component on their node here. The title, privacy, mediation and exception controls get none,
 * because the container connects them itself.
 */
#include "ads/debug/ad_buttons.h"
#include "app/feedback/views/feedback_buttons.h"
#include "app/settings/settings_container.h"
#include "app/sound/haptic_toggle.h"
#include "app/sound/sound_settings.h"
#include "app/sound/sound_toggle.h"
#include "app/startup/change_language_button.h"
#include "app/support/support_button.h"
#include "engine/storage/settings.h"
#include "ui/kit/kit.h"

namespace Brackenhold::App {
namespace {

using namespace Ui::Kit;

// Makes the dialog's title clickable by adding a Button to its node, which must catch touches for
// that. SettingsContainer counts these clicks for its hidden gestures.
Button& AddTitleButton(const Dialog& dialog) {
  Node& title = dialog.title.GetNode();
  CatchTouches(title);
  return title.Add<Button>();
}

void AddLanguageRow(Node& body) {
  const ValueRowParts row = AddValueRow(body, "LanguageButton", {.term = "Settings/Language", .icon = Icon::kLanguage});
  row.node.Add<ChangeLanguageButton>({.button = row.button, .buttonText = row.value});
}

// Returns the bare button: SettingsContainer decides at each show whether it is visible and
// connected.
Button& AddPrivacyRow(Node& body) {
  return AddButtonRow(body, "PrivacyButton", {.term = "Settings/Privacy", .icon = Icon::kPrivacy}).button;
}

void AddSupportRow(Node& body) {
  // The remote switch hides the wrapper, so that the row takes its room with it.
  Node& wrapper = AddColumn(body, "Support", {.spacing = 0});
  const TextButtonParts row =
      AddButtonRow(wrapper, "SupportButton", {.term = "Settings/Support", .icon = Icon::kSupport});
  // The support link is read from the settings while the panel is being built, not when the button
  // is pressed.
  row.node.Add<SupportButton>(
      SupportButton::Wiring{.button = row.button, .supportChatLink = Settings::Section("links")["support"].ToString()});
}

/// For testers: the ad manager without the game's level rules.
void AddAdDebugButtons(Node& debug) {
  // Each button carries its own component, so none of them has to be handed to SettingsContainer.
  AddSecondaryButton(debug, "DebugRewardedButton", {.term = "Ads/Debug/Rewarded"}).node.Add<Ads::ShowRewardedButton>();
  AddSecondaryButton(debug, "DebugInterstitialButton", {.term = "Ads/Debug/Interstitial"})
      .node.Add<Ads::ShowInterstitialButton>();
  AddSecondaryButton(debug, "DebugBannerButton", {.term = "Ads/Debug/Banner"}).node.Add<Ads::ToggleBannerButton>();
  AddSecondaryButton(debug, "DebugAdTestSuiteButton", {.term = "Ads/Debug/TestSuite"})
      .node.Add<Ads::AdTestSuiteButton>();
}

}  // namespace

HapticToggle& AddHapticRow(Node& list) {
  Toggle& haptic = AddToggleRow(list, "HapticToggle", {.term = "Settings/Haptic", .icon = Icon::kVibration});
  // Dereferences the shared hapticStatus, which must therefore exist before a row is built. Rows
  // in different panels work on that one status.
  return haptic.GetNode().Add<HapticToggle>({.toggle = haptic, .hapticStatus = *hapticStatus});
}

SettingsContainer& BuildSettingsContainer(Node& parent) {
  const Dialog dialog =
      AddDialog(parent, "SettingView", {.title = "Settings/Title", .emblem = Icon::kSettings, .color = Theme::kPlum});
  Button& title = AddTitleButton(dialog);
  // Its rows are its buttons: no row of actions under them.
  dialog.actions.SetActive(false);

  Toggle& sound =
      AddToggleRow(dialog.body, "SoundToggle", {.term = "Settings/Sound", .icon = Icon::kSound}, Icon::kSoundOff);
  // SoundToggle gets the sound status to work with; the container receives the same toggle as
  // well, but only to count its changes.
  sound.GetNode().Add<SoundToggle>({.toggle = sound, .soundStatus = *soundStatus});
  HapticToggle& hapticToggle = AddHapticRow(dialog.body);
  AddLanguageRow(dialog.body);
  AddFeedbackEntries(dialog.body, FeedbackSource::Settings);
  AddSupportRow(dialog.body);
  Button& privacy = AddPrivacyRow(dialog.body);

  // One column holds the testers' controls, so that the container shows or hides them all with a
  // single SetActive. The version label is added to the body instead and stays visible without the
  // debug mode.
  Node& debug = AddColumn(dialog.body, "Debug");
  Button& exception = AddSecondaryButton(debug, "DebugExceptionButton", {.term = "Settings/DebugException"});
  AddAdDebugButtons(debug);
  Dropdown& mediation =
      AddDropdownRow(debug, "MediationChooser", {.term = "Settings/DebugMediation", .icon = Icon::kVideo});
  Button& rateUs = AddSecondaryButton(debug, "DebugRateUsButton", {.term = "Settings/DebugRateUs"});
  rateUs.GetNode().Add<RateUsDebugButton>(rateUs);
  Label& version = AddLabel(dialog.body, "Version", {.type = Type::Caption, .latinDigits = true});

  // Comes last, since the wiring needs every part to exist. `list` is the dialog's body itself, so
  // rows that other areas add through SettingsList() join the ones built here.
  return dialog.root.Add<SettingsContainer>({.frame = dialog.frame,
                                             .list = dialog.body,
                                             .titleButton = title,
                                             .soundToggle = sound,
                                             .hapticToggle = hapticToggle,
                                             .versionText = version,
                                             .privacyButton = privacy,
                                             .mediationChooser = mediation,
                                             .debugContainer = debug,
                                             .debugException = exception});
}

}  // namespace Brackenhold::App
