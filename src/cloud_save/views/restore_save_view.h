// Asks the player what to do with the progress found on their account: restore it, keep the device's (after a
// warning), or decide later.
#pragma once

#include "cloud_save/decision/account_save_decision.h"
#include "engine/localization/localized_label.h"
#include "engine/ui/button.h"
#include "ui/framework/vexa_panel.h"

namespace Brackenhold::CloudSave {

class RestoreSaveView final : public Ui::VexaPanel {
 public:
  /// What the panel is shown with: the account's snapshot on offer.
  struct Data {
    CloudPlayerInfo cloud;
  };

  /// Where a button stands: its row and its place in the row.
  struct Slot {
    Node* row = nullptr;
    int index = 0;
  };

  struct Wiring {
    Ui::PanelFrame frame;
    LocalizedLabel& title;
    LocalizedLabel& message;
    LocalizedLabel& info;
    Button& primaryButton;
    LocalizedLabel& primaryLabel;
    Button& secondaryButton;
    LocalizedLabel& secondaryLabel;
    Button& askLaterButton;
    Slot topSlot;
    Slot bottomRightSlot;
    Slot bottomLeftSlot;
    Slot bottomCenterSlot;
  };

  static constexpr const char* TitleTerm = "CloudSave/Title/Restore";
  static constexpr const char* WarningTitleTerm = "Menu/Title/Attention";
  static constexpr const char* InfoTerm = "CloudSave/Info";
  static constexpr const char* RestoreTerm = "CloudSave/Button/Restore";
  static constexpr const char* KeepDeviceTerm = "CloudSave/Button/KeepDevice";
  static constexpr const char* AskLaterTerm = "CloudSave/Button/AskLater";
  static constexpr const char* YesTerm = "Confirmation/ButtonLabel/Yes";
  static constexpr const char* BackTerm = "Confirmation/ButtonLabel/No";

  explicit RestoreSaveView(const Wiring& wiring);

  /// One prompt at a time.
  static bool IsOpen();

 private:
  void OnActivated() override;
  void OnDeactivated() override;
  void OnPanelShow(const Ui::PanelData& data) override;
  void OnPanelHide() override;

  void OnPrimary();
  void OnSecondary();
  void AskLater() { Hide(); }
  void ShowState(bool warning);
  void Answer(AccountSaveChoice choice);
  static void Place(Button& button, const Slot& slot);

  Wiring _wiring;
  bool _warning = false;
  bool _answered = false;
};

RestoreSaveView& BuildRestoreSaveView(Node& parent);

}  // namespace Brackenhold::CloudSave
