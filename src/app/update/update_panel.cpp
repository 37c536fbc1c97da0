/*
 * Shows the notice of a newer version and drives the button that leads to it. The button redraws
 * itself from the remote configuration when activated and at later fills, and a routine started
 * there can queue the notice without a click. Both ways go through ShowPanel, which packs the
 * configuration into a data model. OnPanelShow copies that model into fields, so a click and its
 * analytics use the version on display even if the configuration changes meanwhile.
 */
#include "app/update/update_panel.h"

#include "backend/data/config/remote_config_controller.h"
#include "engine/core/text.h"
#include "engine/core/waits.h"
#include "engine/ui/group.h"
#include "foundation/analytics/analytics_events.h"
#include "game/language/persian_letter_replacer.h"
#include "game/tutorial_gate/i_tutorial_gate.h"
#include "platform/device.h"
#include "ui/framework/panel_signals.h"

namespace Brackenhold::App {
namespace {

namespace Replacer = Game::PersianLetterReplacer;

/// Windows line ends become plain ones; labels shape and order Persian themselves.
std::string CleanChangeLog(const std::string& changeLog) {
  // "a\r\nb" splits into "a\r" and "b" and is joined again as "a\nb". Only one carriage return at
  // a line's end goes; one inside a line stays.
  std::vector<std::string> lines = Text::Split(changeLog, "\n");
  for (std::string& line : lines) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = Replacer::ReplaceArabicLetters(line);
  }
  return fmt::format("{}", fmt::join(lines, "\n"));
}

}  // namespace

UpdatePanelDataModel UpdatePanel::FromConfig(const Pelm::Config::NewVersionConfig& config) {
  return {.url = config.url,
          .intent = config.intent,
          .changeLog = config.message,
          .targetVersion = config.version,
          .autoShown = false};
}

void UpdatePanel::OnActivated() {
  VexaPanel::OnActivated();
  _wiring.updateButton.onClick.Add({this, &UpdatePanel::OnClickUpdate});
}

void UpdatePanel::OnDeactivated() {
  VexaPanel::OnDeactivated();
  _wiring.updateButton.onClick.Remove({this, &UpdatePanel::OnClickUpdate});
}

void UpdatePanel::OnPanelShow(const Ui::PanelData& data) {
  // Opened without a model, the panel reads the current configuration and counts as shown by hand.
  const auto* given = data.As<UpdatePanelDataModel>();
  const UpdatePanelDataModel model = given ? *given : FromConfig(UpdateAvailability::Config());
  _downloadURL = model.url;
  _intent = model.intent;
  _targetVersion = model.targetVersion;
  SetChangeLog(model.changeLog);
  // Comes after the fields are set, because the event reports _targetVersion.
  SendUpdateDesignEvent(model.autoShown ? "updateAutoShow" : "updateManualShow");
}

void UpdatePanel::SetChangeLog(const std::string& changeLog) const {
  const bool persian = Replacer::IsContainPersianLetters(changeLog);
  Label& text = _wiring.changeLogText;
  text.SetRightToLeft(persian);
  text.SetAlign(persian ? TextAlign::Right : TextAlign::Left);
  text.SetText(CleanChangeLog(changeLog));
  // A text of blanks alone hides the well too, not just an empty one.
  _wiring.changeLogWell.SetActive(!Text::IsBlank(changeLog));
}

void UpdatePanel::OnClickUpdate() const {
  const UpdateTarget target = UpdateAvailability::OpenUpdateTarget(_downloadURL, _intent);
  // Sent even when nothing opened; Target is then "None".
  SendUpdateDesignEvent("updateAction", {{"Target", EnumName(target)}});
}

void UpdatePanel::SendUpdateDesignEvent(std::string step, const CustomFields& extra) const {
  CustomFields fields{{"PanelID", PanelId()},
                      TimestampField(),
                      {"TargetVersion", _targetVersion},
                      {"CurrentVersion", Platform::Device().appVersion}};
  fields.Merge(extra);
  sendAnalyticsDesignGameEvent->Raise(
      {.costumFIelds = fields, .steps = {AnalyticsDesignEventPrefix::UserInteraction, std::move(step), PanelId()}});
}

void UpdateButton::ShowPanel(const Pelm::Config::NewVersionConfig& config, Ui::PanelShowMode mode, bool autoShown) {
  UpdatePanelDataModel model = UpdatePanel::FromConfig(config);
  model.autoShown = autoShown;
  Ui::PanelSignals::ShowPanel->Dispatch({Ui::LurbinPanelIds::UPDATEPANEL, model, mode});
}

void UpdateButton::OnActivated() {
  Pelm::Config::RemoteConfigController::OnDataFill->Add({this, &UpdateButton::Refresh});
  _wiring.button.onClick.Add({this, &UpdateButton::ShowPanelFromButton});
  // A fill that came before the subscription is picked up here.
  Refresh();
}

void UpdateButton::OnDeactivated() {
  Pelm::Config::RemoteConfigController::OnDataFill->Remove({this, &UpdateButton::Refresh});
  _wiring.button.onClick.Remove({this, &UpdateButton::ShowPanelFromButton});
  // The routine may still be waiting for its frame. With the handle emptied, Refresh can start a
  // new one at the next activation.
  StopRoutine(_autoShowRoutine);
  _autoShowRoutine = {};
}

void UpdateButton::Refresh() {
  const auto& config = UpdateAvailability::Config();
  const bool available = UpdateAvailability::IsNewVersionAvailable(config);
  // Hidden by opacity and touch, so the subscription to fills stays and a later one can bring the
  // button back.
  _wiring.canvasGroup.SetOpacity(available ? 1 : 0);
  _wiring.canvasGroup.SetInteractable(available);
  _wiring.canvasGroup.SetBlocksTouch(available);
  // Several fills within one frame start only one routine, as the handle stays set until AutoShow
  // resumes.
  if (!_autoShowRoutine && UpdateAvailability::ShouldAutoShow(config)) _autoShowRoutine = StartRoutine(AutoShow());
}

Routine UpdateButton::AutoShow() {
  co_await NextFrame();
  // Emptied before the early returns below; otherwise Refresh would take the routine as still
  // running and never try again.
  _autoShowRoutine = {};
  const auto& config = UpdateAvailability::Config();
  // Asked again because the configuration may have changed during the frame of waiting.
  if (!UpdateAvailability::ShouldAutoShow(config)) co_return;
  // A lesson of the menu goes first, as the menu's other offers wait for it: opened with it, the notice covered what
  // the lesson points at and neither could go on. It opens by itself at a later menu entry or configuration fill.
  if (const Game::ITutorialGate* tutorial = Game::TutorialGate(); tutorial && tutorial->IsTutorialInterveningInMenu()) {
    co_return;
  }
  // Marked only after the tutorial check, so a notice held back by a lesson keeps its one showing.
  UpdateAvailability::MarkAutoShown(config);
  ShowPanel(config, Ui::PanelShowMode::Queue, true);
}

void UpdateButton::ShowPanelFromButton() const {
  const auto& config = UpdateAvailability::Config();
  // The configuration may have changed since the last Refresh, so the click checks for itself.
  if (UpdateAvailability::IsNewVersionAvailable(config)) ShowPanel(config, Ui::PanelShowMode::Stack, false);
}

}  // namespace Brackenhold::App
